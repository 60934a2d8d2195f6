#!/usr/bin/env bash
# Without a display and without --headless the game must say so in one line and exit 2.
#   run_without_display.sh TESSERA
set -uo pipefail
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
      timeout 20 "$1" --data-dir "$data" 2>&1 >/dev/null)
status=$?
lines=$(printf '%s\n' "$out" | grep -c 'tessera:')
echo "exit $status: $out"
[ "$status" -eq 2 ] && [ "$lines" -eq 1 ] && printf '%s' "$out" | grep -q 'no display available'
