#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed game headless:
# it must read the installed resources, keep the player's files in the XDG data folder,
# and the whole install must stay small.
#   run_installed.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "$*" >&2; exit 1; }
id=org.tessera_game.Tessera
for f in bin/tessera share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/48x48/apps/$id.png share/icons/hicolor/256x256/apps/$id.png \
         share/tessera/themes.json share/doc/tessera/copyright; do
  [ -e "$prefix/$f" ] || fail "the install lacks $f"
done
[ ! -e "$prefix/bin/tessera-designer" ] || fail "the designers' tool must not be installed"
grep -q '^Exec=tessera$' "$prefix/share/applications/$id.desktop" || fail "the menu entry starts something else"
grep -q "^Icon=$id$" "$prefix/share/applications/$id.desktop" || fail "the menu entry shows another icon"
# The validators the desktop's software centres apply (Debian's desktop-file-utils, appstream).
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "the menu entry does not validate"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "the metainfo does not validate"
fi
bytes=$(du -sb "$prefix" | cut -f1)
echo "installed size: $bytes bytes"
[ "$bytes" -le $((15 * 1024 * 1024)) ] || fail "the install takes $bytes bytes, more than 15 MB"

"$prefix/bin/tessera" --version | grep -Eq '^tessera [0-9]+\.[0-9]+\.[0-9]+$' || fail "--version prints no version"

# No --data-dir: the player's files go to $XDG_DATA_HOME/tessera, settings beside the log.
export XDG_DATA_HOME="$tmp/xdg" HOME="$tmp/home"
mkdir -p "$HOME"
printf 'wait 1\nscreenshot shot.png\nquit\n' > "$tmp/run.txt"
# Started from elsewhere, so nothing is found relative to the working folder.
(cd "$tmp" && "$prefix/bin/tessera" --headless --script "$tmp/run.txt" --screenshot-dir "$tmp")
[ -s "$tmp/shot.png" ] || fail "the installed game wrote no screenshot"
log="$XDG_DATA_HOME/tessera/log.txt"
[ -f "$log" ] || fail "no log in \$XDG_DATA_HOME/tessera"
grep -q "resources from $prefix/share/tessera" "$log" || fail "the installed game did not read its installed resources"
if grep -E 'Missing picture|Missing font|missing resource' "$log"; then fail "the installed game misses resources"; fi
[ -z "$(ls -A "$HOME")" ] || fail "files were written outside the data folder: $(ls -A "$HOME")"

# Without XDG_DATA_HOME: ~/.local/share/tessera.
unset XDG_DATA_HOME
(cd "$tmp" && "$prefix/bin/tessera" --headless)
[ -f "$HOME/.local/share/tessera/log.txt" ] || fail "no log in ~/.local/share/tessera"
echo "installed game ok"
