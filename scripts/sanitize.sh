#!/usr/bin/env bash
# Builds the test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ (no benchmarks) and runs it. Run scripts/setup.sh first
# on a fresh machine.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELKAN_SANITIZE=ON \
    -DVELKAN_BENCH=OFF ${VELKAN_CMAKE_FLAGS:-}
# Everything the suite runs: the tests, the device tests, the program and its tools.
cmake --build "$root/build-asan" -j "${VELKAN_JOBS:-$(nproc)}"
cd "$root/build-asan"
ctest --output-on-failure -j "${VELKAN_JOBS:-$(nproc)}"
