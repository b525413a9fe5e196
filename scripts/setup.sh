#!/usr/bin/env bash
# Installs what a kit of velkan needs from Debian's packages (when something
# is missing) and builds it into build/. Safe to run again at any time.
#   scripts/setup.sh [player|tests|fuzz]
# player: velkan, velkan-window and the tools, nothing of the tests;
# tests (the default): the player and the test suite, benchmarks, style
# checks; fuzz: the player's libraries and clang's fuzzer, built by
# scripts/fuzz.sh itself.
set -euo pipefail
cd "$(dirname "$0")/.."
kit="${1:-tests}"
. scripts/debian_packages.sh

# The names hold in Debian 12 and 13 alike.
player_packages=(
  cmake g++ make pkg-config file dpkg-dev
  libjpeg62-turbo-dev libfreetype-dev libfontconfig-dev libpng-dev
  qt6-base-dev qt6-qpa-plugins libqt6svg6 libsdl2-dev libsdl2-mixer-dev libfluidsynth-dev libasound2-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev
  libcli11-dev nlohmann-json3-dev qt6-speech-dev qt6-speech-speechd-plugin
  fonts-ipafont-gothic fonts-ipafont-mincho fluid-soundfont-gm
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev
  clang-format clang-tidy time xvfb xauth qt6-speech-flite-plugin
)
# The fuzzer's runtime of the release's own clang.
fuzz_packages=(clang libclang-rt-dev)

case "$kit" in
  player) packages=("${player_packages[@]}") ;;
  tests) packages=("${player_packages[@]}" "${test_packages[@]}") ;;
  fuzz) packages=("${player_packages[@]}" "${fuzz_packages[@]}") ;;
  *)
    echo "setup: no kit $kit (player, tests or fuzz)" >&2
    exit 2
    ;;
esac

install_missing setup "" "${packages[@]}"
[ "$kit" != fuzz ] || exit 0

# Configured once (the player's build without the tests, until the tests are
# asked for); the build configures itself again when a CMake file changes. A
# build with nothing to do says nothing.
flags=(${VELKAN_CMAKE_FLAGS:-})
if [ ! -f build/CMakeCache.txt ]; then
  [ "$kit" = tests ] || flags+=(-DVELKAN_TESTS=OFF -DVELKAN_BENCH=OFF)
elif [ "$kit" = tests ] && ! grep -q '^VELKAN_TESTS:BOOL=ON$' build/CMakeCache.txt; then
  flags+=(-DVELKAN_TESTS=ON -DVELKAN_BENCH=ON)
fi
if [ ! -f build/CMakeCache.txt ] || [ ${#flags[@]} -gt 0 ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo ${flags[@]+"${flags[@]}"}
fi
targets=()
[ "$kit" = tests ] || targets=(--target player)
cmake --build build -j "${VELKAN_JOBS:-$(nproc)}" ${targets[@]+"${targets[@]}"} 2>&1 |
  { grep --line-buffered -vE '^\[ *[0-9]+%\] Built target ' || true; }
