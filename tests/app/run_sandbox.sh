#!/usr/bin/env bash
# Plays the sandbox script headless and checks every screenshot it writes.
#   run_sandbox.sh TESSERA SHOTCHECK SCRIPT OUTDIR
set -euo pipefail
game=$1 check=$2 script=$3 out=$4
rm -rf "$out"
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$game" --headless --scene Sandbox --seed 7 --data-dir "$data" --script "$script" --screenshot-dir "$out"
shots=$(grep -E '^[[:space:]]*screenshot[[:space:]]' "$script" | awk '{print $2}')
[ -n "$shots" ] || { echo "the script takes no screenshots" >&2; exit 1; }
files=()
for s in $shots; do files+=("$out/$s"); done
# The same scene on a tall phone and a square window: everything must still be drawn.
printf 'wait 0.3\nscreenshot sandbox_tall.png\nquit\n' > "$data/tall.txt"
printf 'wait 0.3\nscreenshot sandbox_square.png\nquit\n' > "$data/square.txt"
"$game" --headless --scene Sandbox --seed 7 --size 720x1600 --data-dir "$data" --script "$data/tall.txt" --screenshot-dir "$out"
"$game" --headless --scene Sandbox --seed 7 --size 900x900 --data-dir "$data" --script "$data/square.txt" --screenshot-dir "$out"
files+=("$out/sandbox_tall.png" "$out/sandbox_square.png")
"$check" "${files[@]}"
# Every picture, font and layer the sandbox names must exist: no placeholder on screen.
if grep -E 'Missing picture|Missing font|Unknown sorting layer' "$data/log.txt" 2>/dev/null; then
  echo "the sandbox drew placeholders" >&2
  exit 1
fi
