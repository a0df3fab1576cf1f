#!/usr/bin/env bash
# Builds the browser edition into build/web/ (or OUTDIR), index.html at its
# root:
#   scripts/web.sh [OUTDIR]
# The native build makes what the page takes from the desktop window (its
# pictures and empty graphs, its index.html from the shared layout); then
# emscripten builds the core and the page's bindings to WebAssembly, and
# esbuild bundles the page's modules with its loader into one script. Last,
# the service worker gets the list of the page's files and a hash of them,
# and stubwell-prize.html is written: the whole page in one file.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build/web}")
cd "$root"

scripts/install-deps.sh --web

cmake --preset default >/dev/null
cmake --build --preset default --target stubwell_webassets stubwell_webpage stubwell_noticeicon stubwell_webicons -- -j2
# Made afresh, but put in place only where they changed, so that an
# unchanged build compiles nothing again.
assets=build/webassets
rm -rf "$assets.new"
build/default/ui/stubwell_webassets "$assets.new"
build/default/web/stubwell_noticeicon "$assets.new/pictures"
(cd "$assets.new" && find . -type f) | while read -r file; do
  if ! cmp -s "$assets.new/$file" "$assets/$file"; then
    mkdir -p "$(dirname "$assets/$file")"
    cp "$assets.new/$file" "$assets/$file"
  fi
done
rm -rf "$assets.new"

# emscripten's optimiser needs Debian's node modules.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build/wasm -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DSTUBWELL_WEB_ASSETS="$root/$assets" >/dev/null
cmake --build build/wasm --target stubwell_wasm stubwell_players_wasm -- -j2

# Put together in a fresh folder, then moved into place, so that a failed
# build leaves no half-made page.
next="$out.next"
rm -rf "$next"
mkdir -p "$next"
cp web/page/*.css "$next/"
# The page's modules, with boot.js's texts filled in and the WebAssembly's
# loader, bundled into the one classic script page.js: one request instead
# of a dozen, and it runs from a page opened from disk too.
modules=build/webmodules
rm -rf "$modules"
mkdir -p "$modules"
cp web/page/*.js build/wasm/web/stubwell{,-players}.{js,wasm} "$modules/"
# What the page fetches: a third of the size over a server that compresses
# nothing. The plain file is for browsers that cannot inflate it.
gzip -9 -n -k "$modules/stubwell.wasm" "$modules/stubwell-players.wasm"
web/tools/boottexts.py web/page/boot.js po "$modules/boot.js"
web/tools/boottexts.py web/page/window.js po "$modules/window.js"
# The loader finds the WebAssembly beside the page.
esbuild "$modules/boot.js" --bundle --format=iife --minify --banner:js='"use strict";' \
  --define:import.meta.url=document.baseURI --log-level=warning --outfile="$next/page.js"
# The player's side in a script of its own, which the page loads when the
# view first opens.
esbuild "$modules/playerside.js" --bundle --format=iife --minify --banner:js='"use strict";' \
  --define:import.meta.url=document.baseURI --log-level=warning --outfile="$next/players.js"
build/default/web/stubwell_webpage web/page/index.html "$next/index.html" "$next/manifest.webmanifest" "$modules/fronts.json"
# The window itself in index.html, with the script that shows it inline,
# so that it shows before page.js has come.
esbuild "$modules/window.js" --bundle --format=iife --minify --banner:js='"use strict";' \
  --log-level=warning --outfile="$modules/window.bundle.js"
web/tools/windowmarkup.py "$next" "$modules/fronts.json" "$modules/window.bundle.js"
cp "$modules"/stubwell{,-players}.wasm{,.gz} "$next/"
cp "$assets"/pictures/{payout,logo,buy,reset,close,information}.png "$next/"
# The poster and the logo in every other language, payout-CODE.png and
# logo-CODE.png.
for code in $(grep -v '^#' po/LINGUAS); do
  cp "$assets/pictures/payout-$code.png" "$assets/pictures/logo-$code.png" "$next/"
done
cp "$assets"/pictures/icon-32.png "$next/icon.png"
cp build/default/web/icons/*.png "$next/"
web/tools/webfont.py /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf "$next/StubwellSans.woff2" \
  $(grep -v '^#' po/LINGUAS | sed 's|.*|po/&.po|')
web/tools/preloads.py "$next" web/page/head.js web/page/early.js "$modules/fronts.json"
web/tools/offlinefiles.py web/page/serviceworker.js "$next"
# The whole page in one file, to open from disk or hand round; the service
# worker does not keep it.
web/tools/onefile.py "$next" "$next/stubwell-prize.html"
rm -rf "$out"
mv "$next" "$out"
echo "The page is in $out"
