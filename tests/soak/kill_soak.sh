#!/usr/bin/env bash
# Kills the real game at random moments while it plays, saves, wins and leaves levels, and
# checks after every kill that the player's files are whole and consistent: every archive
# reads, a saved game has every tile on the board, in the tray or cleared in threes, no three
# alike wait in its tray, a level once won stays won, and the statistics neither count a win
# twice (at most one win a round, since a round wins one level) nor lose one (a level on
# record as won has its win counted; no figure ever goes down).
#   tests/soak/kill_soak.sh BUILD_DIR [ROUNDS]     (slow: not part of ./test.sh)
set -euo pipefail
build=$1 rounds=${2:-40}
game="$build/tessera" lab="$build/tessera-lab"
PY=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"
seed=11
export SDL_AUDIODRIVER=dummy

# The plan: the first level to its win with the solver's picks, the next level, a few boosters,
# and a return to the menu through the pause dialog, over and over.
printf 'wait 1\npress ButtonTutorialClose\nwait 0.6\npress ButtonSaveProgress\nquit\n' > "$work/save.txt"
"$game" --headless --scene GameScene --world 1 --level 1 --seed $seed --dev --data-dir "$work/deal" \
  --script "$work/save.txt" > /dev/null 2>&1
"$lab" solve "$work/deal/ONPROGRESS.json" > "$work/picks.json"
$PY - "$work/picks.json" > "$work/play.txt" <<'EOF'
import json, sys
picks = json.load(open(sys.argv[1]))
print("wait 1")
for layer, cell in picks:
    print(f"tap-tile {layer} {cell}")
    print("wait 0.2")
print("wait 1.2")
print("press ButtonNext")
print("wait 1.5")
for name in ["ButtonHint", "ButtonUndo", "ButtonShuffle", "ButtonHint"]:
    print(f"press {name}")
    print("wait 1")
print("press ButtonPause")
print("wait 0.5")
print("press ButtonLevels")
print("wait 3")
print("quit")
EOF

state="0 0 0"
for round in $(seq 1 "$rounds"); do
  # The first round meets the tutorial; later rounds start where the last kill left the files.
  script="$work/play.txt"
  if [ "$round" = 1 ]; then { printf 'wait 1\npress ButtonTutorialClose\nwait 0.6\n'; cat "$work/play.txt"; } > "$work/first.txt"; script="$work/first.txt"; fi
  "$game" --headless --scene GameScene --world 1 --level 1 --seed $seed --data-dir "$data" --script "$script" \
    > /dev/null 2>&1 &
  pid=$!
  # Headless runs play faster than real time: kill within the first few seconds.
  sleep "$($PY -c 'import random; print(round(random.uniform(0.2, 4.0), 2))')"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  "$lab" record read "$data" > "$work/record.json"
  state=$($PY - "$work/record.json" $state <<'EOF'
import json, sys
record = json.load(open(sys.argv[1]))
won_before, wins_before, played_before = (int(v) for v in sys.argv[2:5])
problems = [f"{name}: {why}" for name, why in record["damaged"].items()]
for name, game in record["gamesInProgress"].items():
    board = game.get("rtTileMap") or {}
    layers = board.get("arrayLayers") or []
    if not layers:
        continue
    keys = [t["textureKey"] for layer in layers for t in layer["arrayTiles"]]
    tray = [t["textureKey"] for t in board["baggedTiles"]["arrayTiles"]]
    total = game["tileMap"]["totalTile"]
    if len(keys) + len(tray) + 3 * game["currentMatches"] != total:
        problems.append(f"{name}: {len(keys)} on the board, {len(tray)} in the tray, {game['currentMatches']} threes of {total}")
    if any(tray.count(k) >= 3 for k in tray) or len(tray) > 7:
        problems.append(f"{name}: the tray holds {tray}")
    if any((keys + tray).count(k) % 3 for k in set(keys + tray)):
        problems.append(f"{name}: a picture no longer comes in threes")
    if not 0 <= game["currentMatches"] <= game["totalMatches"] or game["timeProgress"] < 0:
        problems.append(f"{name}: counters {game['currentMatches']}/{game['totalMatches']}, time {game['timeProgress']}")
levels = (record["levelLists"].get("world_1") or {}).get("dataList") or []
won = 1 if levels and levels[0]["totalStar"] > 0 else 0
if won_before and not won:
    problems.append("level 1 was won and no longer is")
stats = record.get("game_stats") or {}
wins, played = stats.get("gamesWon", 0), stats.get("gamesPlayed", 0)
if wins < wins_before or played < played_before:
    problems.append(f"the statistics went down: {wins_before}/{played_before} wins/games, now {wins}/{played}")
if wins > wins_before + 1:
    problems.append(f"{wins - wins_before} wins counted in one round that wins one level")
if won and wins == 0:
    problems.append("level 1 is won but no win is counted")
if problems:
    print("\n".join(problems), file=sys.stderr)
    sys.exit(1)
print(max(won, won_before), wins, played)
EOF
) || { echo "round $round: the files are not whole (data kept in $data.kept)" >&2; cp -r "$data" "$data.kept"; trap - EXIT; exit 1; }
done
read -r won_before wins played <<< "$state"
echo "$rounds kills, every file whole and consistent (level 1 won: $won_before; $wins wins in $played games counted)"
