#!/usr/bin/env bash
# Runs one fuzz target for a while over a fresh copy of the seed files.
# Usage: run_fuzz.sh FUZZER SEED_DIRS WORK_DIR SECONDS (SEED_DIRS separated by colons)
# Fails when the fuzzer finds anything (it then leaves the input in WORK_DIR).
set -euo pipefail
fuzzer="$1" seeds="$2" work="$3" seconds="$4"
rm -rf "$work/corpus"
mkdir -p "$work/corpus" "$work/findings"
IFS=: read -r -a seed_dirs <<<"$seeds"
for dir in "${seed_dirs[@]}"; do
  [ -d "$dir" ] || continue
  # A target's own seed folder (fuzz/corpus/TARGET) is copied whole: its
  # files need not carry an extension (X cursor files have none).
  if [ "$(basename "$(dirname "$dir")")" = corpus ]; then
    find "$dir" -maxdepth 1 -type f -exec cp {} "$work/corpus/" \;
    continue
  fi
  find "$dir" -maxdepth 1 -type f \( -name '*.ico' -o -name '*.cur' -o -name '*.ani' -o -name '*.exe' \) \
    -exec cp {} "$work/corpus/" \;
done
# Any input slower than a second or allocating 64 MB at once is a finding:
# the readers' goals are far below both.
exec "$fuzzer" -max_total_time="$seconds" -max_len=1048576 -timeout=1 -malloc_limit_mb=64 \
  -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$work/findings/" "$work/corpus"
