#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
for preset in default exact; do
  cmake --preset "$preset" -DSTUBWELL_WERROR=ON
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
