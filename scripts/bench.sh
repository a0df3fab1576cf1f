#!/usr/bin/env bash
# Builds the benchmarks (preset "bench", Release) and runs them on the
# offscreen platform, so no display is needed. Every figure is a ratio to a
# floor timed alternately with it in the same run: absolute times drift on a
# shared machine, ratios hold. Arguments go to each benchmark program, e.g.
# --benchmark_repetitions=3 for a quick look.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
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

echo
echo "== Stubwell Prize benchmarks on $(nproc) cores: subject / floor, median over repetitions [range]"
grep -E '^(ratio|memory) |for reference' "$scratch/log" || true
exit $status
