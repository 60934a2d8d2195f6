#!/usr/bin/env bash
# Start-up, memory, threads and idle cost of the game under a virtual X server, side by
# side with any other game command given as an argument (one quoted command each):
#   tools/perf/measure.sh [--runs N] [--at S] [--game PATH] [--gpu] ["OTHER COMMAND"...]
# For the main menu and the deepest level (`tessera-lab deepest`) it prints, per row:
#   start ms   process start to its window mapped, median of N runs (5)
#   RSS MB     resident memory S s after the start (5 unless --at; median); the main menu
#              row is a new player's first start every run (a data folder of its own)
#   threads    threads S s after the start (the most of any run)
#   idle CPU   processor time in ms used over the 10 s after that, with no input (median)
#   wakes      times the process woke over those 10 s (voluntary context switches, median)
#   GL         whether an OpenGL or EGL library is mapped into the process
# --gpu adds the same rows with --renderer gpu. Needs Xvfb and a C compiler with Xlib.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
runs=5
at=5
game="$root/build/tessera"
lab="$root/build/tessera-lab"
gpu=0
others=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --at) at=$2; shift 2 ;;
    --game) game=$2; shift 2 ;;
    --gpu) gpu=1; shift ;;
    -h|--help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) others+=("$1"); shift ;;
  esac
done
[ -x "$game" ] || { echo "measure.sh: no game at $game (build it, or --game PATH)" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "measure.sh: Xvfb is missing (apt-get install xvfb)" >&2; exit 2; }

tmp=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
cc -O2 -o "$tmp/mapwait" "$root/tools/perf/mapwait.c" -lX11

# A display of our own, so nothing else maps windows while we measure.
exec 3<> "$tmp/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do
  num=$(head -n1 "$tmp/displayfd" 2>/dev/null || true)
  [ -n "$num" ] && break
  sleep 0.05
done
[ -n "${num:-}" ] || { echo "measure.sh: Xvfb did not start" >&2; exit 2; }
export DISPLAY=":$num"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
ticks=$(getconf CLK_TCK)

# The deepest level (the one every speed figure is taken on: `tessera-lab deepest`), unlocked
# in a data folder of its own.
[ -x "$lab" ] || { echo "measure.sh: no tessera-lab at $lab (build it)" >&2; exit 2; }
deepest=$("$lab" deepest "$root/resources/data" |
  python3 -c 'import json, sys; d = json.load(sys.stdin); print(d["world"], d["level"], d["tiles"], d["layers"])')
read -r dworld dlevel dtiles dlayers <<<"$deepest"
level_data="$tmp/level-data"
mkdir -p "$level_data"
sed 's/"isLocked":true/"isLocked":false/g' "$root/resources/data/worlds.json" | "$lab" archive write "$level_data/game_worlds"
sed 's/"isLocked":true/"isLocked":false/g' "$root/resources/data/world_$dworld/levels.json" |
  "$lab" archive write "$level_data/world_$dworld"

median() { sort -n | awk '{a[NR]=$1} END {if (NR == 0) print "-"; else if (NR % 2) print a[(NR+1)/2]; else printf "%.1f\n", (a[NR/2]+a[NR/2+1])/2}'; }

# Processor ticks and voluntary context switches of every thread of PID.
usage() {
  local ticks=0 wakes=0 t
  for t in /proc/"$1"/task/*; do
    ticks=$((ticks + $(awk '{print $14 + $15}' "$t/stat" 2>/dev/null || echo 0)))
    wakes=$((wakes + $(awk '/^voluntary_ctxt_switches/ {print $2}' "$t/status" 2>/dev/null || echo 0)))
  done
  echo "$ticks $wakes"
}

# measure LABEL COMMAND...: one row. FRESH, when set, is a folder emptied before every run.
measure() {
  local label=$1; shift
  local starts=() rss=() cpus=() wakes=() threads=0 gl="-"
  # One run unmeasured first, so every measured run finds its files in the page cache.
  for i in $(seq 0 "$runs"); do
    [ -n "${FRESH:-}" ] && rm -rf "$FRESH"
    out=$("$tmp/mapwait" 10000 "$@" 2>/dev/null || true)
    read -r ms pid <<<"${out:-x 0}"
    if [ "$ms" = "x" ] || [ "$ms" = "timeout" ]; then
      [ "${pid:-0}" -gt 0 ] && kill "$pid" 2>/dev/null
      echo "$label: no window within 10 s" >&2
      return
    fi
    sleep "$at"
    if [ "$i" -gt 0 ] && [ -r "/proc/$pid/status" ]; then
      starts+=("$ms")
      rss+=("$(awk '/^VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status")")
      n=$(awk '/^Threads/ {print $2}' "/proc/$pid/status")
      [ "$n" -gt "$threads" ] && threads=$n
      if [ "$i" -eq "$runs" ]; then
        gl=$(grep -qE 'lib(GL|GLX|EGL|GLESv2)[._]|_dri\.so' "/proc/$pid/maps" && echo yes || echo no)
      fi
      read -r ticks0 wakes0 <<<"$(usage "$pid")"
      sleep 10
      read -r ticks1 wakes1 <<<"$(usage "$pid")"
      cpus+=("$(( (ticks1 - ticks0) * 1000 / ticks ))")
      wakes+=("$((wakes1 - wakes0))")
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    # The next run's start must not overlap this one's exit.
    while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
  done
  printf '%-44s %9s %8s %8s %10s %6s %4s\n' "$label" "$(printf '%s\n' "${starts[@]}" | median)" \
    "$(printf '%s\n' "${rss[@]}" | median)" "$threads" "$(printf '%s\n' "${cpus[@]}" | median)" \
    "$(printf '%s\n' "${wakes[@]}" | median)" "$gl"
}

printf '%-44s %9s %8s %8s %10s %6s %4s\n' "" "start ms" "RSS MB" "threads" "idle CPU" "wakes" "GL"
menu_data="$tmp/menu-data"
modes=(auto)
[ "$gpu" -eq 1 ] && modes+=(gpu)
for mode in "${modes[@]}"; do
  FRESH=$menu_data measure "tessera main menu, first start ($mode)" "$game" --renderer "$mode" --data-dir "$menu_data"
  measure "tessera world $dworld level $dlevel, $dtiles tiles ($mode)" "$game" --renderer "$mode" \
    --data-dir "$level_data" --scene GameScene --world "$dworld" --level "$dlevel"
done
if [ ${#others[@]} -eq 0 ]; then
  echo "(no other game command given; pass one as a quoted argument to compare)"
fi
for other in "${others[@]}"; do
  # shellcheck disable=SC2086 # the command is given as one string of words
  measure "$other" $other
done
