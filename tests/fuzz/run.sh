#!/usr/bin/env bash
# Runs every fuzz target of BUILD over its seeds and, for SECONDS > 0, fuzzes each for that
# long (FUZZ_JOBS targets at a time). Seeds: the shipped files each reader meets, tests/fuzz/seeds/READER and the inputs
# of crashes already fixed (tests/fuzz/regressions/READER). A crash, hang or memory error
# stops the run with its input saved under BUILD/fuzz-crashes/.
#   tests/fuzz/run.sh BUILD SECONDS
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$1 seconds=${2:-0}
root=$PWD
crashes="$build/fuzz-crashes"
mkdir -p "$crashes"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

# shipped READER: the shipped files of one reader, copied into its seed folder.
shipped() {
  local dir="$tmp/seeds-$1"
  mkdir -p "$dir"
  case "$1" in
    LevelMap|DesignerMap)
      for w in 1 4 7; do cp "resources/data/world_$w/1.json" "$dir/world_${w}_1.json"; done
      cp resources/data/world_7/16.json "$dir/world_7_16.json"
      cp tests/fixtures/board/three_layers.json tests/fixtures/board/huge_number.json "$dir/" ;;
    Board)
      cp tests/fixtures/board/saved_board.json tests/fixtures/board/broken_invariants.json "$dir/" ;;
    Catalogues)
      # The first byte picks the reader (see FuzzCatalogues.cpp).
      local i=0
      for f in "" resources/data/worlds.json resources/data/world_1/levels.json resources/themes.json \
               resources/chest_reward.json resources/tilesets/fruits.json resources/adconfig.json; do
        if [ -n "$f" ]; then { printf "\\$(printf '%03o' "$i")"; cat "$f"; } > "$dir/$i.json"; fi
        i=$((i + 1))
      done ;;
    RawLevel)
      cp resources-src/levels/world_1.txt resources-src/levels/tutorial.txt tests/fixtures/translate/two_levels.txt "$dir/" ;;
    Settings)
      cp tests/fixtures/engine/damaged_settings.json "$dir/" ;;
    Sound)
      # The first byte picks how (see FuzzSound.cpp): 1 seals the pages again, 3 also streams.
      for f in resources/sounds/*.ogg; do
        [ "$(stat -c %s "$f")" -le 65535 ] || continue
        { printf '\001'; cat "$f"; } > "$dir/$(basename "$f")"
        { printf '\003'; cat "$f"; } > "$dir/streamed_$(basename "$f")"
      done ;;
    Script)
      # The scripts the suite plays, wherever their tests keep them.
      find tests -name '*.txt' ! -path 'tests/fixtures/*' -exec grep -lqE '^(wait|tap|press|screenshot) ' {} \; \
        -exec cp {} "$dir/" \; ;;
  esac
  echo "$dir"
}

# One target's run, its output in $tmp/READER.log and its outcome in $tmp/READER.status.
fuzz_one() {
  local target=$1 reader=$2
  local dirs=("$(shipped "$reader")")
  for extra in "tests/fuzz/seeds/$reader" "tests/fuzz/regressions/$reader"; do
    [ -d "$extra" ] && dirs+=("$root/$extra")
  done
  local corpus="$tmp/corpus-$reader" args
  mkdir -p "$corpus"
  if [ "$seconds" -gt 0 ]; then
    args=(-max_total_time="$seconds" "$corpus")
  else
    args=(-runs=0)
  fi
  if "$target" "${args[@]}" "${dirs[@]}" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
       -artifact_prefix="$crashes/$reader-" -print_final_stats=0 >"$tmp/$reader.log" 2>&1; then
    echo 0 > "$tmp/$reader.status"
  else
    echo 1 > "$tmp/$reader.status"
  fi
}

# Timed runs go FUZZ_JOBS at a time (default: a quarter of the cores, 1 to 4), so that adding a
# target does not add its whole time to CI's; each target is still one process.
jobs=${FUZZ_JOBS:-$(( $(nproc) / 4 ))}
[ "$jobs" -ge 1 ] || jobs=1
[ -n "${FUZZ_JOBS:-}" ] || [ "$jobs" -le 4 ] || jobs=4
readers=()
for target in "$build"/tests/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  reader=${target##*/fuzz_}
  readers+=("$reader")
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  fuzz_one "$target" "$reader" &
done
wait

status=0
for reader in "${readers[@]}"; do
  echo "== $reader"
  if [ "$(cat "$tmp/$reader.status" 2>/dev/null || echo 1)" != 0 ]; then
    tail -n 40 "$tmp/$reader.log"
    echo "fuzz_$reader failed; its input is in $crashes" >&2
    status=1
  else
    grep -E '^(#[0-9]+.*(INITED|DONE)|Done)' "$tmp/$reader.log" | tail -n 1 || true
  fi
done
exit $status
