#!/usr/bin/env bash
# Installs the Debian packages the project needs to build, run and test.
# Only what is missing is installed; sudo is used when not running as root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libfontconfig-dev
  libspng-dev libxcursor-dev libxfixes-dev
  libgtest-dev libbenchmark-dev nlohmann-json3-dev
  clang libclang-rt-14-dev clang-format-14
  xvfb xauth x11-apps xclip openbox xdotool libxtst-dev libxdamage-dev
  icoutils python3 python3-pil netpbm imagemagick python3-gi gir1.2-gdkpixbuf-2.0 acl attr
  gcc-mingw-w64-x86-64 gcc-mingw-w64-i686 binutils-mingw-w64-x86-64 binutils-mingw-w64-i686 wine64
  fonts-dejavu-core adwaita-icon-theme
  cups-daemon cups-client libcups2-dev printer-driver-cups-pdf poppler-utils desktop-file-utils xdg-utils
  appstream man-db groff-base bash-completion dpkg-dev file lintian
  qt6-wayland weston wl-clipboard
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
