#!/usr/bin/env bash
# Draws the same frames headless with the software and the GPU renderer and compares the
# pictures: the sandbox's board and the main menu reached from the start. Skipped
# (exit 77) where no GPU renderer can be opened headless.
#   run_renderer_compare.sh TESSERA SHOTDIFF
set -euo pipefail
game=$1 diff=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for run in "sandbox 1 --scene Sandbox" "start 4"; do
  read -r name seconds scene <<<"$run"
  printf 'wait %s\nscreenshot shot.png\nquit\n' "$seconds" > "$tmp/$name.txt"
  for r in software gpu; do
    # shellcheck disable=SC2086 # the scene option is two words or none
    "$game" --headless --renderer "$r" $scene --seed 3 --data-dir "$tmp/data-$name-$r" \
      --script "$tmp/$name.txt" --screenshot-dir "$tmp/$name-$r" 2>/dev/null
  done
  if ! grep -q 'drawing with the opengl' "$tmp/data-$name-gpu/log.txt"; then
    echo "no GPU renderer here: $(grep 'Graphics:' "$tmp/data-$name-gpu/log.txt" | head -1)"
    exit 77
  fi
  echo -n "$name: "
  # Edges land up to half a pixel apart (the software renderer rounds to whole pixels); the
  # sandbox's board has a face edge every 0.64 units, so its frame differs a little more.
  "$diff" "$tmp/$name-software/shot.png" "$tmp/$name-gpu/shot.png" 5 0.08
done
