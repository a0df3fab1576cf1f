#!/usr/bin/env bash
# Builds everything with warnings as errors, and the browser edition, and runs
# every test: in the release build (with the browser tests), in the core built
# with exact graph-height rounding, and in the build with AddressSanitizer and
# UndefinedBehaviorSanitizer, which stops at the first report.
#
# The release build's tests run side by side (the test presets set how many),
# and mostly wait on browsers and displays: the other two builds are compiled
# meanwhile, at the lowest priority, so that the tests keep the cores they
# need. Their output goes to build/presets.log, shown when they end.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --tests
for preset in default exact asan; do
  cmake --preset "$preset" -DSTUBWELL_WERROR=ON
done
cmake --build --preset default
# The page that the browser tests open, in build/web; made from the default
# build, which is then up to date.
scripts/web.sh

log=build/presets.log
(nice -n 19 cmake --build --preset exact && nice -n 19 cmake --build --preset asan) >"$log" 2>&1 &
builds=$!
trap 'kill "$builds" 2>/dev/null || true' EXIT
status=0
ctest --preset default || status=$?
built=0
wait "$builds" || built=$?
trap - EXIT
cat "$log"
[ "$built" -eq 0 ] || { echo "test.sh: building the exact or the asan preset failed" >&2; exit "$built"; }
[ "$status" -eq 0 ] || exit "$status"

for preset in exact asan; do
  ctest --preset "$preset"
done
