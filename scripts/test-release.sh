#!/usr/bin/env bash
# The Release configuration (g++ -O3, benchmarks on) builds, and every benchmark runs once, briefly,
# so an optimised build or a benchmark can never silently stop building.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "== release build (g++ -O3) and one short pass of every benchmark"
start=$SECONDS
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ -DTENFOLD_BENCH=ON \
  -DTENFOLD_TESTS=OFF -DTENFOLD_WERROR=ON >/dev/null
cmake --build build-release -j "$(nproc)"
./build-release/tenfold_bench --benchmark_min_time=0.01
echo "release stage: $((SECONDS - start)) s"
