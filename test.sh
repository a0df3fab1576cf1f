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

# Runs the function named first in the background, its output kept in the
# file named second, and the one named third meanwhile; then shows that
# output. Fails as the third failed, or else as the first did.
beside() {
  local background=$1 log=$2 foreground=$3 status=0 behind=0
  "$background" >"$log" 2>&1 &
  local pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  "$foreground" || status=$?
  wait "$pid" || behind=$?
  trap - EXIT
  cat "$log"
  [ "$status" -eq 0 ] || return "$status"
  return "$behind"
}

# The other two builds, at the lowest priority, so that the page's build and
# the release build's tests keep the cores they need.
other_builds() { nice -n 19 cmake --build --preset exact && nice -n 19 cmake --build --preset asan; }
# The page that the browser tests open, in build/web; made from the default
# build, which is then up to date.
page_and_tests() { scripts/web.sh && ctest --preset default; }
exact_tests() { ctest --preset exact; }
asan_tests() { ctest --preset asan; }

beside other_builds build/presets.log page_and_tests
beside exact_tests build/exact-tests.log asan_tests
