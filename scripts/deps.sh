#!/usr/bin/env bash
# Installs every Debian package the build, the game, the server and the tests need.
# Prints what it installs; does nothing when everything is there.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-mixer-dev libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libbox2d-dev libcurl4-openssl-dev nlohmann-json3-dev libpugixml-dev
  libfreetype-dev libstb-dev librsvg2-dev libcairo2-dev fonts-nanum
  libcpp-httplib-dev libsqlite3-dev libpq-dev postgresql haproxy libgtest-dev libgmock-dev googletest libbenchmark-dev
  xdg-utils libjpeg-dev clang libclang-rt-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
