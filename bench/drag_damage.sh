#!/usr/bin/env bash
# A pencil drag as the user feels it: under Xvfb, XTEST moves the pointer one
# cell per move over the grid and each move is timed until the X server
# reports the window's damage (XDamage). For the editor and, beside it, the
# minimal widget that updates only the changed cell, at each grid side; prints
# the median, the 99th percentile and the maximum, the moves over a 60 Hz frame
# and the CPU per move of the program and the X server together, with the
# editor's ratios to the minimal widget.
# Goals: the editor's median within 3 times the minimal widget's at every side,
# its 99th percentile under 16 ms at 4096, its CPU per move at 1504 within 3
# times the minimal widget's.
#   bench/drag_damage.sh [build-dir] [moves] [side...]
# Defaults: build/, 1000 moves, sides 512 1504 2048 4096. Skips (exit 0) when
# the driver was not built (no libxtst-dev or libxdamage-dev) or Xvfb is missing.
# With GC_DRAG_STROKE=band the drag is the rectangle tool's rubber band from
# the first cell to the far corner and back, beside a minimal widget that
# updates the union of the old and new band. With GC_DRAG_TIMES_DIR set, every
# move's time goes to KIND-SIDE.txt there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
moves="${2:-1000}"
sides=("${@:3}")
[[ ${#sides[@]} -gt 0 ]] || sides=(512 1504 2048 4096)
stroke="${GC_DRAG_STROKE:-pencil}"
[[ $stroke == pencil || $stroke == band ]] || { echo "GC_DRAG_STROKE: pencil or band" >&2; exit 2; }
band=()
[[ $stroke == band ]] && band=(--band)
target="$build/bench/drag_target"
driver="$build/bench/drag_xdamage"

if [[ ! -x "$driver" ]]; then
  echo "skipped: $driver was not built (it needs libxtst-dev and libxdamage-dev)"
  exit 0
fi
if ! command -v Xvfb >/dev/null; then
  echo "skipped: Xvfb is not installed"
  exit 0
fi
[[ -x "$target" ]] || { echo "missing $target (build first)" >&2; exit 1; }

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  if [[ -n "$xvfb_pid" ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A screen that holds the largest window: the grid, the tool column, the
# colour strip, the status bar and the menu bar.
largest=0
for side in "${sides[@]}"; do ((side > largest)) && largest=$side; done
screen="$((largest + 160))x$((largest + 240))x24"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for ((i = 0; i < 100; i++)); do
  [[ -s "$work/display" ]] && break
  sleep 0.1
done
[[ -s "$work/display" ]] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# One drag: the window of kind (editor or minimal) at side, its result line.
# Runs in a subshell, so it ends the window it started itself.
measure() {
  local kind="$1" side="$2" line="" target_pid
  "$target" "$kind" "$side" "$stroke" >"$work/target.out" 2>"$work/target.err" &
  target_pid=$!
  for ((i = 0; i < 300; i++)); do
    line="$(grep -m 1 '^ready ' "$work/target.out" || true)"
    [[ -n "$line" ]] && break
    kill -0 "$target_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [[ -z "$line" ]]; then
    echo "drag_target $kind $side did not get ready:" >&2
    cat "$work/target.err" >&2
    kill "$target_pid" 2>/dev/null || true
    return 1
  fi
  local window x y
  read -r _ window x y _ <<<"$line"
  local times=()
  [[ -n "${GC_DRAG_TIMES_DIR:-}" ]] && times=("$GC_DRAG_TIMES_DIR/$kind-$side.txt")
  local status=0
  "$driver" "${band[@]}" "$window" "$x" "$y" "$side" "$moves" "$target_pid" "$xvfb_pid" \
    "${times[@]}" ||
    status=$?
  kill "$target_pid"
  wait "$target_pid" 2>/dev/null || true
  return "$status"
}

# The value of key in a result line.
field() { sed -n "s/.*\\b$1=\\([^ ]*\\).*/\\1/p" <<<"$2"; }

echo "Xvfb $screen, $stroke, $moves moves per drag, times from the fake motion to the damage"
printf '%-6s %-8s %9s %9s %9s %9s %12s %12s\n' side widget median_ms p99_ms max_ms over_16.7 cpu/move_ms timeouts
for side in "${sides[@]}"; do
  floor="$(measure minimal "$side")"
  editor="$(measure editor "$side")"
  for kind in minimal editor; do
    [[ $kind == minimal ]] && r="$floor" || r="$editor"
    printf '%-6s %-8s %9s %9s %9s %9s %12s %12s\n' "$side" "$kind" \
      "$(field median_ms "$r")" "$(field p99_ms "$r")" "$(field max_ms "$r")" \
      "$(field over_frame "$r")" "$(field cpu_per_move_ms "$r")" "$(field timeouts "$r")"
  done
  awk -v side="$side" \
    -v em="$(field median_ms "$editor")" -v fm="$(field median_ms "$floor")" \
    -v ec="$(field cpu_per_move_ms "$editor")" -v fc="$(field cpu_per_move_ms "$floor")" \
    'BEGIN {
       printf "%-6s editor / minimal: median %.2f (goal at most 3), cpu per move %s\n", side,
         em / fm, (fc > 0 ? sprintf("%.2f", ec / fc) : "n/a (under a clock tick)")
     }'
done
