#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need,
# only when some are missing (a second run is quick). "deps.sh package" adds
# what building, checking and trying out the Debian package needs.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkgconf
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev qt6-translations-l10n
  fonts-klee fonts-morisawa-bizud-gothic fonts-morisawa-bizud-mincho fonts-noto-cjk
  xvfb xauth libxcb1-dev
  kanjidic edict
  python3-kanjidraw
  poppler-utils
)
if [ "${1:-}" = package ]; then
  packages+=(dpkg-dev file lintian desktop-file-utils appstream x11-utils)
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
    || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
