#!/usr/bin/env bash
# scripts/ensure_deps.sh while another install holds the package manager: it says what it
# installs as root before apt-get runs, waits for both locks instead of failing, and when the
# install itself fails (here: a package no archive has) prints the command to run by hand.
# Holds the real locks for a few seconds, so it needs root; CI runs it.
#   tests/setup/held_lock.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ "$(id -u)" -ne 0 ]; then
  echo "held_lock.sh: skipped (needs root to hold the package manager's locks)"
  exit 0
fi
out=$(mktemp)
holders=()
cleanup() {
  for pid in "${holders[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -f "$out"
}
trap cleanup EXIT

# hold FILE SECONDS: the lock apt-get takes (a POSIX record lock), as another apt would hold it.
hold() {
  /usr/bin/python3 -c '
import fcntl, os, sys, time
fd = os.open(sys.argv[1], os.O_RDWR | os.O_CREAT, 0o640)
fcntl.lockf(fd, fcntl.LOCK_EX)
time.sleep(float(sys.argv[2]))' "$1" "$2" &
  holders+=($!)
}
hold /var/lib/apt/lists/lock 5
hold /var/lib/dpkg/lock-frontend 10
sleep 0.5

package=tessera-test-package-nobody-ships
start=$SECONDS
status=0
TESSERA_APT_LOCK_WAIT=120 scripts/ensure_deps.sh "$package" >"$out" 2>&1 || status=$?
took=$((SECONDS - start))

failures=0
expect() {
  if ! grep -qF -- "$1" "$out"; then
    echo "held_lock.sh: FAIL: no \"$1\" in what ensure_deps.sh printed" >&2
    failures=$((failures + 1))
  fi
}
expect "installing Debian packages as root"
expect "$package"
expect "Unable to locate package $package"  # got past both locks to apt-get's own answer
expect "apt-get update && apt-get install --no-install-recommends $package"
announce=$(grep -n "installing Debian packages as root" "$out" | head -n1 | cut -d: -f1)
first_apt=$(grep -n "^E:" "$out" | head -n1 | cut -d: -f1)
if [ -z "$announce" ] || [ -z "$first_apt" ] || [ "$announce" -ge "$first_apt" ]; then
  echo "held_lock.sh: FAIL: the announcement does not come before apt-get's output" >&2
  failures=$((failures + 1))
fi
if grep -q "Could not get lock" "$out" && ! grep -q "waiting for it" "$out"; then
  echo "held_lock.sh: FAIL: a held lock was reported instead of waited for" >&2
  failures=$((failures + 1))
fi
if [ "$status" -eq 0 ]; then
  echo "held_lock.sh: FAIL: a failed install exited 0" >&2
  failures=$((failures + 1))
fi
if [ "$took" -lt 9 ]; then
  echo "held_lock.sh: FAIL: finished in ${took}s while the lock was held for 10s" >&2
  failures=$((failures + 1))
fi
if [ "$failures" -ne 0 ]; then
  echo "--- ensure_deps.sh printed:" >&2
  cat "$out" >&2
  exit 1
fi
echo "held_lock.sh: ensure_deps.sh waited ${took}s for the held locks, then reported the failed install"
