#!/usr/bin/env bash
# Installs what is missing, builds Tessera in Release and starts the game.
# Any arguments are passed to the game (for example --headless --script FILE).
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure_deps.sh
BUILD=build
[ -f "$BUILD/CMakeCache.txt" ] || cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" --parallel "$(nproc)" --target tessera
# The game's own scenes are still being built; until then the executable opens the
# engine sandbox, which shows the board, tray and popup pieces with the real art.
echo "Tessera: starting the engine sandbox (the menus and levels are not playable yet)."
exec "$BUILD/app/tessera" "$@"
