#!/usr/bin/env bash
# Cross-builds the core, the headless host, the tools and the test suite for
# another processor with Debian's cross compiler and that architecture's
# libraries, and runs the suite under qemu-user. Installs what it needs
# (as scripts/setup.sh does). The desktop host is left out: its libraries are
# not installed for the other architecture.
#   scripts/cross-test.sh aarch64
# VELKAN_JOBS sets the build's job count (default: nproc).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/debian_packages.sh
target="${1:-}"

case "$target" in
  aarch64) debian_arch=arm64 ;;
  *)
    echo "cross-test: no target ${target:-given} (aarch64)" >&2
    exit 2
    ;;
esac
triple="$target-linux-gnu"

# The build's own tools run here; the libraries are the target's.
packages=(cmake make pkg-config "g++-$triple" qemu-user nlohmann-json3-dev libcli11-dev
  fonts-ipafont-gothic fonts-ipafont-mincho)
for library in libc6-dev libstdc++6 libjpeg62-turbo-dev libfreetype-dev libfontconfig-dev libpng-dev \
  zlib1g-dev libgtest-dev libgmock-dev; do
  packages+=("$library:$debian_arch")
done

install_missing cross-test "$debian_arch" "${packages[@]}"

build="build-$target"
# Only the target's libraries: the build machine's Qt, SDL and FFmpeg must
# not be taken for the target's.
export PKG_CONFIG_LIBDIR="/usr/lib/$triple/pkgconfig:/usr/share/pkgconfig"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELKAN_BENCH=OFF \
    -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR="$target" \
    -DCMAKE_CXX_COMPILER="$triple-g++" -DCMAKE_LIBRARY_ARCHITECTURE="$triple" \
    -DCMAKE_FIND_ROOT_PATH_MODE_PROGRAM=NEVER -DCMAKE_CROSSCOMPILING_EMULATOR=qemu-$target \
    ${VELKAN_CMAKE_FLAGS:-}
fi
cmake --build "$build" -j "${VELKAN_JOBS:-$(nproc)}" 2>&1 |
  { grep --line-buffered -vE '^\[ *[0-9]+%\] Built target ' || true; }

# The tests start the program and the tools themselves: without a binfmt
# handler the system cannot run the target's binaries, so each is started
# through qemu by a small script under its name.
for program in "$build"/src/velkan "$build"/tools/velkan-*; do
  # A second run finds the first run's binaries under their new names.
  [ -f "$program" ] && [[ "$program" != *".$target" ]] || continue
  if ! head -c 2 "$program" | grep -q '#!'; then
    mv "$program" "$program.$target"
    printf '#!/bin/sh\nexec qemu-%s "%s" "$@"\n' "$target" "$(realpath "$program.$target")" \
      >"$program"
    chmod +x "$program"
  fi
done

cd "$build"
# An installed copy of a wrapper still starts the build's binary, which finds
# the source tree's demo, not the installed one: that test has no meaning here.
ctest --output-on-failure -j "${VELKAN_JOBS:-$(nproc)}" -E '^installed_velkan_plays_its_demo$'
