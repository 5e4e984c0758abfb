#!/usr/bin/env bash
# A drag as the user makes it, under a private X server: XTEST moves the
# pointer one cell at a time over the editor's grid (pencil tool) and over a
# minimal dirty-rectangle Qt window of the same side, and each move is timed
# until the X server reports the window's damage. Prints per grid side the
# median and 99th percentile of both, their ratio, and the CPU per move of
# the program and the X server together.
# Goals: median within 3 times the minimal window at every side; 99th
# percentile under 16 ms at 4096; CPU per move at 1504 within 3 times.
#   bench/drag_latency.sh [build-dir] [moves] [sides...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
moves="${2:-1000}"
shift 2 2>/dev/null || shift $#
sides=("$@")
[[ ${#sides[@]} -gt 0 ]] || sides=(512 1504 2048 4096)
editor="$build/src/app/glyphcrafter"
minimal="$build/bench/minimal_grid_window"
driver="$build/bench/drag_latency"
for program in "$editor" "$minimal" "$driver"; do
  [[ -x "$program" ]] || { echo "missing $program (build first)" >&2; exit 1; }
done
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$work" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb

# A screen large enough for the largest grid and the editor's strips around it.
largest=0
for side in "${sides[@]}"; do ((side > largest)) && largest=$side; done
Xvfb -displayfd 3 -screen 0 "$((largest + 200))x$((largest + 250))x24" 3>"$work/display" \
  2>/dev/null &
xvfb=$!
pids+=("$xvfb")
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
percentile() { sort -n | awk -v p="$1" '{v[NR] = $1} END {i = int(NR * p + 0.999); if (i < 1) i = 1; print v[i]}'; }

# The grid of a freshly opened editor in window: the box of its transparent
# (key-coloured) pixels, as "x y".
grid_origin() {
  import -window "$1" -crop 80x200+0+0 "$work/shot.txt"
  grep -F 'srgb(255,192,128)' "$work/shot.txt" | head -n 1 | sed 's/^\([0-9]*\),\([0-9]*\):.*/\1 \2/'
}

# One run: program with its arguments, the window's size, where the grid lies
# in it ("find" for the editor's) and whether to choose the pencil first;
# prints "median p99 cpu_us timeouts".
run() {
  local width="$1" height="$2" gx="$3" gy="$4" pencil="$5" cell="$6"
  shift 6
  "$@" >/dev/null 2>&1 &
  local pid=$!
  pids+=("$pid")
  local window=""
  for _ in $(seq 200); do
    window="$(xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)" && [[ -n "$window" ]] && break
    sleep 0.05
  done
  xdotool windowsize "$window" "$width" "$height" windowmove "$window" 0 0
  sleep 1
  if [[ "$gx" == find ]]; then
    read -r gx gy < <(grid_origin "$window")
  fi
  if [[ "$pencil" == yes ]]; then
    # The pencil is tool button 4, at 8,56 to 33,81 in the tool column, which
    # begins 2 pixels above the grid at the window's left edge.
    xdotool mousemove --window "$window" 20 $((gy - 2 + 68)) click 1
    sleep 0.3
  fi
  local before after
  before=$(($(ticks "$pid") + $(ticks "$xvfb")))
  "$driver" "$window" "$gx" "$gy" "$cell" "$moves" >"$work/times"
  after=$(($(ticks "$pid") + $(ticks "$xvfb")))
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  local hz
  hz="$(getconf CLK_TCK)"
  grep -v timeout "$work/times" >"$work/ok" || true
  local median p99 cpu
  median="$(percentile 0.5 <"$work/ok")"
  p99="$(percentile 0.99 <"$work/ok")"
  cpu=$(((after - before) * 1000000 / hz / moves))
  echo "$median $p99 $cpu $(grep -c timeout "$work/times" || true)"
}

printf '%6s  %22s  %22s  %6s  %s\n' side "editor median/p99 us" "minimal median/p99 us" ratio \
  "cpu/move us (editor, minimal)"
for side in "${sides[@]}"; do
  cell=$((side / 32))
  # The editor's window: the grid, the 64-pixel tool column left of it, the
  # strips below it and the menu bar above.
  read -r em ep ec et < <(run $((side + 64)) $((side + 120)) find find yes "$cell" "$editor")
  read -r mm mp mc mt < <(run "$side" "$side" 0 0 no "$cell" "$minimal" "$side")
  ratio="$(awk -v a="$em" -v b="$mm" 'BEGIN {printf "%.2f", a / b}')"
  printf '%6s  %10s / %-9s  %10s / %-9s  %6s  %s, %s' "$side" "$em" "$ep" "$mm" "$mp" "$ratio" \
    "$ec" "$mc"
  [[ "$et$mt" == 00 ]] || printf '  (timeouts: %s, %s)' "$et" "$mt"
  echo
done
