#!/usr/bin/env bash
# Builds the Debian package once more, from a clean clone of the committed
# HEAD of REPO in a folder of its own, later, with another umask, time zone
# and locale, and checks that it is byte for byte PACKAGE.deb, which was built
# from REPO's tree (scripts/check-package.sh --build).
#   scripts/check-reproducible.sh REPO PACKAGE.deb
#
# The two are the same source only while REPO's tree is its HEAD. A tree with
# uncommitted changes, new files included, is no ground for a comparison:
# there the check is skipped (status 77) and says so, except under CI, where
# the tree is a fresh clone and a change in it is a fault, so it fails.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "check-reproducible: $*" >&2; exit 1; }
[ $# -eq 2 ] || fail "usage: $0 REPO FIRST_DIR"
repo=$(cd "$1" && pwd)
debs=("$2"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single package in $2 to compare with"
first=$(realpath "${debs[0]}")

changes=$(git -C "$repo" status --porcelain --untracked-files=all) || fail "$repo is not a git checkout"
if [ -n "$changes" ]; then
  echo "The tree differs from its last commit:"
  echo "$changes"
  if [ -n "${CI:-}" ]; then
    fail "under CI the tree must be its last commit"
  fi
  echo "check-reproducible: skipped: $first holds these changes, a clone of the last commit does not; commit them and run it again"
  exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/stubwell-reproducible.XXXXXXXX")
trap 'rm -rf "$work"' EXIT
echo "Building $(git -C "$repo" rev-parse --short HEAD) again in $work/second"
second=$(umask 0002 && TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 "$here/build-package.sh" --clone "$repo" "$work/second" | tail -n1)

if cmp -s "$first" "$second"; then
  echo "check-reproducible: the two builds are byte for byte the same ($(sha256sum <"$first" | cut -c1-16)...)"
  exit 0
fi

# Where they differ: the archive's members, then the files in each.
echo "check-reproducible: $first and $second differ" >&2
one=$work/one two=$work/two
mkdir -p "$one" "$two"
diff <(ar tv "$first") <(ar tv "$second") >&2 || true
(cd "$one" && ar x "$first") && (cd "$two" && ar x "$second")
for member in "$one"/*; do
  name=$(basename "$member")
  cmp -s "$member" "$two/$name" || echo "  member $name differs" >&2
done
diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$second") >&2 || true
diff <(dpkg-deb -I "$first") <(dpkg-deb -I "$second") >&2 || true
mkdir -p "$one/root" "$two/root"
dpkg-deb -x "$first" "$one/root" && dpkg-deb -x "$second" "$two/root"
diff -r "$one/root" "$two/root" >&2 || true
exit 1
