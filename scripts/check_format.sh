#!/usr/bin/env bash
# Fails when a C++ file of ours differs from what the committed .clang-format
# makes of it, and names the places.
set -euo pipefail
cd "$(dirname "$0")/.."
find src tests bench tools fuzz -path bench/build -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) \
    -print0 | sort -z | xargs -0 -r clang-format --dry-run -Werror
