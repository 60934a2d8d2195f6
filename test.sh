#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   ./test.sh             Release build in build/
#   ./test.sh --sanitize  AddressSanitizer + UBSan build in build-sanitize/, with clang when it is there
#   ./test.sh --fuzz      the fuzz targets (clang, libFuzzer, ASan + UBSan) in build-fuzz/,
#                         each run once over its seed corpus; tests/fuzz/run.sh fuzzes for longer
#   ./test.sh --web       the browser build (./web.sh) and its tests in headless chromium
#                         (tests/web), which read the saves and screenshots with desktop tools
# TESSERA_JOBS caps the build's and the tests' parallel jobs (default: every processor).
set -euo pipefail
cd "$(dirname "$0")"
BUILD=build
JOBS=${TESSERA_JOBS:-$(nproc)}
ARGS=(-DCMAKE_BUILD_TYPE=Release)
FUZZ=0
WEB=0
for a in "$@"; do
  case "$a" in
    --web) WEB=1 ;;
    --sanitize) BUILD=build-sanitize; ARGS=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSERA_SANITIZE=ON -DTESSERA_BUILD_BENCH=OFF) ;;
    --fuzz) BUILD=build-fuzz; FUZZ=1; ARGS=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSERA_FUZZ=ON -DTESSERA_BUILD_TESTS=OFF
                                        -DTESSERA_BUILD_BENCH=OFF -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14) ;;
    *) echo "usage: $0 [--sanitize|--fuzz|--web]" >&2; exit 2 ;;
  esac
done
scripts/ensure_deps.sh
if [ "$BUILD" = build-sanitize ]; then
  # clang's UBSan reports what gcc's lets pass (a double cast to an integer too small for it,
  # among others); without clang the same flags run under gcc.
  if command -v clang-14 >/dev/null 2>&1 && command -v clang++-14 >/dev/null 2>&1; then
    CC_WANTED=$(command -v clang-14) CXX_WANTED=$(command -v clang++-14)
  else
    echo "test.sh: clang-14 not found, sanitizing with gcc" >&2
    CC_WANTED=$(command -v gcc) CXX_WANTED=$(command -v g++)
  fi
  ARGS+=(-DCMAKE_C_COMPILER="$CC_WANTED" -DCMAKE_CXX_COMPILER="$CXX_WANTED")
  # A build folder configured for the other compiler must start again.
  if [ -f "$BUILD/CMakeCache.txt" ] && ! grep -qx "CMAKE_CXX_COMPILER:[A-Z]*=$CXX_WANTED" "$BUILD/CMakeCache.txt"; then
    rm -rf "$BUILD/CMakeCache.txt" "$BUILD/CMakeFiles"
  fi
fi
[ -f "$BUILD/CMakeCache.txt" ] || cmake -S . -B "$BUILD" "${ARGS[@]}" >/dev/null
if [ "$FUZZ" -eq 1 ]; then
  cmake --build "$BUILD" --parallel "$JOBS" --target tessera_fuzz
  exec tests/fuzz/run.sh "$BUILD" 0
fi
if [ "$WEB" -eq 1 ]; then
  cmake --build "$BUILD" --parallel "$JOBS" --target tessera-lab tessera_shotcheck
  ./web.sh
  exec tests/web/run.sh
fi
cmake --build "$BUILD" --parallel "$JOBS"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$BUILD" --output-on-failure --parallel "$JOBS"
