#!/usr/bin/env bash
# Builds the Debian package, reproducibly: the same commit gives the same
# bytes, wherever and whenever it is built.
#
#   scripts/build-package.sh SOURCE_DIR OUT_DIR          the tree as it is
#   scripts/build-package.sh --clone REPO OUT_DIR        a clean clone of the
#                                                        committed HEAD of REPO
#
# The build (Release, from scratch every time) goes to OUT_DIR/build, the
# clone to OUT_DIR/source, the package to OUT_DIR; its path is the last line
# printed. Every time stamp comes from SOURCE_DATE_EPOCH, which is the last
# commit's time unless the caller sets it: CPack takes it for every file and
# archive member of the package, rcc for the resources compiled into the
# program. Debian's build flags (dpkg-buildflags, all hardening on) are used
# without -g, as the package is stripped, and the program gets no search path
# of its own for libraries (Qt's project setup gives it $ORIGIN/../lib): it
# takes the system's, as Debian asks.
set -euo pipefail

# CPack gives the package's archive members the modes the umask leaves.
umask 0022

clone=0
if [ "${1:-}" = --clone ]; then
  clone=1
  shift
fi
[ $# -eq 2 ] || { echo "usage: $0 [--clone] SOURCE_DIR OUT_DIR" >&2; exit 2; }
source=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
fail() { echo "build-package: $*" >&2; exit 1; }

rm -rf "$out/build" "$out/source" "$out"/*.deb
if [ "$clone" = 1 ]; then
  # The commit checked out where REPO is, also when REPO is a worktree of a
  # repository whose own HEAD is elsewhere.
  head=$(git -C "$source" rev-parse --verify HEAD) || fail "$source has no commit"
  git clone --quiet --no-checkout --no-hardlinks "$source" "$out/source"
  git -C "$out/source" fetch --quiet "$source" "$head"
  git -C "$out/source" -c advice.detachedHead=false checkout --quiet --detach "$head"
  source=$out/source
fi

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$source" log -1 --format=%ct 2>/dev/null) \
    || fail "$source is not a git checkout: set SOURCE_DATE_EPOCH"
fi
export SOURCE_DATE_EPOCH

# Debian's flags, with the source and build folders mapped to fixed names in
# whatever the compiler records.
build=$out/build
flags() {
  (cd "$source" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1")
}
cxxflags="$(flags CPPFLAGS) $(flags CXXFLAGS) -ffile-prefix-map=$build=build"
cxxflags=$(sed -E 's/(^| )-g( |$)/ /g' <<<"$cxxflags")
ldflags=$(flags LDFLAGS)

cmake -S "$source" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS="$cxxflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_SKIP_INSTALL_RPATH=ON \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  -DSTUBWELL_BUILD_TESTS=OFF -DSTUBWELL_BUILD_BENCH=OFF >"$out/configure.log" 2>&1 \
  || { cat "$out/configure.log" >&2; fail "configuring failed"; }
# What the package installs, and nothing else: the page's build tools are no
# part of it (cpack builds nothing itself, with the install's dependency on
# everything skipped above).
cmake --build "$build" --parallel 2 --target stubwell stubwell_docs stubwell_metadata >"$out/build.log" 2>&1 \
  || { cat "$out/build.log" >&2; fail "the build failed"; }
(cd "$build" && cpack -G DEB -B "$out") >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log" >&2; fail "cpack failed"; }
rm -rf "$out/_CPack_Packages"
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no package, or more than one"
echo "${debs[0]}"
