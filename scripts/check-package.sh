#!/usr/bin/env bash
# Checks the Debian package of a configured and built tree: builds it (or
# takes the one given), validates the desktop entry, metainfo and icons it
# installs, checks that it depends on the packages of every library the
# program links, and starts the program from an unpacked copy.
#   scripts/check-package.sh BUILD_DIR [PACKAGE.deb]
set -euo pipefail

build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check-package: $*" >&2; exit 1; }

if [ $# -ge 2 ]; then
  deb=$(realpath "$2")
else
  cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
  deb=$(ls "$work"/out/*.deb)
fi
echo "Checking $deb"

app=org.example.StubwellPrize
root="$work/root"
dpkg-deb -x "$deb" "$root"
bin="$root/usr/bin/stubwell"
desktop="$root/usr/share/applications/$app.desktop"
metainfo="$root/usr/share/metainfo/$app.metainfo.xml"
icons="$root/usr/share/icons/hicolor"
for f in "$bin" "$desktop" "$metainfo" "$icons/scalable/apps/$app.svg"; do
  [ -f "$f" ] || fail "the package lacks ${f#"$root"}"
done
for size in 16 32 48 64 128 256; do
  png="$icons/${size}x$size/apps/$app.png"
  [ -f "$png" ] || fail "the package lacks the $size px icon"
  [[ $(file "$png") == *"PNG image data, $size x $size,"* ]] || fail "${png#"$root"} is not $size x $size"
done

desktop-file-validate "$desktop" || fail "desktop-file-validate found problems"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli found problems in the metainfo"
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli found problems in the installed tree"

# One package name a line, without versions, of a control field.
package_names() { dpkg-deb -f "$deb" "$1" | tr ',|' '\n\n' | sed 's/(.*//; s/[[:space:]]//g'; }

# Every library the program links must come from a package it depends on.
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
names=$(package_names Depends)
for needed in fonts-liberation qt6-qpa-plugins; do
  grep -qxF "$needed" <<<"$names" || fail "no dependency on $needed"
done
# The Wayland platform plugin, loaded at run time: a Wayland session without
# Xwayland needs it to show the window.
echo "Recommends: $(dpkg-deb -f "$deb" Recommends)"
grep -qxF qt6-wayland <<<"$(package_names Recommends)" || fail "no recommendation of qt6-wayland"
for lib in $(objdump -p "$bin" | awk '$1 == "NEEDED" { print $2 }'); do
  # awk reads to the end: stopping at the first match would kill ldconfig
  # with SIGPIPE, which pipefail turns into a failure.
  path=$(ldconfig -p | awk -v lib="$lib" '$1 == lib && path == "" { path = $NF } END { print path }')
  [ -n "$path" ] || fail "$lib is not installed here"
  owner=$(dpkg -S "$(realpath "$path")" 2>/dev/null || dpkg -S "$path") || fail "no package owns $path"
  owner=${owner%%:*}
  grep -qxF "$owner" <<<"$names" || fail "$lib comes from $owner, which is not a dependency"
done
dynamic=$(readelf -d "$bin") || fail "readelf could not read the program"
if grep -E 'R(UN)?PATH' <<<"$dynamic" | grep -F "$build" >/dev/null; then
  fail "the installed program still looks for libraries in the build tree"
fi

# The program takes no command line: started from the unpacked copy, it must
# come up and keep running until it is stopped.
status=0
QT_QPA_PLATFORM=offscreen timeout 5 "$bin" >"$work/run.log" 2>&1 || status=$?
[ "$status" -eq 124 ] || { cat "$work/run.log" >&2; fail "the installed program ended with status $status"; }
echo "check-package: all good"
