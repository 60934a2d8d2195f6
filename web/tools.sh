#!/usr/bin/env bash
# Installs the Debian packages the browser build and its tests need, only those missing, and
# the source entry that `apt-get source` needs to fetch the libraries' sources.
set -euo pipefail

PACKAGES=(emscripten chromium nodejs dpkg-dev cmake make pkg-config python3 gzip nlohmann-json3-dev)
command -v npm >/dev/null 2>&1 || PACKAGES+=(npm)

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  SUDO=(false)
fi

# The sources come from the archive the binaries already come from: same URIs, suites and key.
sources_list_ready() {
  grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/
}
updated=0
if ! sources_list_ready; then
  echo "web: adding a deb-src entry for the configured Debian archive"
  src=/etc/apt/sources.list.d/debian.sources
  if [ -f "$src" ]; then
    sed -n '/^Types:/{s/^Types:.*/Types: deb-src/};p' "$src" | "${SUDO[@]}" tee /etc/apt/sources.list.d/tessera-web-src.sources >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*debian.*\)$/deb-src \1/p' /etc/apt/sources.list | "${SUDO[@]}" tee /etc/apt/sources.list.d/tessera-web-src.list >/dev/null
  fi
  "${SUDO[@]}" apt-get update -qq
  updated=1
fi

missing=()
for p in "${PACKAGES[@]}"; do
  # nodejs from another archive counts when its node is there.
  if [ "$p" = nodejs ] && command -v node >/dev/null 2>&1; then continue; fi
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "web: installing missing packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
[ "$updated" -eq 1 ] || "${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
