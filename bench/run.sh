#!/usr/bin/env bash
# Builds and runs the benchmark suite (Release).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTENFOLD_TESTS=OFF -DTENFOLD_WERROR=OFF >/dev/null
cmake --build build-bench --target tenfold_bench
./build-bench/tenfold_bench "$@"
