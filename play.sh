#!/usr/bin/env bash
# Installs what is missing, builds Tessera in Release and starts the game.
# Any arguments are passed to the game (for example --headless --script FILE).
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure_deps.sh
BUILD=build
[ -f "$BUILD/CMakeCache.txt" ] || cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" --parallel "$(nproc)" --target tessera
exec "$BUILD/app/tessera" "$@"
