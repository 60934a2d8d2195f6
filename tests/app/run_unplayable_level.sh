#!/usr/bin/env bash
# A level on the command line that cannot be played ends the run before a window opens: one
# "tessera:" line naming the reason and exit code 2, as a bad option does. Each case on a
# new player's data folder.
#   run_unplayable_level.sh TESSERA
set -uo pipefail
game=$1
fails=0
check() {
  local reason=$1
  shift
  local data
  data=$(mktemp -d)
  local out status lines
  out=$(SDL_AUDIODRIVER=dummy timeout 20 "$game" --headless --data-dir "$data" --scene GameScene "$@" 2>&1 >/dev/null)
  status=$?
  rm -rf "$data"
  lines=$(printf '%s\n' "$out" | grep -c '^tessera:')
  if [ "$status" -ne 2 ] || [ "$lines" -ne 1 ] || ! printf '%s' "$out" | grep -q "^tessera: $reason\$"; then
    echo "FAIL $*: exit $status, wanted 2 and \"tessera: $reason\"; said: $out"
    fails=1
  fi
}
check "world 99 does not exist" --world 99 --level 1
check "world 2 is locked" --world 2 --level 1
check "world 1 has no level 77" --world 1 --level 77
check "--world and --level go together" --world 1
check "--world and --level go together" --level 3
exit $fails
