#!/usr/bin/env bash
# The Debian package, end to end: cpack makes tessera_VERSION_ARCH.deb from a release build;
# its menu entry and metainfo pass their validators; it holds the game and no designers' tools,
# depends on the libraries the binary links; apt-get installs it, the installed game prints its
# version and plays a headless script on the installed resources, and apt-get removes it
# without a trace. Installing needs root: as another user the package is only built and checked.
#   tests/package/check_deb.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
fail() { echo "check_deb.sh: $*" >&2; exit 1; }
grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt" || fail "$build is not a release build"
tmp=$(mktemp -d)
installed=0
cleanup() {
  if [ "$installed" -eq 1 ]; then apt-get remove -y -qq tessera >/dev/null 2>&1 || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT

cmake --build "$build" --parallel "$(nproc)" --target tessera tessera-icons >/dev/null
rm -f "$build"/tessera_*.deb
(cd "$build" && cpack -G DEB >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log" >&2; fail "cpack failed"; }
debs=("$build"/tessera_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single tessera_*.deb"
deb=${debs[0]}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "tessera_${version}_${arch}.deb" ] || fail "the package is named $(basename "$deb")"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

# What is inside, and what it asks for.
dpkg-deb -x "$deb" "$tmp/root"
id=org.tessera_game.Tessera
for f in usr/bin/tessera usr/share/tessera/themes.json usr/share/applications/$id.desktop \
         usr/share/metainfo/$id.metainfo.xml usr/share/icons/hicolor/256x256/apps/$id.png \
         usr/share/doc/tessera/copyright; do
  [ -e "$tmp/root/$f" ] || fail "the package lacks /$f"
done
if find "$tmp/root" -name 'tessera-designer*' -o -name 'tessera-lab*' | grep -q .; then
  fail "the package holds designers' tools"
fi
grep -q "Noto Emoji" "$tmp/root/usr/share/doc/tessera/copyright" || fail "the copyright file lacks the credits"
depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libc6 libstdc++6; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib"
done
desktop-file-validate "$tmp/root/usr/share/applications/$id.desktop" || fail "the menu entry does not validate"
appstreamcli validate --no-net "$tmp/root/usr/share/metainfo/$id.metainfo.xml" || fail "the metainfo does not validate"

if [ "$(id -u)" -ne 0 ]; then
  echo "check_deb.sh: package built and checked; installing it needs root, skipped"
  exit 0
fi
if dpkg-query -W -f='${Status}' tessera 2>/dev/null | grep -q "install ok installed"; then
  fail "a tessera package is installed already; remove it first"
fi
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq -o DPkg::Lock::Timeout=300 "$deb" >"$tmp/apt.log" 2>&1 ||
  { cat "$tmp/apt.log" >&2; fail "apt-get install failed"; }
installed=1
[ "$(command -v tessera)" = /usr/bin/tessera ] || fail "tessera is not /usr/bin/tessera once installed"
tessera --version | grep -qx "tessera $version" || fail "the installed game's --version is not tessera $version"

export XDG_DATA_HOME="$tmp/xdg" HOME="$tmp/home" SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
mkdir -p "$HOME"
printf 'wait 1\nscreenshot shot.png\nquit\n' >"$tmp/run.txt"
(cd "$tmp" && tessera --headless --script "$tmp/run.txt" --screenshot-dir "$tmp") || fail "the installed game failed its script"
[ -s "$tmp/shot.png" ] || fail "the installed game wrote no screenshot"
grep -q "resources from /usr/share/tessera" "$XDG_DATA_HOME/tessera/log.txt" ||
  fail "the installed game did not read /usr/share/tessera"

apt-get remove -y -qq -o DPkg::Lock::Timeout=300 tessera >"$tmp/apt.log" 2>&1 ||
  { cat "$tmp/apt.log" >&2; fail "apt-get remove failed"; }
installed=0
for f in /usr/bin/tessera /usr/share/tessera /usr/share/applications/$id.desktop /usr/share/metainfo/$id.metainfo.xml; do
  [ ! -e "$f" ] || fail "$f is left after apt-get remove"
done
echo "check_deb.sh: built, validated, installed, played and removed $(basename "$deb")"
