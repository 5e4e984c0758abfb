#!/usr/bin/env bash
# Runs one fuzz target for a while over a fresh copy of the seed files.
# Usage: run_fuzz.sh FUZZER SEED_DIR WORK_DIR SECONDS
# Fails when the fuzzer finds anything (it then leaves the input in WORK_DIR).
set -euo pipefail
fuzzer="$1" seeds="$2" work="$3" seconds="$4"
rm -rf "$work/corpus"
mkdir -p "$work/corpus" "$work/findings"
find "$seeds" -maxdepth 1 -type f \( -name '*.ico' -o -name '*.cur' \) -exec cp {} "$work/corpus/" \;
exec "$fuzzer" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=1024 \
  -print_final_stats=1 -artifact_prefix="$work/findings/" "$work/corpus"
