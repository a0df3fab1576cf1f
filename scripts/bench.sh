#!/usr/bin/env bash
# Builds the benchmarks (preset "bench", Release) and runs them on the
# offscreen platform, so no display is needed. Every figure is a ratio to a
# floor timed alternately with it in the same run: absolute times drift on a
# shared machine, ratios hold. Arguments go to each benchmark program, e.g.
# --benchmark_repetitions=3 for a quick look.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --tests
cmake --preset bench >/dev/null
cmake --build --preset bench --parallel "$(nproc)"

export QT_QPA_PLATFORM=offscreen
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Qt warns without one and falls back to a directory of its own.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  mkdir -m 700 "$scratch/runtime"
  export XDG_RUNTIME_DIR="$scratch/runtime"
fi

status=0
for program in core_bench window_bench start_bench; do
  echo
  echo "== $program"
  build/bench/bench/$program "$@" | tee -a "$scratch/log" || status=1
done

# Instructions to the first frame, counted by callgrind: the same on a busy
# machine as on an idle one, where the times above move with the load. The
# start's target is against its true floor, the same window of plain Qt
# widgets (start_widgets); the others are reported. Each count is the median
# of three runs.
echo
echo "== start instructions (callgrind)"
instructions() {
  local run
  for run in 1 2 3; do
    STUBWELL_BENCH_FRAME_FD=3 LD_PRELOAD=$PWD/build/bench/bench/libstubwell_firstframe.so \
      valgrind --tool=callgrind --callgrind-out-file="$scratch/callgrind.out" "$1" 3>/dev/null 2>"$scratch/callgrind.log"
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$scratch/callgrind.log"
  done | sort -n | sed -n 2p
}
time_ratio() {
  sed -n "s|^ratio  start: ui/stubwell / $1 .* \([0-9.]*x\)  \[.*|\1|p" "$scratch/log"
}
program=$(instructions build/bench/ui/stubwell)
count=$(instructions build/bench/bench/start_widgets)
awk -v p="$program" -v f="$count" -v t="$(time_ratio 'its own widgets,')" 'BEGIN {
  r = p / f
  printf "instructions  start: ui/stubwell / %-40s %5.3fx  [%.1fM vs %.1fM]  target <= 1.05x  %s  (time %s)\n",
    "start_widgets (its own widgets)", r, p / 1e6, f / 1e6, r <= 1.05 ? "met" : "MISSED", t == "" ? "not run" : t
  exit r <= 1.05 ? 0 : 1 }' | tee -a "$scratch/log" || status=1
for floor in start_onelabel start_minimal; do
  count=$(instructions "build/bench/bench/$floor")
  awk -v p="$program" -v f="$count" -v n="$floor" 'BEGIN {
    printf "instructions  start: ui/stubwell / %-40s %5.2fx  [%.1fM vs %.1fM]\n", n, p / f, p / 1e6, f / 1e6 }' |
    tee -a "$scratch/log"
done

# The browser edition in headless Chromium, on the page scripts/web.sh
# builds: its start and its runs against floors of its own (bench/web), each
# target judged on the median of three runs.
echo
echo "== browser edition (headless Chromium)"
scripts/web.sh >/dev/null
node bench/web/bench.mjs | tee -a "$scratch/log" || status=1

echo
echo "== Stubwell Prize benchmarks on $(nproc) cores: subject / floor, median over repetitions [range]"
grep -E '^(ratio|memory|instructions|reported) |for reference' "$scratch/log" || true
exit $status
