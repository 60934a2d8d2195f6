#!/usr/bin/env bash
# Builds the C libraries the game links, for the browser, from Debian's source packages, once:
# the result sits in a cache outside the clone (TESSERA_WEB_CACHE, ~/.cache/tessera-web by
# default), in a folder named after the source packages' versions and this recipe, so later
# builds and fresh clones on the same machine reuse it. Prints the prefix on its last line.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
CACHE=${TESSERA_WEB_CACHE:-$HOME/.cache/tessera-web}
JOBS=${TESSERA_WEB_JOBS:-6}
SOURCES=(zlib libpng1.6 libjpeg-turbo freetype libogg libvorbis libsdl2 libsdl2-image libsdl2-ttf libzip)

export NODE_PATH=/usr/share/nodejs
# node 20 refuses emcmake's own emulator flags, and with its fetch on every size probe of
# CMake answers wrongly; a plain node runs the probes.
EMULATOR="/usr/bin/node;--no-experimental-fetch"

# Each source package in the newest version the archive still serves (a security archive may
# list sources it no longer holds); fetched once into the cache.
SRC=$CACHE/sources
mkdir -p "$SRC"
fetch() { # source package -> its .dsc file in the cache
  local v dsc
  local all
  all=$(apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -ruV)
  for v in $all; do
    dsc="$1_${v#*:}.dsc"
    [ -f "$SRC/$dsc" ] && { echo "$SRC/$dsc"; return; }
  done
  for v in $all; do
    dsc="$1_${v#*:}.dsc"
    if (cd "$SRC" && apt-get source --download-only -qq "$1=$v" >/dev/null 2>&1) && [ -f "$SRC/$dsc" ]; then
      echo "$SRC/$dsc"
      return
    fi
  done
  echo "web: no source of $1 could be fetched (is a deb-src entry configured?)" >&2
  return 1
}
versions=()
declare -A DSC
for s in "${SOURCES[@]}"; do
  DSC[$s]=$(fetch "$s")
  versions+=("$(basename "${DSC[$s]}")")
done
key=$( (printf '%s\n' "${versions[@]}"; cat "$0"; emcc --version | head -n1) | sha256sum | cut -c1-16)
PREFIX=$CACHE/libs-$key
if [ -f "$PREFIX/.complete" ]; then
  echo "$PREFIX"
  exit 0
fi

WORK=$CACHE/work-$key
rm -rf "$WORK" "$PREFIX"
mkdir -p "$WORK" "$PREFIX"
cd "$WORK"
log=$WORK/build.log
echo "web: building the libraries into $PREFIX (log: $log)" >&2

unpack() { # source package -> its unpacked folder, patched as Debian builds it
  rm -rf "$WORK/$1"
  dpkg-source --no-check -x "${DSC[$1]}" "$WORK/$1" >>"$log" 2>&1 || { echo "web: unpacking $1 failed, see $log" >&2; exit 1; }
  echo "$WORK/$1"
}

export CFLAGS="-Os" CXXFLAGS="-Os"
export PKG_CONFIG_LIBDIR=$PREFIX/lib/pkgconfig:$PREFIX/share/pkgconfig
cmake_lib() { # folder, then its own options
  local src=$1; shift
  echo "web:   $(basename "$src")" >&2
  emcmake cmake -S "$src" -B "$src/build-web" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_INSTALL_LIBDIR="$PREFIX/lib" -DCMAKE_PREFIX_PATH="$PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DCMAKE_CROSSCOMPILING_EMULATOR="$EMULATOR" \
    -DBUILD_SHARED_LIBS=OFF "$@" >>"$log" 2>&1 || { echo "web: configuring $src failed, see $log" >&2; exit 1; }
  cmake --build "$src/build-web" --parallel "$JOBS" >>"$log" 2>&1 || { echo "web: building $src failed, see $log" >&2; exit 1; }
  cmake --install "$src/build-web" >>"$log" 2>&1
}

touch "$log"

unpack zlib >/dev/null; d=$WORK/zlib
echo "web:   zlib" >&2
(cd "$d" && emconfigure ./configure --static --prefix="$PREFIX" && emmake make -j"$JOBS" install) >>"$log" 2>&1
# The zip reader and writer that ship beside zlib, for a game that keeps its archives through them.
(cd "$d/contrib/minizip" && mkdir -p "$PREFIX/include/minizip" &&
  emcc $CFLAGS -I"$PREFIX/include" -c ioapi.c unzip.c zip.c mztools.c &&
  emar rcs "$PREFIX/lib/libminizip.a" ioapi.o unzip.o zip.o mztools.o &&
  cp ioapi.h unzip.h zip.h mztools.h crypt.h "$PREFIX/include/minizip/") >>"$log" 2>&1
cat >"$PREFIX/lib/pkgconfig/minizip.pc" <<PC
prefix=$PREFIX
Name: minizip
Description: zip archives on zlib
Version: 1.2.13
Requires: zlib
Libs: -L\${prefix}/lib -lminizip
Cflags: -I\${prefix}/include/minizip
PC

unpack libpng1.6 >/dev/null; cmake_lib "$WORK/libpng1.6" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
unpack libjpeg-turbo >/dev/null; cmake_lib "$WORK/libjpeg-turbo" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
# FreeType on the zlib above: its own copy would clash with it at link time.
unpack freetype >/dev/null; cmake_lib "$WORK/freetype" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON
unpack libogg >/dev/null; cmake_lib "$WORK/libogg" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
unpack libvorbis >/dev/null; cmake_lib "$WORK/libvorbis" -DBUILD_TESTING=OFF
# Linked statically, vorbisfile must bring vorbis and ogg along.
sed -i 's/^Requires.private:/Requires:/' "$PREFIX"/lib/pkgconfig/vorbis*.pc
unpack libsdl2 >/dev/null; cmake_lib "$WORK/libsdl2" -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_THREADS=OFF -DSDL_TEST=OFF
unpack libsdl2-image >/dev/null; cmake_lib "$WORK/libsdl2-image" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=OFF \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
unpack libsdl2-ttf >/dev/null; cmake_lib "$WORK/libsdl2-ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
unpack libzip >/dev/null; cmake_lib "$WORK/libzip" -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF \
  -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
  -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF

# The JSON library is headers only: the same headers as the desktop's, under a small package file.
mkdir -p "$PREFIX/include" "$PREFIX/lib/cmake/nlohmann_json"
cp -r /usr/include/nlohmann "$PREFIX/include/"
json_version=$(dpkg-query -W -f='${Version}' nlohmann-json3-dev | sed 's/-.*//')
cat >"$PREFIX/lib/cmake/nlohmann_json/nlohmann_jsonConfig.cmake" <<CM
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "$PREFIX/include")
endif()
CM
cat >"$PREFIX/lib/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake" <<CM
set(PACKAGE_VERSION "$json_version")
if(PACKAGE_FIND_VERSION VERSION_GREATER PACKAGE_VERSION)
  set(PACKAGE_VERSION_COMPATIBLE FALSE)
else()
  set(PACKAGE_VERSION_COMPATIBLE TRUE)
endif()
CM

printf '%s\n' "${versions[@]}" >"$PREFIX/.complete"
rm -rf "$WORK"
echo "$PREFIX"
