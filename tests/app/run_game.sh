#!/usr/bin/env bash
# Plays real levels of the game scene headless from the first tap to the end, the way a
# player's fingers would, and checks what each step shows.
#   run_game.sh TESSERA LAB SHOTCHECK OUTDIR
# For each level: a first run saves the dealt board (--dev, ButtonSaveProgress), tessera-lab
# solve turns it into tap-tile lines, and a second run with the same seed plays them to the win.
# Then a loss with the revive offer, every booster, the pause dialog and the themes popup.
set -euo pipefail
game=$1 lab=$2 check=$3 out=$4
PY=/usr/bin/python3
rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
seed=5
shots=()

# The dealt board of a level as the game would deal it with this seed.
# The very first level opens the tutorial once for a new player; close it like a player would.
first_look() {  # world level
  echo "wait 1"
  if [ "$1" = 1 ] && [ "$2" = 1 ]; then printf 'press ButtonTutorialClose\nwait 0.6\n'; fi
}

deal() {  # world level -> $work/board_W_L.json
  local dir="$work/deal_$1_$2"
  { first_look "$1" "$2"; printf 'press ButtonSaveProgress\nquit\n'; } > "$work/save.txt"
  "$game" --headless --scene GameScene --world "$1" --level "$2" --seed $seed --dev \
    --data-dir "$dir" --script "$work/save.txt" > /dev/null
  cp "$dir/ONPROGRESS.json" "$work/board_$1_$2.json"
}

# A win: every pick of the solver's plan, then the level-completed popup.
win() {  # world level
  deal "$1" "$2"
  "$lab" solve "$work/board_$1_$2.json" > "$work/picks_$1_$2.json"
  first_look "$1" "$2" > "$work/win_$1_$2.txt"
  $PY - "$work/picks_$1_$2.json" "$1" "$2" >> "$work/win_$1_$2.txt" <<'EOF'
import json, sys
picks = json.load(open(sys.argv[1]))
w, l = sys.argv[2], sys.argv[3]
print(f"screenshot game_{w}_{l}_dealt.png")
for i, (layer, cell) in enumerate(picks):
    print(f"tap-tile {layer} {cell}")
    print("wait 0.25")
    if i == 1:
        print(f"screenshot game_{w}_{l}_pair.png")
print("wait 1.5")
print("expect-node PanelLevelCompleted visible")
print(f"screenshot game_{w}_{l}_won.png")
print("quit")
EOF
  "$game" --headless --scene GameScene --world "$1" --level "$2" --seed $seed --dev \
    --data-dir "$work/play_$1_$2" --script "$work/win_$1_$2.txt" --screenshot-dir "$out"
  shots+=("$out/game_$1_$2_dealt.png" "$out/game_$1_$2_pair.png" "$out/game_$1_$2_won.png")
}

win 1 1
win 1 2
win 1 3
# The deepest shipped level, as every speed figure takes it (tessera-lab deepest).
read -r dw dl <<<"$("$lab" deepest "$(dirname "$0")/../../resources/data" |
  $PY -c 'import json, sys; d = json.load(sys.stdin); print(d["world"], d["level"])')"
win "$dw" "$dl"

# A loss: seven free tiles of a deal with no three among them fill the tray (the first of
# the levels above whose deal has them).
$PY - "$work" 1_1 1_2 1_3 "${dw}_${dl}" > "$work/lose.txt" <<'EOF'
import json, sys
for level in sys.argv[2:]:
    board = json.load(open(f"{sys.argv[1]}/board_{level}.json"))
    count, picks = {}, []
    for layer in reversed(board["arrayLayers"]):
        for t in layer["arrayTiles"]:
            if t["locked"] or count.get(t["textureKey"], 0) >= 2 or len(picks) >= 7:
                continue
            count[t["textureKey"]] = count.get(t["textureKey"], 0) + 1
            picks.append((t["layerIndex"], t["cellIndex"]))
    if len(picks) == 7:
        break
assert len(picks) == 7, "no deal has seven free tiles without a three"
print("# " + level.replace("_", " "))
for layer, cell in picks:
    print(f"tap-tile {layer} {cell}")
    print("wait 0.25")
print("wait 0.8")
print("expect-node PanelRevive visible")
print("screenshot game_lost.png")
print("press ButtonReviveRestart")
print("wait 1.5")
print("expect-node PanelRevive hidden")
print("screenshot game_restarted.png")
print("quit")
EOF
read -r _ lw ll < "$work/lose.txt"
{ first_look "$lw" "$ll"; cat "$work/lose.txt"; } > "$work/lose2.txt"
"$game" --headless --scene GameScene --world "$lw" --level "$ll" --seed $seed --dev --data-dir "$work/lose" \
  --script "$work/lose2.txt" --screenshot-dir "$out"
shots+=("$out/game_lost.png" "$out/game_restarted.png")

# Every booster, the pause dialog, and the themes popup with two themes tried (the first
# start is given a second theme by hand, as finishing world 1 would).
cat > "$work/boosters.txt" <<'EOF'
wait 1
press ButtonHint
wait 0.8
screenshot game_hint.png
press ButtonUndo
wait 0.1
press ButtonShuffle
wait 0.1
screenshot game_shuffle.png
wait 1.2
press ButtonPause
wait 0.5
expect-node PanelPauseGame visible
screenshot game_pause.png
press ButtonTheme
wait 0.8
expect-node PanelThemes visible
press ItemSelected 2
wait 1.2
screenshot game_theme_2.png
press ItemSelected 1
wait 1.2
screenshot game_theme_1.png
press ButtonThemeClose
wait 0.6
expect-node PanelThemes hidden
screenshot game_themes_closed.png
quit
EOF
{ first_look 1 1; echo quit; } > "$work/start.txt"
"$game" --headless --scene GameScene --world 1 --level 1 --seed $seed --data-dir "$work/boost" \
  --script "$work/start.txt" > /dev/null
"$lab" archive read "$work/boost/game_config" > "$work/config.json"
$PY -c 'import json,sys; c=json.load(open(sys.argv[1])); c["unlockThemes"]=[1,2]; print(json.dumps(c,separators=(",",":")))' \
  "$work/config.json" > "$work/config2.json"
"$lab" archive write "$work/boost/game_config" < "$work/config2.json" > /dev/null
"$game" --headless --scene GameScene --world 1 --level 1 --seed $seed --data-dir "$work/boost" \
  --script "$work/boosters.txt" --screenshot-dir "$out"
shots+=("$out/game_hint.png" "$out/game_shuffle.png" "$out/game_pause.png" "$out/game_theme_2.png"
        "$out/game_theme_1.png" "$out/game_themes_closed.png")

# Any window shape: a tall phone and a square window still show the whole board.
{ first_look 1 1; printf 'screenshot game_tall.png\nquit\n'; } > "$work/tall.txt"
{ first_look 1 1; printf 'screenshot game_square.png\nquit\n'; } > "$work/square.txt"
"$game" --headless --scene GameScene --world 1 --level 1 --seed $seed --size 720x1600 --data-dir "$work/tall" \
  --script "$work/tall.txt" --screenshot-dir "$out"
"$game" --headless --scene GameScene --world 1 --level 1 --seed $seed --size 900x900 --data-dir "$work/square" \
  --script "$work/square.txt" --screenshot-dir "$out"
shots+=("$out/game_tall.png" "$out/game_square.png")

"$check" "${shots[@]}"
for log in "$work"/*/log.txt; do
  if grep -E 'Missing picture|Missing font|Unknown sorting layer' "$log"; then
    echo "the game scene drew placeholders ($log)" >&2
    exit 1
  fi
done
