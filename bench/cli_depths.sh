#!/usr/bin/env bash
# One glyphcrafter-cli convert process at 8 bits against one at 24 bits, taken
# in turn; prints both medians and their ratio. Goal: the 8-bit process within
# 1.5 times the 24-bit one (nothing is rebuilt per process for 8 bits).
#   bench/cli_depths.sh [build-dir] [runs]
# The outputs go to a fresh folder under GC_BENCH_DIR (default: the current folder).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
runs="${2:-100}"
cli="$build/src/cli/glyphcrafter-cli"
[[ -x "$cli" ]] || { echo "missing $cli (build first)" >&2; exit 1; }
work="$(mktemp -d "${GC_BENCH_DIR:-.}/gc_cli_depths_XXXXXX")"
trap 'rm -rf "$work"' EXIT
input="$root/tests/fixtures/std24.ico"

source "$root/bench/median.sh"

# Microseconds one process takes.
run() {
  local start end
  start=$(date +%s%N)
  "$cli" convert "$input" "$work/out.ico" --depth "$1" >/dev/null
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}

run 8 >/dev/null
run 24 >/dev/null
eight=()
full=()
for ((i = 0; i < runs; i++)); do
  eight+=("$(run 8)")
  full+=("$(run 24)")
done
m8="$(printf '%s\n' "${eight[@]}" | median)"
m24="$(printf '%s\n' "${full[@]}" | median)"
echo "convert --depth 8:  median ${m8} us over $runs runs"
echo "convert --depth 24: median ${m24} us over $runs runs"
awk -v a="$m8" -v b="$m24" 'BEGIN {printf "ratio 8 / 24 bits: %.2f (goal: at most 1.5)\n", a / b}'
