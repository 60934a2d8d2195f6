#!/usr/bin/env bash
# Kills the real game with SIGKILL at random moments while it plays, saves, wins and leaves
# levels, and checks after every kill that the player's files are whole and consistent and that
# nothing the game had shown as saved was lost:
# - every archive reads; a saved game has every tile on the board, in the tray or cleared in
#   threes, and no three alike wait in its tray;
# - a win the level-completed panel showed (every file is written before it shows) is on record:
#   the level's stars, the next level open, the win counted once; a level once won stays won;
# - a level the player left through the pause dialog is saved with the match made in it;
# - the statistics never count a win twice nor lose one, and no figure goes down.
# The script of each round is made from the files as the last kill left them (the tutorial only
# while it is still unseen, a booster bought with a video when none is left), so it cannot fail
# on a state an earlier kill left; a round whose script fails stops the soak.
# A round counts as a kill only when the game was still playing at the kill: killed by the
# signal (not exited) and before its script's last step. Rounds that finished first are run
# again, up to three times the kills asked for.
#   tests/soak/kill_soak.sh BUILD_DIR [KILLS]     (slow: not part of ./test.sh; 300 kills take
#                                                   about ten minutes)
set -euo pipefail
build=$1 wanted=${2:-40}
game="$build/tessera" lab="$build/tessera-lab"
PY=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data" marks="$work/marks"
seed=11
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

# The round's script, from the record as it is now (argument: the record's JSON).
cat > "$work/plan.py" <<'EOF'
import json, sys
record = json.load(open(sys.argv[1]))
marks = sys.argv[2]
# A first start has no record yet: a new player's boosters.
config = record.get("game_config") or {"totalUndo": 5, "totalHint": 5, "totalShuffle": 5}
out = ["wait 1"]
if not config.get("learnTutorial"):
    out += ["press ButtonTutorialClose", "wait 0.6"]
# Level 1 to its win from wherever the last kill left it, then the next level afresh.
out += ["play-to-win 0.2", "wait 1.2", "expect-node PanelLevelCompleted visible", f"screenshot {marks}/won.png",
        "press ButtonNext", "wait 1.5",
        "press ButtonPause", "wait 0.5", "press ButtonRestart", "wait 1.5",
        "tap-solver-pick", "wait 0.5"]
for booster, count in (("Undo", "totalUndo"), ("Hint", "totalHint"), ("Shuffle", "totalShuffle")):
    if config.get(count, 0) < 1:
        out += [f"press Button{booster}", "wait 0.6", "press ButtonMoreBonusVideoAd", "wait 6.5",
                "press ButtonCloseAd", "wait 0.8", "press ButtonMoreBonusClose", "wait 0.6"]
    out += [f"press Button{booster}", "wait 1"]
out += ["press ButtonPause", "wait 0.5", "press ButtonLevels", "wait 2", f"screenshot {marks}/done.png", "quit"]
print("\n".join(out))
EOF

# The files after a round, against the state before it and what the round showed.
cat > "$work/check.py" <<'EOF'
import json, os, sys
record = json.load(open(sys.argv[1]))
state_path, marks = sys.argv[2], sys.argv[3]
before = json.load(open(state_path)) if os.path.exists(state_path) else {"won": 0, "wins": 0, "played": 0, "coins": 0}
shown_win = os.path.exists(f"{marks}/won.png")
shown_done = os.path.exists(f"{marks}/done.png")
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
stats = record.get("game_stats") or {}
wins, played = stats.get("gamesWon", 0), stats.get("gamesPlayed", 0)
coins = (record.get("game_config") or {}).get("totalCoin", 0)
if before["won"] and not won:
    problems.append("level 1 was won and no longer is")
if shown_win:
    if not won:
        problems.append("the win was shown, but level 1 is not won on record")
    if len(levels) < 2 or levels[1]["isLocked"]:
        problems.append("the win was shown, but level 2 is still locked")
    if wins != before["wins"] + 1:
        problems.append(f"the win was shown, but {wins - before['wins']} wins were counted for it")
if wins < before["wins"] or played < before["played"] or coins < before["coins"]:
    problems.append(f"a figure went down: wins {before['wins']} -> {wins}, games {before['played']} -> {played}, coins {before['coins']} -> {coins}")
