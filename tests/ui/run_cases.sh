#!/usr/bin/env bash
# Runs every case of a QtTest program but the ones named after --except (they
# have CTest entries of their own, so that their skips show).
#   run_cases.sh PROGRAM --except CASE...
set -euo pipefail
program="$1"
shift
[ "${1:-}" = "--except" ] && shift
mapfile -t cases < <("$program" -functions | sed -n 's/^\([A-Za-z_][A-Za-z0-9_]*\)()$/\1/p')
run=()
for case in "${cases[@]}"; do
  keep=1
  for excluded in "$@"; do [ "$case" = "$excluded" ] && keep=0; done
  [ "$keep" = 1 ] && run+=("$case")
done
[ "${#run[@]}" -gt 0 ] || exit 0
exec "$program" "${run[@]}"
