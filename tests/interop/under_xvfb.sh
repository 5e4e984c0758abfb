#!/usr/bin/env bash
# Runs a window test on the X11 platform under a private X server (a free
# display number chosen by xvfb-run). Exits 77 (skipped) when the X server or
# xclip, the second program the clipboard tests talk to, is missing.
set -u
for tool in xvfb-run xclip; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done
export QT_QPA_PLATFORM=xcb
exec xvfb-run -a -s "-screen 0 1024x768x24" "$@"
