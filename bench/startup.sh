#!/usr/bin/env bash
# Start-up time: process start to the first shown frame, for the editor and for
# a minimal Qt window (the floor), several runs each; prints both medians and
# their ratio. Goal: the editor within 1.3 times the floor.
#   bench/startup.sh [build-dir] [runs]
# Uses the display in DISPLAY when set, otherwise the offscreen platform.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
runs="${2:-15}"
editor="$build/src/app/glyphcrafter"
floor="$build/bench/startup_floor"
for program in "$editor" "$floor"; do
  [[ -x "$program" ]] || { echo "missing $program (build first)" >&2; exit 1; }
done
if [[ -z "${DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  export QT_QPA_PLATFORM=offscreen
fi
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"

# One run: the launch moment goes in by the environment, the program prints
# "first frame after N ms" and quits.
measure() {
  local out
  out="$(GC_EXIT_AFTER_FIRST_FRAME=1 GC_LAUNCH_NS="$(date +%s%N)" "$@" 2>/dev/null)"
  sed -n 's/^first frame after \([0-9.]*\) ms$/\1/p' <<<"$out"
}

source "$root/bench/median.sh"

# Warm the file cache once, then alternate the two programs.
measure "$floor" >/dev/null
measure "$editor" >/dev/null
editor_times=()
floor_times=()
for ((i = 0; i < runs; i++)); do
  floor_times+=("$(measure "$floor")")
  editor_times+=("$(measure "$editor")")
done
floor_median="$(printf '%s\n' "${floor_times[@]}" | median)"
editor_median="$(printf '%s\n' "${editor_times[@]}" | median)"
ratio="$(awk -v e="$editor_median" -v f="$floor_median" 'BEGIN {printf "%.2f", e / f}')"
echo "platform: ${QT_QPA_PLATFORM:-xcb on $DISPLAY}, runs: $runs"
echo "floor  median: $floor_median ms"
echo "editor median: $editor_median ms"
echo "editor / floor: $ratio (goal: at most 1.30)"
