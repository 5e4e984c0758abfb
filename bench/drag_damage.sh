#!/usr/bin/env bash
# Drags as the user feels them: under Xvfb, XTEST moves the pointer one cell
# per move over the grid and each move is timed until the X server reports the
# window's damage (XDamage). For the editor and, beside it, the floors: the
# smallest widgets that repaint what the move changes (see drag_target.cpp).
# Every drag of a run (each stroke, side, window and round) goes in one random
# order, so that none is flattered by its place. Prints, per stroke and side,
# the median, the 99th percentile and the maximum, the moves over a 60 Hz frame
# and the CPU per move of the program and the X server together (each the
# median over the rounds), with the editor's ratios to the floors.
# Strokes: pencil, brush, spray and eraser (a snake over the cells, each tool
# with its first option, the spray and the eraser changing buttons every row,
# the moves that change nothing counted apart; floor: the cells the move
# changes, found with the tool's own stamp), band (the rectangle's outline
# dragged out and back; floors: the cells that gain or lose the outline, and
# the old and new box), ellipse (the same with the ellipse), select (the whole picture selected and its block
# dragged one cell and back; floor: the old and new block).
#   bench/drag_damage.sh [build-dir] [moves] [side...]
# Defaults: build/, 1000 moves, sides 512 1504 2048 4096; GC_DRAG_STROKES
# (default "pencil brush spray eraser band ellipse select"), GC_DRAG_ROUNDS (default
# 1). Skips (exit 0) when the driver was not built (no libxtst-dev or libxdamage-dev) or
# Xvfb is missing. With GC_DRAG_TIMES_DIR set, every move's time goes to
# STROKE-KIND-SIDE-ROUND.txt there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
moves="${2:-1000}"
sides=("${@:3}")
[[ ${#sides[@]} -gt 0 ]] || sides=(512 1504 2048 4096)
read -r -a strokes <<<"${GC_DRAG_STROKES:-pencil brush spray eraser band ellipse select}"
for stroke in "${strokes[@]}"; do
  case $stroke in pencil | brush | spray | eraser | band | ellipse | select) ;; *)
    echo "GC_DRAG_STROKES: pencil, brush, spray, eraser, band, ellipse or select" >&2
    exit 2
    ;;
  esac
done
rounds="${GC_DRAG_ROUNDS:-1}"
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

# One drag: the window of kind at side for stroke, its result line. Runs in a
# subshell, so it ends the window it started itself.
measure() {
  local stroke="$1" kind="$2" side="$3" round="$4" line="" target_pid
  "$target" "$kind" "$side" "$stroke" >"$work/target.out" 2>"$work/target.err" &
  target_pid=$!
  for ((i = 0; i < 300; i++)); do
    line="$(grep -m 1 '^ready ' "$work/target.out" || true)"
    [[ -n "$line" ]] && break
    kill -0 "$target_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [[ -z "$line" ]]; then
    echo "drag_target $kind $side $stroke did not get ready:" >&2
    cat "$work/target.err" >&2
    kill "$target_pid" 2>/dev/null || true
    return 1
  fi
  local window x y
  read -r _ window x y _ <<<"$line"
  local times=() mode=()
  [[ -n "${GC_DRAG_TIMES_DIR:-}" ]] && times=("$GC_DRAG_TIMES_DIR/$stroke-$kind-$side-$round.txt")
  [[ $stroke == band || $stroke == ellipse ]] && mode=(--band)
  [[ $stroke == select ]] && mode=(--select)
  [[ $stroke == spray || $stroke == eraser ]] && mode=(--rows)
  local status=0
  "$driver" "${mode[@]}" "$window" "$x" "$y" "$side" "$moves" "$target_pid" "$xvfb_pid" \
    "${times[@]}" ||
    status=$?
  kill "$target_pid"
  wait "$target_pid" 2>/dev/null || true
  return "$status"
}

kinds_of() {
  [[ $1 == band || $1 == ellipse ]] && echo "editor minimal union" || echo "editor minimal"
}

# Every drag of the run, in random order.
mkdir "$work/results"
runs=()
for ((round = 1; round <= rounds; round++)); do
  for stroke in "${strokes[@]}"; do
    for side in "${sides[@]}"; do
      for kind in $(kinds_of "$stroke"); do runs+=("$stroke $kind $side $round"); done
    done
  done
done
while read -r stroke kind side round; do
  measure "$stroke" "$kind" "$side" "$round" >"$work/results/$stroke-$kind-$side-$round"
done < <(printf '%s\n' "${runs[@]}" | shuf)

# The median over the rounds of key for one stroke, kind and side.
field() {
  local stroke="$1" kind="$2" side="$3" key="$4"
  cat "$work/results/$stroke-$kind-$side-"* | sed -n "s/.*\b$key=\([^ ]*\).*/\1/p" |
    sort -g | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

echo "Xvfb $screen, $moves moves per drag, $rounds round(s) in random order, times from the fake motion to the damage"
printf '%-7s %-6s %-8s %9s %9s %9s %9s %12s %9s %9s\n' stroke side widget median_ms p99_ms max_ms \
  over_16.7 cpu/move_ms timeouts unchanged
for stroke in "${strokes[@]}"; do
  for side in "${sides[@]}"; do
    for kind in $(kinds_of "$stroke"); do
      printf '%-7s %-6s %-8s %9s %9s %9s %9s %12s %9s %9s\n' "$stroke" "$side" "$kind" \
        "$(field "$stroke" "$kind" "$side" median_ms)" "$(field "$stroke" "$kind" "$side" p99_ms)" \
        "$(field "$stroke" "$kind" "$side" max_ms)" "$(field "$stroke" "$kind" "$side" over_frame)" \
        "$(field "$stroke" "$kind" "$side" cpu_per_move_ms)" "$(field "$stroke" "$kind" "$side" timeouts)" \
        "$(field "$stroke" "$kind" "$side" unchanged)"
    done
    for floor in $(kinds_of "$stroke"); do
      [[ $floor == editor ]] && continue
      awk -v stroke="$stroke" -v side="$side" -v floor="$floor" \
        -v em="$(field "$stroke" editor "$side" median_ms)" -v fm="$(field "$stroke" "$floor" "$side" median_ms)" \
        -v ep="$(field "$stroke" editor "$side" p99_ms)" -v fp="$(field "$stroke" "$floor" "$side" p99_ms)" \
        'BEGIN { printf "%-7s %-6s editor / %s: median %.2f, p99 %.2f\n", stroke, side, floor, em / fm, ep / fp }'
    done
  done
done
