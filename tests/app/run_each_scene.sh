#!/usr/bin/env bash
# Every scene a player or a tester can name with --scene starts on its own, with a new
# player's data folder, and is the active scene a second later.
set -euo pipefail
game="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for scene in LoadingScene MainMenu ChapterLevel GameScene Sandbox; do
  printf 'wait 1\nexpect-scene %s\nquit\n' "$scene" > "$work/$scene.txt"
  if ! "$game" --headless --data-dir "$work/data_$scene" --seed 1 --scene "$scene" \
      --script "$work/$scene.txt" > "$work/$scene.log" 2>&1; then
    echo "--scene $scene did not start cleanly:"
    tail -n 5 "$work/$scene.log"
    status=1
  fi
done
exit $status
