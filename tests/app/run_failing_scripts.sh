#!/usr/bin/env bash
# A script that fails, is bad or stops early must not pass: exit 1 and FILE:LINE: reason.
#   run_failing_scripts.sh TESSERA
set -uo pipefail
game=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
failures=0
expect_failure() {  # SCRIPT-TEXT EXPECTED-START-OF-MESSAGE
  printf '%b' "$1" > "$data/play.txt"
  out=$(SDL_AUDIODRIVER=dummy "$game" --headless --scene Sandbox --data-dir "$data" --script "$data/play.txt" \
        --screenshot-dir "$data/shots" 2>&1 >/dev/null | tail -n 1)
  status=$?
  if [ "$status" -ne 1 ] || [[ "$out" != "$2"* ]]; then
    echo "expected exit 1 and \"$2\", got exit $status: $out" >&2
    failures=$((failures + 1))
  fi
}
expect_failure 'wait 0.1\nexpect-scene Nowhere\nquit\n' "$data/play.txt:2: the scene is \"Sandbox\", expected \"Nowhere\""
expect_failure 'wait 0.1\npress NoSuchButton\n' "$data/play.txt:2: no visible UI node \"NoSuchButton\" to press"
expect_failure 'wait 0.1\n\njump 3\n' "$data/play.txt:3: unknown action \"jump\""
# A screenshot that cannot be written stops the script there.
mkdir -p "$data/shots/taken.png"
expect_failure 'wait 0.1\nscreenshot taken.png\nwait 0.1\n' "$data/play.txt:2: cannot write"
exit $failures
