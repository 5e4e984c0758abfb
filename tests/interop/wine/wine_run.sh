#!/usr/bin/env bash
# Runs a Windows probe program in the shared wine prefix and passes on its
# output and exit status; exit 77 (skipped) when wine or the prefix is missing.
# Usage: wine_run.sh PREFIX PROGRAM.exe ARGUMENTS...
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine_env.sh"
prefix=$1
shift
if [ -z "$GC_WINE" ]; then
  echo "SKIP: wine64 is not installed" >&2
  exit 77
fi
if [ ! -e "$prefix/.gc-ready" ]; then
  echo "SKIP: the wine prefix $prefix was not made" >&2
  exit 77
fi
export WINEPREFIX=$prefix
timeout 120 "$GC_WINE" "$@"
