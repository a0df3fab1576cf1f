#!/usr/bin/env bash
# Builds everything with warnings as errors, and the browser edition, and runs
# every test: in the release build (with the browser tests), in the core built
# with exact graph-height rounding, and in the build with AddressSanitizer and
# UndefinedBehaviorSanitizer, which stops at the first report.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --tests
for preset in default exact asan; do
  cmake --preset "$preset" -DSTUBWELL_WERROR=ON
  cmake --build --preset "$preset"
  # The page that the browser tests open, in build/web; made from the
  # default build, which is then up to date.
  if [ "$preset" = default ]; then
    scripts/web.sh
  fi
  ctest --preset "$preset"
done
