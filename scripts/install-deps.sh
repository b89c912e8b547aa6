#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing the game need.
# Idempotent: only packages that are missing are installed, so a second run is quick.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git clang
  libsdl2-dev libx11-dev libepoxy-dev libegl-dev libgl-dev libgl1-mesa-dri libegl-mesa0 libgles-dev
  libpng-dev libfreetype-dev fonts-dejavu-core
  libopenal-dev libopenal1 libvorbis-dev libogg-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth
  python3 universal-ctags
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
