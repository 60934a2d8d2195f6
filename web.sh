#!/usr/bin/env bash
# Builds the game for the browser: a self-contained static site in build-web/site/.
#   ./web.sh            installs what is missing, builds the libraries once (into
#                       ~/.cache/tessera-web), the game, and writes the site
#   ./web.sh --serve    the same, then serves the site on 127.0.0.1 and prints its address
# TESSERA_WEB_CACHE moves the library cache, TESSERA_WEB_PORT the port (8080).
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$(pwd)
SERVE=0
for a in "$@"; do
  case "$a" in
    --serve) SERVE=1 ;;
    *) echo "usage: $0 [--serve]" >&2; exit 2 ;;
  esac
done
JOBS=${TESSERA_WEB_JOBS:-6}
export TESSERA_WEB_JOBS=$JOBS
# The theme colour of the page, its loading screen and the installed app's splash.
THEME_COLOR='#f2cd8c'

web/tools.sh
PREFIX=$(web/libs.sh | tail -n1)
export NODE_PATH=/usr/share/nodejs
export PKG_CONFIG_LIBDIR=$PREFIX/lib/pkgconfig:$PREFIX/share/pkgconfig

# The icons come from the desktop's icon maker, built natively.
scripts/ensure_deps.sh
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --parallel "$JOBS" --target tessera-make-icon >/dev/null

OUT=build-web
if [ ! -f "$OUT/CMakeCache.txt" ] || ! grep -q "^CMAKE_FIND_ROOT_PATH:.*=$PREFIX\$" "$OUT/CMakeCache.txt" ||
   ! grep -q "^CMAKE_BUILD_TYPE:.*=MinSizeRel\$" "$OUT/CMakeCache.txt"; then
  rm -rf "$OUT/CMakeCache.txt" "$OUT/CMakeFiles"
  # Built for size: every byte is downloaded by every player.
  emcmake cmake -S . -B "$OUT" -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="/usr/bin/node;--no-experimental-fetch" >/dev/null
fi
cmake --build "$OUT" --parallel "$JOBS" --target tessera

SITE=$OUT/site
rm -rf "$SITE"
mkdir -p "$SITE"
cp "$OUT/app/tessera.js" "$OUT/app/tessera.wasm" "$OUT/app/tessera.data" "$OUT/app/tessera-more.data" "$SITE/"
for size in 192 512; do
  build/dist/tessera-make-icon "$ROOT/resources" "$size" "$SITE/icon-$size.png" >/dev/null
done
files_json() { # name:size pairs for the loading bar
  local first=1
  printf '['
  for f in "$@"; do
    [ $first -eq 1 ] || printf ','
    first=0
    printf '{"name":"%s","size":%s}' "$f" "$(stat -c %s "$SITE/$f")"
  done
  printf ']'
}
FILES=$(files_json tessera.js tessera.wasm tessera.data)
sed -e "s|@THEME_COLOR@|$THEME_COLOR|g" web/manifest.webmanifest >"$SITE/manifest.webmanifest"
# The version names the page's offline copy: everything that goes into the site, the page's own
# template among it (the page carries the name, so it cannot be hashed itself).
VERSION=$( (cat web/index.html web/sw.js; echo "$THEME_COLOR $FILES";
            cd "$SITE" && cat manifest.webmanifest icon-192.png icon-512.png tessera.js tessera.wasm tessera.data tessera-more.data) |
          sha256sum | cut -c1-16)
sed -e "s|@THEME_COLOR@|$THEME_COLOR|g" -e "s|@FILES@|$FILES|" -e "s|@VERSION@|$VERSION|" web/index.html >"$SITE/index.html"
cached=(./ index.html manifest.webmanifest icon-192.png icon-512.png tessera.js tessera.wasm tessera.data tessera-more.data)
cached_json=$(printf '"%s",' "${cached[@]}")
sed -e "s|@VERSION@|$VERSION|" -e "s|@FILES@|[${cached_json%,}]|" web/sw.js >"$SITE/sw.js"

gz() { gzip -9 -c "$SITE/$1" | wc -c; }
js=$(gz tessera.js) wasm=$(gz tessera.wasm) data=$(gz tessera.data) more=$(gz tessera-more.data)
echo "web: site in $SITE (version $VERSION)"
echo "web: gzip sizes: tessera.wasm $wasm, tessera.js $js, tessera.data $data, first start together $((wasm + js + data)) bytes;" \
  "tessera-more.data $more after the start"

if [ "$SERVE" -eq 1 ]; then
  exec node web/serve.mjs "$SITE" "${TESSERA_WEB_PORT:-8080}"
fi
