#!/usr/bin/env bash
# A long fuzzing campaign: each fuzz target (all of them, or those named) runs
# for SECONDS on every core, over a corpus kept between runs in
# fuzz-corpus/TARGET at the top of the source tree (seeded from the fixtures);
# crashes, timeouts and out-of-memory inputs go to fuzz-corpus/TARGET-findings
# and the campaign goes on. Builds the sanitizer and fuzz build first.
#
# Usage: fuzz/campaign.sh SECONDS [TARGET...]
#   BUILD_DIR  the build folder (default build-asan, as scripts/test.sh makes it)
#   JOBS       parallel fuzzing processes (default: every core)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]]; then
  echo "usage: $0 SECONDS [TARGET...]" >&2
  exit 2
fi
seconds="$1"
shift
build="${BUILD_DIR:-$root/build-asan}"
jobs="${JOBS:-$(nproc)}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DGC_CORE_ONLY=ON -DGC_SANITIZE=ON -DGC_FUZZ=ON >/dev/null
cmake --build "$build" -j "$jobs"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(find "$build/fuzz" -maxdepth 1 -type f -executable -name 'fuzz_*' \
    -printf '%f\n' | sort)
fi

status=0
for target in "${targets[@]}"; do
  corpus="$root/fuzz-corpus/$target"
  findings="$root/fuzz-corpus/$target-findings"
  mkdir -p "$corpus" "$findings"
  for dir in "$root/tests/fixtures" "$build/exe_fixtures"; do
    [ -d "$dir" ] || continue
    find "$dir" -maxdepth 1 -type f \( -name '*.ico' -o -name '*.cur' -o -name '*.exe' \) \
      -exec cp -n {} "$corpus/" \;
  done
  echo "== $target: $seconds s on $jobs processes, corpus $corpus"
  "$build/fuzz/$target" -fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -max_total_time="$seconds" -max_len=65536 -timeout=1 -malloc_limit_mb=64 \
    -rss_limit_mb=2048 -artifact_prefix="$findings/" "$corpus" || status=1
  if [ -n "$(ls -A "$findings")" ]; then
    echo "== $target: findings in $findings"
    status=1
  fi
done
exit "$status"
