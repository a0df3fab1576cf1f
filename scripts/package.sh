#!/usr/bin/env bash
# Builds the Debian package from a clean clone into build/package/ and checks
# it (scripts/check-package.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests
cmake --preset default -B build/package -DCMAKE_BUILD_TYPE=Release -DSTUBWELL_BUILD_TESTS=OFF
cmake --build build/package
rm -f build/package/*.deb
(cd build/package && cpack -G DEB)
deb=$(ls build/package/*.deb)
scripts/check-package.sh build/package "$deb"
echo "Package: $deb"
