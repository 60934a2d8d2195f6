#!/usr/bin/env bash
# One long session holds flat: tessera_level_soak plays LEVELS levels (1,000 unless told) back
# to back in one process, every shipped level in turn, and prints resident memory, open files,
# pictures, stretched copies and open fonts every ten levels; exit 1 when memory rose more than
# 2 MB over its value after the first ten or a count grew.
#   tests/soak/level_soak.sh BUILD_DIR [LEVELS]    (slow: about ten minutes for 1,000; not part
#                                                    of ./test.sh)
set -euo pipefail
build=${1:?usage: tests/soak/level_soak.sh BUILD_DIR [LEVELS]}
levels=${2:-1000}
cmake --build "$build" --target tessera_level_soak --parallel 4 >/dev/null
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy exec "$build/tests/soak/tessera_level_soak" "$levels"
