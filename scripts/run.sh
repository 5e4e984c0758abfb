#!/usr/bin/env bash
# Builds the editor and starts it; any arguments name the file to open.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target glyphcrafter
exec "$root/build/src/app/glyphcrafter" "$@"
