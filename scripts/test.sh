#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite (the player, the tests and
# the benchmarks, in build/).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" tests
cd "$root/build"
ctest --output-on-failure -j "$(nproc)"
