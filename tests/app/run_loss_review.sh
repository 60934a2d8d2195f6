#!/usr/bin/env bash
# Loses a level headless and asks where it went wrong: seven free tiles of the dealt board with
# no three among them fill the tray, then tests/scripts/loss_review.txt plays on from the offer.
# Checks every screenshot it writes.
#   run_loss_review.sh TESSERA SHOTCHECK SCRIPT OUTDIR [GAME OPTIONS...]
# TESSERA_TEST_SETTINGS, when set, is the player's settings.json before the run (as run_keyboard.sh).
set -euo pipefail
game=$1 check=$2 script=$3 out=$4
shift 4
PY=/usr/bin/python3
world=1 level=6 seed=7
rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The board as the game deals it with this seed (a developer's save of it).
printf 'wait 1\npress ButtonSaveProgress\nquit\n' > "$work/save.txt"
"$game" --headless --scene GameScene --world $world --level $level --seed $seed --dev \
  --data-dir "$work/deal" --script "$work/save.txt" "$@" > /dev/null
$PY - "$work/deal/ONPROGRESS.json" > "$work/play.txt" <<'PYEOF'
import json, sys
board = json.load(open(sys.argv[1]))
count, picks = {}, []
for layer in reversed(board["arrayLayers"]):
    for t in layer["arrayTiles"]:
        if t["locked"] or count.get(t["textureKey"], 0) >= 2 or len(picks) >= 7:
            continue
        count[t["textureKey"]] = count.get(t["textureKey"], 0) + 1
        picks.append((t["layerIndex"], t["cellIndex"]))
assert len(picks) == 7, "the deal has no seven free tiles without a three"
print("wait 1")
for layer, cell in picks:
    print(f"tap-tile {layer} {cell}")
    print("wait 0.25")
PYEOF
cat "$script" >> "$work/play.txt"
mkdir -p "$work/play"
[ -z "${TESSERA_TEST_SETTINGS:-}" ] || printf '%s' "$TESSERA_TEST_SETTINGS" > "$work/play/settings.json"
"$game" --headless --scene GameScene --world $world --level $level --seed $seed --dev \
  --data-dir "$work/play" --script "$work/play.txt" --screenshot-dir "$out" "$@"
files=()
for s in $(grep -E '^[[:space:]]*screenshot[[:space:]]' "$script" | awk '{print $2}'); do files+=("$out/$s"); done
"$check" "${files[@]}"
