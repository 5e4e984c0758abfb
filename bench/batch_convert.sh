#!/usr/bin/env bash
# Converting many icons to 8 bits: one glyphcrafter-cli convert --out-dir run
# (every file synced) against icotool converting the same pictures one process
# per file (icotool -c -b 8 from the PNG each icon holds; it does not sync).
# Prints the median of each over a few rounds and their ratio. Goal: the batch
# at most half as long as icotool (ratio at most 0.5).
#   bench/batch_convert.sh [build-dir] [files] [rounds]
# The files go to a fresh folder under GC_BENCH_DIR (default: the current folder).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
files="${2:-1000}"
rounds="${3:-3}"
cli="$build/src/cli/glyphcrafter-cli"
[[ -x "$cli" ]] || { echo "missing $cli (build first)" >&2; exit 1; }
command -v icotool >/dev/null || { echo "icotool (icoutils) is not installed" >&2; exit 77; }
work="$(mktemp -d "${GC_BENCH_DIR:-.}/gc_batch_XXXXXX")"
trap 'rm -rf "$work"' EXIT

# A 16-colour picture, so that icotool can store it at 8 bits.
mkdir -p "$work/icons" "$work/pngs"
"$cli" convert "$root/tests/fixtures/std24.ico" "$work/base.ico" --depth 4
icotool -x -o "$work/base.png" "$work/base.ico"
for ((i = 0; i < files; i++)); do
  cp "$work/base.ico" "$work/icons/icon$i.ico"
  cp "$work/base.png" "$work/pngs/icon$i.png"
done

source "$root/bench/median.sh"
now() { date +%s%N; }

# Each run starts from a clean disk (sync first, untimed), so that no run
# pays for the unsynced writes of the one before; the two take turns in a
# new random order every round.
ours=()
theirs=()
for ((r = 0; r < rounds; r++)); do
  for kind in $(printf 'ours\ntheirs\n' | shuf); do
    rm -rf "$work/out1" "$work/out2"
    mkdir "$work/out1" "$work/out2"
    sync
    start=$(now)
    if [[ $kind == ours ]]; then
      "$cli" convert "$work"/icons/*.ico --out-dir "$work/out1" --depth 8 2>/dev/null
      ours+=($((($(now) - start) / 1000000)))
    else
      for png in "$work"/pngs/*.png; do
        name="${png##*/}"
        icotool -c -b 8 -o "$work/out2/${name%.png}.ico" "$png"
      done
      theirs+=($((($(now) - start) / 1000000)))
    fi
  done
done
rm -rf "$work/out1" "$work/out2"
mkdir "$work/out1" "$work/out2"
"$cli" convert "$work/icons/icon0.ico" --out-dir "$work/out1" --depth 8
icotool -c -b 8 -o "$work/out2/icon0.ico" "$work/pngs/icon0.png"
for out in "$work/out1/icon0.ico" "$work/out2/icon0.ico"; do
  icotool -l "$out" | grep -q -- '--bit-depth=8' || echo "warning: $out is not at 8 bits" >&2
done
m1="$(printf '%s\n' "${ours[@]}" | median)"
m2="$(printf '%s\n' "${theirs[@]}" | median)"
echo "glyphcrafter-cli, one run of $files files: median ${m1} ms"
echo "icotool, one process per file:           median ${m2} ms"
awk -v a="$m1" -v b="$m2" 'BEGIN {printf "ratio: %.2f (goal: at most 0.5)\n", a / b}'
