#!/usr/bin/env bash
# Builds everything with warnings as errors, and the browser edition, and runs
# every test: in the release build (with the browser tests), in the core built
# with exact graph-height rounding, and in the build with AddressSanitizer and
# UndefinedBehaviorSanitizer, which stops at the first report.
#
# The release build's tests run side by side (the test presets set how many),
# and mostly wait on browsers and displays: the other two builds are compiled
# meanwhile, at the lowest priority, so that the tests keep the cores they
# need. Their output goes to build/presets.log, shown when they end; then
# their tests run, side by side too.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --tests
# The three configured side by side: each mostly waits on one process.
mkdir -p build
configuring=()
for preset in default exact asan; do
  cmake --preset "$preset" -DSTUBWELL_WERROR=ON >"build/configure-$preset.log" 2>&1 &
  configuring+=($!)
done
configured=0
for pid in "${configuring[@]}"; do
  wait "$pid" || configured=$?
done
cat build/configure-{default,exact,asan}.log
[ "$configured" -eq 0 ] || { echo "test.sh: configuring a preset failed" >&2; exit "$configured"; }
cmake --build --preset default

# The other two builds, compiled at the lowest priority from here on, so that
# the page's build and the release build's tests keep the cores they need.
log=build/presets.log
(nice -n 19 cmake --build --preset exact && nice -n 19 cmake --build --preset asan) >"$log" 2>&1 &
builds=$!
trap 'kill "$builds" 2>/dev/null || true' EXIT

# The page that the browser tests open, in build/web; made from the default
# build, which is then up to date.
scripts/web.sh

status=0
ctest --preset default || status=$?
built=0
wait "$builds" || built=$?
trap - EXIT
cat "$log"
[ "$built" -eq 0 ] || { echo "test.sh: building the exact or the asan preset failed" >&2; exit "$built"; }
[ "$status" -eq 0 ] || exit "$status"

# Their tests side by side, the exact build's shown after the asan build's.
exact_log=build/exact-tests.log
ctest --preset exact >"$exact_log" 2>&1 &
exact=$!
trap 'kill "$exact" 2>/dev/null || true' EXIT
status=0
ctest --preset asan || status=$?
exact_status=0
wait "$exact" || exact_status=$?
trap - EXIT
cat "$exact_log"
[ "$status" -eq 0 ] || exit "$status"
exit "$exact_status"
