#!/usr/bin/env bash
# Builds the Debian package from a clean clone of the last commit into
# build/package/ (scripts/build-package.sh: byte for byte the same at every
# build of that commit) and checks it (scripts/check-package.sh). Changes not
# yet committed are not in it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests
if [ -n "$(git status --porcelain --untracked-files=all)" ]; then
  echo "package.sh: note: built from the last commit, without the uncommitted changes here" >&2
fi
rm -rf build/package
deb=$(scripts/build-package.sh --clone . build/package | tail -n1)
scripts/check-package.sh "$deb"
echo "Package: $deb"
