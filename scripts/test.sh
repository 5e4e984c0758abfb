#!/usr/bin/env bash
# Checks the formatting, builds everything with warnings as errors and runs
# every test through CTest: the normal build (core, window and interop tests),
# then the core tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
# then a short run of each fuzz target. Exits non-zero when anything fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# GC_JOBS limits the parallel jobs (default: every processor).
jobs="${GC_JOBS:-$(nproc)}"
"$root/scripts/install-deps.sh"

echo "== formatting"
"$root/scripts/check-format.sh"

echo "== build and test"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGC_WERROR=ON >/dev/null
cmake --build "$root/build" -j "$jobs"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

echo "== core tests under AddressSanitizer and UBSan, fuzz targets"
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER=clang++ -DGC_CORE_ONLY=ON -DGC_SANITIZE=ON -DGC_FUZZ=ON -DGC_WERROR=ON \
  >/dev/null
cmake --build "$root/build-asan" -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"
