#!/usr/bin/env bash
# Installs what velkan needs from Debian's packages (when something is
# missing) and builds it into build/. Safe to run again at any time.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake g++ make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev
  libjpeg62-turbo-dev libfreetype-dev libfontconfig-dev libpng-dev
  qt6-base-dev libsdl2-dev libsdl2-mixer-dev libfluidsynth-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev
  libcli11-dev nlohmann-json3-dev
  clang libclang-rt-14-dev
  time xvfb xauth
  fonts-ipafont-gothic fluid-soundfont-gm
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" = 0 ] || sudo=sudo
  echo "setup: installing ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo ${VELKAN_CMAKE_FLAGS:-}
cmake --build build -j "$(nproc)"
