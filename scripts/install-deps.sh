#!/usr/bin/env bash
# Installs the Debian 12 packages (and the npm packages of the browser tests)
# that a job needs; does nothing when they are all there.
#   scripts/install-deps.sh            the desktop program: build and run
#   scripts/install-deps.sh --web      also the browser edition: emscripten
#   scripts/install-deps.sh --tests    everything the tests need
set -euo pipefail
cd "$(dirname "$0")/.."

need=${1:---desktop}

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libbenchmark-dev
  qt6-base-dev libgl-dev libxcb1-dev
  librsvg2-bin fonts-liberation
  gettext qt6-translations-l10n
)
# fonttools and python3-brotli cut the page's font down to WOFF2; esbuild
# bundles its modules into one script.
web_packages=(emscripten esbuild fonts-liberation2 fonttools python3-brotli)
test_packages=(
  valgrind xvfb xauth xdotool openbox
  dpkg-dev file desktop-file-utils appstream lintian man-db
  dbus dbus-x11 at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  orca speech-dispatcher
  weston qt6-wayland imagemagick wmctrl x11-utils
  chromium
  # The other engines of the browser tests: Firefox ESR, and WebKitGTK's
  # WebDriver, which brings the WebKitGTK library with its MiniBrowser.
  firefox-esr webkit2gtk-driver
  # The translated windows are tested under real French, Spanish and German
  # locales.
  locales-all
)
case "$need" in
  --desktop) ;;
  --web) packages+=("${web_packages[@]}") ;;
  --tests) packages+=("${web_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [--desktop|--web|--tests]" >&2; exit 2 ;;
esac
# Debian's npm conflicts with a node that brings its own.
if [ "$need" = --tests ] && ! command -v npm >/dev/null; then
  packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" = "install ok installed" ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser tests' drivers, exactly as the lock file pins them.
lock=tests/web/package-lock.json
if [ "$need" = --tests ] && [ -f "$lock" ]; then
  stamp=tests/web/node_modules/.lock-installed
  if ! cmp -s "$lock" "$stamp" 2>/dev/null; then
    npm ci --prefix tests/web --no-audit --no-fund
    cp "$lock" "$stamp"
  fi
fi
