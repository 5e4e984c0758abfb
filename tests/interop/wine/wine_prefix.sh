#!/usr/bin/env bash
# Makes the one wine prefix the probe tests share (a CTest fixture): PREFIX is
# created anew with wineboot, and the wine server it started is stopped. Without
# wine there is nothing to make: the probes then report themselves skipped.
# Usage: wine_prefix.sh PREFIX
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine_env.sh"
prefix=$1
rm -rf "$prefix"
if [ -z "$GC_WINE" ]; then
  echo "wine64 is not installed: the wine probes will skip"
  exit 0
fi
mkdir -p "$prefix"
export WINEPREFIX=$prefix
if ! timeout 300 "$GC_WINE" wineboot -i >"$prefix.log" 2>&1; then
  echo "wineboot failed; see $prefix.log"
  rm -rf "$prefix"
  exit 1
fi
server=$(dirname "$GC_WINE")/wineserver
[ -x "$server" ] && timeout 60 "$server" -w
touch "$prefix/.gc-ready"
echo "wine prefix ready in $prefix"
