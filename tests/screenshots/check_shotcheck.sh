#!/usr/bin/env bash
#   check_shotcheck.sh SHOTCHECK DRAWN.png BLANK.png
set -uo pipefail
check=$1 drawn=$2 blank=$3
"$check" "$drawn" || { echo "a drawn picture was taken for blank" >&2; exit 1; }
if "$check" "$blank"; then echo "a single-colour frame passed" >&2; exit 1; fi
if "$check" "$drawn" /nonexistent/shot.png; then echo "a missing screenshot passed" >&2; exit 1; fi
exit 0