if wins > before["wins"] + 1:
    problems.append(f"{wins - before['wins']} wins counted in one round that wins one level")
if won and wins == 0:
    problems.append("level 1 is won but no win is counted")
if shown_done:
    left = record["gamesInProgress"].get("onprogress_1_2") or {}
    if left.get("currentMatches", 0) < 1:
        problems.append("level 2 was left with the hint's match made, but its saved game does not hold it")
if problems:
    print("\n".join(problems), file=sys.stderr)
    sys.exit(1)
json.dump({"won": max(won, before["won"]), "wins": wins, "played": played, "coins": coins}, open(state_path, "w"))
print(f"{'done' if shown_done else 'won' if shown_win else 'mid-level'} wins={wins} games={played} coins={coins}")
EOF

# One round: the game on the data folder with the round's script, killed after `delay` seconds
# (none: run to the end). Answers the game's exit status.
round() {
  local delay=$1
  rm -rf "$marks"
  mkdir -p "$marks"
  "$lab" record read "$data" > "$work/before.json"
  $PY "$work/plan.py" "$work/before.json" "$marks" > "$work/play.txt"
  "$game" --headless --scene GameScene --world 1 --level 1 --seed $seed --data-dir "$data" \
    --script "$work/play.txt" > "$work/game.log" 2>&1 &
  local pid=$! status=0
  if [ -n "$delay" ]; then
    sleep "$delay"
    kill -9 "$pid" 2>/dev/null || true
  fi
  # (the shell's own "Killed" notice is not news here)
  { wait "$pid"; } 2>/dev/null || status=$?
  return $status
}

check() {
  "$lab" record read "$data" > "$work/record.json"
  $PY "$work/check.py" "$work/record.json" "$work/state.json" "$marks" > "$work/check.txt" ||
    { echo "round $1: the files are not whole (data kept in $data.kept)" >&2; cp -r "$data" "$data.kept"; trap - EXIT; exit 1; }
}

fail_script() {
  echo "round $1: the play script failed (exit $2):" >&2
  tail -n 5 "$work/game.log" >&2
  cp "$work/play.txt" "$work/play.failed.txt"
  cp -r "$data" "$data.kept"
  echo "(script in $work/play.failed.txt, data in $data.kept)" >&2
  trap - EXIT
  exit 1
}

# A first round to its end: the tutorial, and how long a whole round takes here, in real time.
mkdir -p "$data"
start=$(date +%s.%N)
round "" || fail_script 0 $?
span=$($PY -c "print(round(max(0.3, $(date +%s.%N) - $start), 2))")
check 0
kills=0 finished=0 late=0 rounds=0 shownWins=0 left=0
while [ "$kills" -lt "$wanted" ]; do
  rounds=$((rounds + 1))
  if [ "$rounds" -gt $((wanted * 3)) ]; then
    echo "only $kills of $wanted kills landed while the game played, in $((rounds - 1)) rounds" >&2
    exit 1
  fi
  delay=$($PY -c "import random; print(round(random.uniform(0.02, $span), 3))")
  status=0
  round "$delay" || status=$?
  if [ "$status" -eq 137 ]; then
    # Killed by the signal: mid-play unless the script had already reached its last step.
    if [ -e "$marks/done.png" ]; then late=$((late + 1)); else kills=$((kills + 1)); fi
  elif [ "$status" -eq 0 ]; then
    finished=$((finished + 1))
  else
    fail_script "$rounds" "$status"
  fi
  check "$rounds"
  [ -e "$marks/won.png" ] && shownWins=$((shownWins + 1))
  [ -e "$marks/done.png" ] && left=$((left + 1))
done
read -r wins played < <($PY -c "import json; s = json.load(open('$work/state.json')); print(s['wins'], s['played'])")
echo "$kills kills mid-play in $rounds rounds ($finished ran to their end first, $late killed after their last step;" \
  "a round takes ${span} s): every file whole and consistent, nothing shown as saved lost" \
  "($shownWins wins shown, $left levels left through the pause dialog; $wins wins in $played games counted)"
