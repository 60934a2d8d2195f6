#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
#   scripts/ensure_deps.sh              the build's own list below
#   scripts/ensure_deps.sh PACKAGE...   these packages instead
# Before apt-get runs it says that it installs Debian packages as root, and which. Another
# install holding the package manager (a fresh machine often runs one at boot) is waited for,
# up to TESSERA_APT_LOCK_WAIT seconds (default 600); a failed install prints the command to
# run by hand.
set -euo pipefail

PACKAGES=(
  cmake g++ make pkg-config
  libminizip-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libvorbis-dev libjpeg62-turbo-dev
  unzip zip
  clang-14 libclang-rt-14-dev
  clang-format
  dpkg-dev appstream desktop-file-utils
  libfontconfig-dev fonttools fonts-noto-core fonts-noto-cjk fonts-noto-color-emoji
)
[ $# -gt 0 ] && PACKAGES=("$@")

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

wait_seconds=${TESSERA_APT_LOCK_WAIT:-600}
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "ensure_deps.sh: these Debian packages are missing: ${missing[*]}" >&2
  echo "ensure_deps.sh: installing them needs root, and sudo is not here. As root, run:" >&2
  echo "    apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
  exit 1
fi

sudo_word=${SUDO:+sudo }
by_hand="${sudo_word}apt-get update && ${sudo_word}apt-get install --no-install-recommends ${missing[*]}"
echo "ensure_deps.sh: installing Debian packages as root${SUDO:+ (through sudo)} with apt-get: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
failed() {
  echo "ensure_deps.sh: $1 failed. Install the packages by hand, then run this again:" >&2
  echo "    $by_hand" >&2
  exit 1
}

# apt-get waits for the lock of dpkg by itself, but not for the one of its package lists:
# while another update holds that, ask again every few seconds.
deadline=$((SECONDS + wait_seconds))
log=$(mktemp)
trap 'rm -f "$log"' EXIT
until "${SUDO[@]}" apt-get update -qq -o DPkg::Lock::Timeout="$wait_seconds" >"$log" 2>&1; do
  if grep -q "Could not get lock" "$log" && [ $SECONDS -lt $deadline ]; then
    [ -n "${announced:-}" ] || echo "ensure_deps.sh: another install holds the package lists; waiting for it"
    announced=1
    sleep 3
    continue
  fi
  cat "$log" >&2
  failed "apt-get update"
done
left=$((deadline - SECONDS))
[ $left -gt 0 ] || left=1
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout="$left" "${missing[@]}" ||
  failed "apt-get install"
