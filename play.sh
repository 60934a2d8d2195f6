#!/usr/bin/env bash
# Installs what is missing, builds Tessera in Release and starts the game.
# Any arguments are passed to the game (for example --headless --script FILE).
# ./play.sh --designer [ARGS] builds and starts the designers' tools instead.
# ./play.sh --install [PREFIX] builds and installs the game under PREFIX (default ~/.local),
# with its menu entry and icons; start it as "tessera" from there.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure_deps.sh
BUILD=build
[ -f "$BUILD/CMakeCache.txt" ] || cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
if [ "${1:-}" = "--designer" ]; then
  shift
  # The game is built too: the map generator's "Play" opens maps in it.
  cmake --build "$BUILD" --parallel "$(nproc)" --target tessera-designer tessera
  exec "$BUILD/tessera-designer" "$@"
fi
if [ "${1:-}" = "--install" ]; then
  prefix=${2:-$HOME/.local}
  cmake --build "$BUILD" --parallel "$(nproc)" --target tessera tessera-icons
  cmake --install "$BUILD" --prefix "$prefix"
  echo "Tessera is installed under $prefix: start $prefix/bin/tessera or pick it from the menu."
  exit 0
fi
cmake --build "$BUILD" --parallel "$(nproc)" --target tessera
# Starts like a phone: the start-up scene, then the main menu. The developer test scene
# stays reachable with --scene Sandbox.
exec "$BUILD/tessera" "$@"
