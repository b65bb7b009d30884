#!/usr/bin/env bash
# Release build of the benchmarks, then each of them (or those named) in turn.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/deps.sh >&2
export CCACHE_BASEDIR="$root"
build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLT_TESTS=OFF -DLT_BENCH=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" >&2
for program in "$build"/bench/lt_bench_*; do
  [ -x "$program" ] || continue
  "$program" "$@"
done
