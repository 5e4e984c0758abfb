#!/usr/bin/env bash
# A long fuzzing campaign: each fuzz target (all of them, or those named) runs
# for SECONDS with JOBS processes over a working corpus in fuzz-corpus/TARGET
# (ignored by git), seeded from the fixtures, the executables the build makes,
# the target's kept corpus and SEEDS. After each run the working corpus is
# minimised into the kept corpus, fuzz/corpus/TARGET (at most 2 MB: the
# largest files go first when it is more), and the run's executions are added
# to the running totals in fuzz/corpus/TOTALS, which carry the work of earlier
# campaigns over. With UNTIL, a target runs again until its total reaches
# that many executions. Crashes, timeouts and out-of-memory inputs go to
# fuzz-corpus/TARGET-findings and are counted; the campaign goes on.
# Builds the sanitizer and fuzz build first.
#
# Usage: fuzz/campaign.sh SECONDS [TARGET...]
#   BUILD_DIR  the build folder (default build-asan, as scripts/test.sh makes it)
#   JOBS       parallel fuzzing processes (default: every core)
#   UNTIL      executions a target's running total must reach (default: one run)
#   SEEDS      more seed folders, separated by colons (icons of the system's
#              themes, fuzz/make_hostile.py's files, ...)
#   TIMEOUT    seconds an input may take before it is a finding (default 2: a
#              shared, loaded machine runs the sanitizer build several times
#              slower than the 1 s the short runs allow)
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
until_execs="${UNTIL:-0}"
timeout="${TIMEOUT:-2}"
kept_root="$root/fuzz/corpus"
totals="$kept_root/TOTALS"
max_kept=$((2 * 1024 * 1024))

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DGC_CORE_ONLY=ON -DGC_SANITIZE=ON -DGC_FUZZ=ON >/dev/null
cmake --build "$build" -j "$jobs"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(find "$build/fuzz" -maxdepth 1 -type f -executable -name 'fuzz_*' \
    -printf '%f\n' | sort)
fi

mkdir -p "$kept_root"
[ -f "$totals" ] || printf '# target\texecutions\tcoverage\tfeatures\tfiles\tfindings\n' >"$totals"

# The running total of a target: "executions coverage features files findings".
total_of() {
  awk -v t="$1" '$1 == t { print $2, $3, $4, $5, $6; found = 1 } END { if (!found) print 0, 0, 0, 0, 0 }' \
    "$totals"
}

set_total() {
  local target="$1" line="$2"
  grep -v -P "^\Q$target\E\t" "$totals" >"$totals.new" || true
  printf '%s\t%s\n' "$target" "$line" | tr ' ' '\t' >>"$totals.new"
  { head -n1 "$totals.new"; tail -n +2 "$totals.new" | sort; } >"$totals"
  rm -f "$totals.new"
}

status=0
for target in "${targets[@]}"; do
  work="$root/fuzz-corpus/$target"
  findings="$root/fuzz-corpus/$target-findings"
  kept="$kept_root/$target"
  mkdir -p "$work" "$findings" "$kept"
  seeds="$root/tests/fixtures:$build/exe_fixtures:$kept:${SEEDS:-}"
  IFS=: read -r -a seed_dirs <<<"$seeds"
  for dir in "${seed_dirs[@]}"; do
    [ -n "$dir" ] && [ -d "$dir" ] || continue
    find "$dir" -maxdepth 1 -type f -size -1025k -exec cp -n {} "$work/" \;
  done
  while :; do
    read -r done_execs _ _ _ done_findings < <(total_of "$target")
    if [ "$until_execs" -gt 0 ] && [ "$done_execs" -ge "$until_execs" ]; then break; fi
    echo "== $target: $seconds s on $jobs processes ($done_execs executions so far)"
    log="$root/fuzz-corpus/$target.log"
    "$build/fuzz/$target" -fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
      -max_total_time="$seconds" -max_len=1048576 -timeout="$timeout" -malloc_limit_mb=64 \
      -rss_limit_mb=2048 -artifact_prefix="$findings/" "$work" >"$log" 2>&1 || true
    # The fork mode's last report: "#EXECS: cov: N ft: N corp: N ... oom/timeout/crash: a/b/c".
    last="$(grep -E '^#[0-9]+: cov:' "$log" | tail -n1)"
    execs="$(sed -E 's/^#([0-9]+):.*/\1/' <<<"$last")"
    cov="$(sed -E 's/.* cov: ([0-9]+).*/\1/' <<<"$last")"
    ft="$(sed -E 's/.* ft: ([0-9]+).*/\1/' <<<"$last")"
    found="$(find "$findings" -type f | wc -l)"

    # Minimised into the kept corpus (left as it was when the merge fails).
    fresh="$(mktemp -d)"
    if "$build/fuzz/$target" -merge=1 -max_len=1048576 -timeout="$timeout" \
      -malloc_limit_mb=64 -rss_limit_mb=2048 "$fresh" "$kept" "$work" >"$log.merge" 2>&1 &&
      [ -n "$(ls -A "$fresh")" ]; then
      while [ "$(du -sb "$fresh" | cut -f1)" -gt "$max_kept" ]; do
        rm -f "$(find "$fresh" -type f -printf '%s %p\n' | sort -n | tail -n1 | cut -d' ' -f2-)"
      done
      rm -rf "$kept"
      mv "$fresh" "$kept"
      chmod 755 "$kept"
    else
      echo "== $target: the merge failed (see $log.merge); the kept corpus stays"
      rm -rf "$fresh"
    fi
    files="$(find "$kept" -type f | wc -l)"
    set_total "$target" "$((done_execs + ${execs:-0})) ${cov:-0} ${ft:-0} $files $found"
    echo "== $target: $execs executions, cov $cov, ft $ft, $files files kept, $found findings"
    [ "$found" -eq 0 ] || status=1
    [ "$until_execs" -gt 0 ] || break
  done
done
exit "$status"
