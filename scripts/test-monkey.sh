#!/usr/bin/env bash
# CI stage: the monkey under the sanitizers, seeds 1-4 x 30,000 frames, in parallel.
# Usage: scripts/test-monkey.sh [BUILD_DIR]   (a build with tenfold_monkey; ./test passes build-asan)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-asan}
cmake --build "$build" --target tenfold_monkey >/dev/null
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec scripts/monkey.sh "$build" 30000 4 4
