#!/usr/bin/env bash
# Checks the Debian package: lintian finds nothing to say (no error, no
# warning); it installs the desktop entry, metainfo, icons, copyright file,
# changelog and manual page, which all validate; the desktop entry and the
# metainfo carry every language of po/LINGUAS; it depends on the packages
# of every library the program links; and the program starts from an
# unpacked copy.
#   scripts/check-package.sh PACKAGE.deb
#   scripts/check-package.sh --build SOURCE_DIR OUT_DIR
# The second builds the package first (scripts/build-package.sh), from the
# tree as it is, into OUT_DIR.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "check-package: $*" >&2; exit 1; }
# The catalogues whose translations the package must carry.
po="$here/../po"
if [ "${1:-}" = --build ]; then
  [ $# -eq 3 ] || fail "usage: $0 --build SOURCE_DIR OUT_DIR"
  deb=$("$here/build-package.sh" "$2" "$3" | tail -n1)
  po="$2/po"
else
  [ $# -eq 1 ] || fail "usage: $0 PACKAGE.deb | --build SOURCE_DIR OUT_DIR"
  deb=$(realpath "$1")
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "Checking $deb"

# Debian's own checks. As root it adds a note that it should not run as
# root, which is all it may say.
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log" >&2; fail "lintian failed"; }
if grep -v -x 'running with root privileges is not recommended!' "$work/lintian.log" >&2; then
  fail "lintian found the problems above"
fi
echo "lintian: no error, no warning"

app=org.example.StubwellPrize
root="$work/root"
dpkg-deb -x "$deb" "$root"
bin="$root/usr/bin/stubwell"
desktop="$root/usr/share/applications/$app.desktop"
metainfo="$root/usr/share/metainfo/$app.metainfo.xml"
icons="$root/usr/share/icons/hicolor"
doc="$root/usr/share/doc/stubwell-prize"
man="$root/usr/share/man/man1/stubwell.1.gz"
for f in "$bin" "$desktop" "$metainfo" "$icons/scalable/apps/$app.svg" "$doc/copyright" "$doc/changelog.gz" "$man"; do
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
grep -qx '  <project_license>MIT</project_license>' "$metainfo" || fail "the metainfo does not give the MIT licence"
# In every language of po/LINGUAS, as its catalogue has it; the names stay.
"$here/check-package-translations.py" "$desktop" "$metainfo" "$po" \
  || fail "the desktop entry or the metainfo lacks the catalogues' translations"

# The manual page renders without a warning from man or groff.
MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$man" >/dev/null 2>"$work/man.log" || true
[ ! -s "$work/man.log" ] || { cat "$work/man.log" >&2; fail "the manual page has problems"; }
# The copyright file is machine-readable (DEP-5) and names the licence.
head -n1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  || fail "the copyright file is not in the machine-readable format"
grep -qx 'License: Expat' "$doc/copyright" || fail "the copyright file does not give the Expat licence"
# Compressed for Debian: with no name or time stamp of its own.
for f in "$doc/changelog.gz" "$man"; do
  gzip -t "$f" || fail "${f#"$root"} is not gzip"
  [ "$(od -An -tx1 -j4 -N4 "$f" | tr -d ' ')" = 00000000 ] || fail "${f#"$root"} has a time stamp"
done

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
# Qt's own translations: the OK of the notices in the window's language.
for recommended in qt6-wayland qt6-translations-l10n; do
  grep -qxF "$recommended" <<<"$(package_names Recommends)" || fail "no recommendation of $recommended"
done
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
if grep -E 'R(UN)?PATH' <<<"$dynamic"; then
  fail "the installed program looks for libraries in a folder of its own"
fi

# Started from the unpacked copy, it must answer --version without a
# display, and come up on one and keep running until it is stopped.
version=$(dpkg-deb -f "$deb" Version)
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin" --version)" = "stubwell (Stubwell Prize) $version" ] \
  || fail "the installed program does not say its version $version"
status=0
QT_QPA_PLATFORM=offscreen timeout 5 "$bin" >"$work/run.log" 2>&1 || status=$?
[ "$status" -eq 124 ] || { cat "$work/run.log" >&2; fail "the installed program ended with status $status"; }
echo "check-package: all good"
