#!/usr/bin/env bash
# Start-up to the first picture on the screen, for the editor opening an icon,
# the Qt stand-in of the same widgets reading the same icon
# (bench/startup_standin.cpp) and, when installed, another painting program
# opening the same picture as PNG (mtpaint, Debian package mtpaint): each run
# timed from just before its process starts to the first damage of a window it
# maps (bench/first_damage.cpp), under a private Xvfb without a window manager.
# The programs run in a new random order in every round; prints each one's
# median and the editor's ratios. Goal: the editor at most 1.0 times the
# stand-in, and ahead of the other program.
#   bench/startup_damage.sh [build-dir] [rounds]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
rounds="${2:-21}"
driver="$build/bench/first_damage"
editor="$build/src/app/glyphcrafter"
standin="$build/bench/startup_standin"
for program in "$driver" "$editor" "$standin"; do
  [[ -x "$program" ]] || { echo "missing $program (build first)" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "skipped: Xvfb is not installed"; exit 0; }
source "$root/bench/median.sh"

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  if [[ -n "$xvfb_pid" ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for ((i = 0; i < 100; i++)); do
  [[ -s "$work/display" ]] && break
  sleep 0.1
done
[[ -s "$work/display" ]] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home"
mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"

icon="$root/data/icons/glyphcrafter.ico"
[[ -f $icon ]] || icon="$(ls "$root"/tests/fixtures/*.ico | head -n 1)"
png="$work/picture.png"
"$build/src/cli/glyphcrafter-cli" export "$icon" "$work/picture.bmp" --depth 24 >/dev/null
convert "$work/picture.bmp" "$png" 2>/dev/null || cp "$work/picture.bmp" "$png"

kinds=(editor standin)
command -v mtpaint >/dev/null && kinds+=(mtpaint)
run() {
  case "$1" in
    editor) "$driver" 20000 "$editor" "$icon" ;;
    standin) "$driver" 20000 "$standin" "$icon" ;;
    mtpaint) "$driver" 20000 mtpaint "$png" ;;
  esac | sed -n 's/^first_damage_ms=//p'
}
declare -A times
for kind in "${kinds[@]}"; do run "$kind" >/dev/null; done  # warm the file cache
for ((r = 0; r < rounds; r++)); do
  for kind in $(printf '%s\n' "${kinds[@]}" | shuf); do
    times[$kind]+="$(run "$kind") "
  done
done
echo "Xvfb 1920x1080, $rounds rounds in random order, start to first damage"
declare -A medians
for kind in "${kinds[@]}"; do
  medians[$kind]="$(tr ' ' '\n' <<<"${times[$kind]}" | sed '/^$/d' | median)"
  printf '%-8s median %8s ms\n' "$kind" "${medians[$kind]}"
done
for kind in "${kinds[@]:1}"; do
  awk -v e="${medians[editor]}" -v o="${medians[$kind]}" -v k="$kind" \
    'BEGIN { printf "editor / %s: %.2f\n", k, e / o }'
done
