#!/usr/bin/env bash
# Runs clang-tidy with the committed .clang-tidy over every .cpp file of src/,
# in parallel, and fails on any finding. The compile commands come from a
# configure-only tree in build-tidy/: nothing is built.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-tidy"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
    -DVELKAN_BENCH=OFF >/dev/null
# GCC stores the core's literals as code page 932, a charset clang does not
# know; clang keeps them UTF-8, which no check looks at.
mkdir -p "$build/tidy"
sed 's/ -fexec-charset=CP932//' "$build/compile_commands.json" >"$build/tidy/compile_commands.json"

# Only the findings are shown, without colours, so that a log reads plainly.
run-clang-tidy -p "$build/tidy" -j "${VELKAN_JOBS:-$(nproc)}" -quiet "^$root/src/.*\.cpp\$" 2>&1 |
    sed 's/\x1b\[[0-9;]*m//g' | { grep -vE '^(clang-tidy|[0-9]+ warnings? generated\.)' || true; }
