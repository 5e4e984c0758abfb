#!/usr/bin/env bash
# Runs a window test on a private X server with a window manager, for what only
# a real window frame shows. Exits 77 (skipped) when Xvfb or openbox is missing.
set -u
command -v Xvfb >/dev/null && command -v openbox >/dev/null || exit 77
work="$(mktemp -d)"
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" 2>/dev/null &
server=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
if [ ! -s "$work/display" ]; then
  kill "$server" 2>/dev/null
  rm -rf "$work"
  exit 77
fi
export DISPLAY=":$(head -n1 "$work/display")"
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
sleep 1
QT_QPA_PLATFORM=xcb "$@"
status=$?
kill "$manager" "$server" 2>/dev/null
wait "$manager" "$server" 2>/dev/null
rm -rf "$work"
exit "$status"
