#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need;
# does nothing when they are all there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libbenchmark-dev
  qt6-base-dev libgl-dev libxcb1-dev
  librsvg2-bin fonts-liberation
  valgrind xvfb xauth xdotool openbox
  dpkg-dev file desktop-file-utils appstream
  dbus dbus-x11 at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  orca speech-dispatcher
  weston qt6-wayland imagemagick wmctrl x11-utils
)

missing=()
for p in "${packages[@]}"; do
  [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
