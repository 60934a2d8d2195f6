#!/usr/bin/env bash
# Draws a map in the map generator from a script, saves it, checks it with the lab, reopens it,
# saves it over itself and compares, then checks every screenshot.
# Then "Play" hands the map to the game, which must open it.
#   run_designer_script.sh DESIGNER LAB SHOTCHECK SCRIPT_DIR OUTDIR GAME
set -euo pipefail
designer=$1 lab=$2 check=$3 scripts=$4 out=$5 game=$6
rm -rf "$out"
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
maps="$data/maps"

"$designer" --headless --scene MapGenerator --data-dir "$data" --maps-dir "$maps" \
  --script "$scripts/draw_and_save.txt" --screenshot-dir "$out"
[ -f "$maps/two_steps.json" ] || { echo "the map was not saved" >&2; exit 1; }
"$lab" check "$maps/two_steps.json"
tiles=$(grep -o '"totalTile":[0-9]*' "$maps/two_steps.json")
[ "$tiles" = '"totalTile":9' ] || { echo "expected 9 tiles, the file says $tiles" >&2; exit 1; }
cp "$maps/two_steps.json" "$data/first.json"

"$designer" --headless --scene MapGenerator --data-dir "$data" --maps-dir "$maps" --map two_steps.json \
  --script "$scripts/reload_and_save.txt" --screenshot-dir "$out"
cmp "$data/first.json" "$maps/two_steps.json" || { echo "the map changed on its way through a load" >&2; exit 1; }

# Play: the designer (headless, so the game it starts is too) leaves the map for the game.
printf 'wait 0.2\npress ButtonPlay\nwait 0.2\nquit\n' > "$data/play.txt"
"$designer" --headless --scene MapGenerator --data-dir "$data" --maps-dir "$maps" --map two_steps.json \
  --game "$game" --script "$data/play.txt"
[ -f "$data/play/onprogress_1_1" ] || { echo "Play left no game for the game" >&2; exit 1; }
printf 'wait 0.5\nexpect-scene GameScene\nscreenshot designer_played.png\nquit\n' > "$data/game.txt"
"$game" --headless --scene GameScene --world 1 --level 1 --data-dir "$data/play" --script "$data/game.txt" \
  --screenshot-dir "$out"

# The start screen and the translator, on a tall phone and a wide window too.
printf 'wait 0.2\nscreenshot designer_start.png\nquit\n' > "$data/start.txt"
"$designer" --headless --data-dir "$data" --script "$data/start.txt" --screenshot-dir "$out"
printf 'wait 0.2\nscreenshot designer_translator.png\nquit\n' > "$data/tr.txt"
"$designer" --headless --scene MapTranslator --data-dir "$data" --script "$data/tr.txt" --screenshot-dir "$out"
printf 'wait 0.2\nscreenshot designer_wide.png\nquit\n' > "$data/wide.txt"
"$designer" --headless --scene MapGenerator --size 1280x720 --data-dir "$data" --maps-dir "$maps" \
  --map two_steps.json --script "$data/wide.txt" --screenshot-dir "$out"
"$check" "$out"/*.png
if grep -E 'Missing picture|Missing font|Unknown sorting layer' "$data/log.txt" 2>/dev/null; then
  echo "the designer drew placeholders" >&2
  exit 1
fi
