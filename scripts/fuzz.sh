#!/usr/bin/env bash
# Installs clang and its fuzzer when missing, builds the fuzz targets with
# clang into build-fuzz/ and runs each for a while over its seeds:
# scripts/fuzz.sh [SECONDS [TARGET...]] (default 10 seconds, every target). Inputs the fuzzer finds go to a scratch corpus, so
# the committed seeds stay as written; a crash leaves its input in
# build-fuzz/findings/ and fails the run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-10}"
shift || true
jobs="${VELKAN_JOBS:-$(nproc)}"

"$root/scripts/setup.sh" fuzz

CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELKAN_FUZZ=ON -DVELKAN_TESTS=OFF -DVELKAN_BENCH=OFF ${VELKAN_CMAKE_FLAGS:-} >/dev/null
cmake --build "$root/build-fuzz" -j "$jobs" --target velkan_fuzz_targets

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for seeds in "$root"/fuzz/seeds/*/; do targets+=("$(basename "$seeds")"); done
fi

# fontconfig keeps a little memory for the life of the process.
export LSAN_OPTIONS="suppressions=$root/tests/lsan_suppressions.txt"
findings="$root/build-fuzz/findings"
mkdir -p "$findings"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failed=()
for target in "${targets[@]}"; do
  mkdir -p "$scratch/$target"
  log="$scratch/$target.log"
  if "$root/build-fuzz/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -artifact_prefix="$findings/$target-" -print_final_stats=1 \
      "$scratch/$target" "$root/fuzz/seeds/$target" >"$log" 2>&1; then
    summary="$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1)"
    echo "fuzz: $target: ${summary:-done}"
  else
    tail -40 "$log"
    echo "fuzz: $target FAILED (input in $findings)"
    failed+=("$target")
  fi
done
[ ${#failed[@]} -eq 0 ]
