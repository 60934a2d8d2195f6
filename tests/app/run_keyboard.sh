#!/usr/bin/env bash
# Plays the keyboard script headless (menus, level selection and a level by keys, the mouse
# hovering over the board) and checks every screenshot it writes.
#   run_keyboard.sh TESSERA SHOTCHECK SCRIPT OUTDIR [GAME OPTIONS...]
# TESSERA_TEST_SETTINGS, when set, is the player's settings.json before the run (a player who
# chose reduced motion or large text on an earlier day).
set -euo pipefail
game=$1 check=$2 script=$3 out=$4
shift 4
rm -rf "$out"
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
[ -z "${TESSERA_TEST_SETTINGS:-}" ] || printf '%s' "$TESSERA_TEST_SETTINGS" > "$data/settings.json"
"$game" --headless --seed 7 --data-dir "$data" --script "$script" --screenshot-dir "$out" "$@"
files=()
for s in $(grep -E '^[[:space:]]*screenshot[[:space:]]' "$script" | awk '{print $2}'); do files+=("$out/$s"); done
[ ${#files[@]} -gt 0 ] || { echo "the script takes no screenshots" >&2; exit 1; }
"$check" "${files[@]}"
if grep -E 'Missing picture|Missing font|Unknown sorting layer|picture not found' "$data/log.txt" 2>/dev/null; then
  echo "the keyboard run drew placeholders" >&2
  exit 1
fi
