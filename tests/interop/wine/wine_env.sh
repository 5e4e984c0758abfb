# Sourced by the wine scripts: where wine64 is and how it is run. Quiet, no
# display, and no downloads of the .NET or browser add-ons into the prefix.
GC_WINE=${GC_WINE:-/usr/lib/wine/wine64}
if [ ! -x "$GC_WINE" ]; then
  GC_WINE=$(command -v wine64 || true)
fi
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
