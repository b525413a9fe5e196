#!/usr/bin/env bash
# Installs what velkan needs from Debian's packages (when something is
# missing) and builds it into build/. Safe to run again at any time.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake g++ make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev
  libjpeg62-turbo-dev libfreetype-dev libfontconfig-dev libpng-dev
  qt6-base-dev libsdl2-dev libsdl2-mixer-dev libfluidsynth-dev libasound2-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev
  libcli11-dev nlohmann-json3-dev
  clang libclang-rt-14-dev clang-format clang-tidy
  time xvfb xauth
  fonts-ipafont-gothic fonts-ipafont-mincho fluid-soundfont-gm
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" != 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "setup: velkan needs packages that are not installed; as root, run:" >&2
      echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
      exit 1
    fi
    sudo=sudo
  fi
  echo "setup: installing ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

# Configured once; the build configures itself again when a CMake file
# changes. A build with nothing to do says nothing.
if [ ! -f build/CMakeCache.txt ] || [ -n "${VELKAN_CMAKE_FLAGS:-}" ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo ${VELKAN_CMAKE_FLAGS:-}
fi
cmake --build build -j "$(nproc)" 2>&1 | { grep --line-buffered -vE '^\[ *[0-9]+%\] Built target ' || true; }
