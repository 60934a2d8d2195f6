#!/usr/bin/env bash
# Plays a new player's first minutes headless and checks every screenshot it writes, then the
# start-up and the menus on a tall phone and a square window.
#   run_first_minutes.sh TESSERA SHOTCHECK SCRIPT OUTDIR
set -euo pipefail
game=$1 check=$2 script=$3 out=$4
rm -rf "$out"
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$game" --headless --seed 7 --data-dir "$data/player" --script "$script" --screenshot-dir "$out"
files=()
for s in $(grep -E '^[[:space:]]*screenshot[[:space:]]' "$script" | awk '{print $2}'); do files+=("$out/$s"); done
[ ${#files[@]} -gt 0 ] || { echo "the script takes no screenshots" >&2; exit 1; }
for size in 1080x2400 900x900; do
  printf 'wait 0.5\nscreenshot fm_%s_startup.png\nwait 3.2\nscreenshot fm_%s_menu.png\npress ButtonClose\nwait 0.5\npress ButtonChapter\nwait 1.5\nexpect-scene ChapterLevel\nscreenshot fm_%s_levels.png\nquit\n' \
    "$size" "$size" "$size" > "$data/$size.txt"
  "$game" --headless --seed 7 --size "$size" --data-dir "$data/$size" --script "$data/$size.txt" --screenshot-dir "$out"
  files+=("$out/fm_${size}_startup.png" "$out/fm_${size}_menu.png" "$out/fm_${size}_levels.png")
done
"$check" "${files[@]}"
# Every picture, font and layer the screens name must exist: no placeholder on screen.
if grep -hE 'Missing picture|Missing font|Unknown sorting layer|picture not found' "$data"/*/log.txt 2>/dev/null; then
  echo "the first minutes drew placeholders" >&2
  exit 1
fi
