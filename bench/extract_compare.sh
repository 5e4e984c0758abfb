#!/usr/bin/env bash
# glyphcrafter-cli extract FILE --list (which decodes every group's chosen
# image) beside wrestool -l -t14 listing the same file, process against
# process. The goal: at most 2 times wrestool.
# Usage: extract_compare.sh [CLI] [FILE]
#   CLI defaults to build/src/cli/glyphcrafter-cli. FILE defaults to Wine's
#   shell32.dll when wine64 is installed, else to a library of 184 icon groups
#   built here with mingw-w64.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cli="${1:-$root/build/src/cli/glyphcrafter-cli}"
file="${2:-}"
runs=20
command -v wrestool >/dev/null || { echo "wrestool (icoutils) is not installed"; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if [ -z "$file" ]; then  # the package wine64 puts it there
  file="$(find /usr/lib/x86_64-linux-gnu/wine /usr/lib/wine /usr/lib64/wine -name shell32.dll \
          -path '*x86_64-windows*' 2>/dev/null | head -1 || true)"
fi
if [ -z "$file" ]; then
  command -v x86_64-w64-mingw32-windres >/dev/null || { echo "no wine64 and no mingw-w64"; exit 77; }
  python3 "$root/tests/fixtures/exe/make_exe_fixtures.py" many "$work" 184
  (cd "$work" && x86_64-w64-mingw32-windres many.rc -O coff -o many.o &&
    x86_64-w64-mingw32-gcc -s -nostdlib -Wl,-e,start -o many.exe \
      "$root/tests/fixtures/exe/start.c" many.o)
  file="$work/many.exe"
fi

# Milliseconds per run of the command.
per_run() {
  local start end
  start=$(date +%s%N)
  for _ in $(seq "$runs"); do "$@" >/dev/null; done
  end=$(date +%s%N)
  echo $(((end - start) / runs / 1000))
}

groups=$(wrestool -l -t14 "$file" | wc -l)
ours=$(per_run "$cli" extract "$file" --list)
theirs=$(per_run wrestool -l -t14 "$file")
echo "file: $file ($groups icon groups), $runs runs each"
echo "glyphcrafter-cli extract --list: ${ours} us per run"
echo "wrestool -l -t14:                ${theirs} us per run"
awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "ratio: %.2f (goal: at most 2)\n", a / b }'
