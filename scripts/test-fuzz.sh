#!/usr/bin/env bash
# Every fuzz target for a minute (FUZZ_SECONDS), all at once, after its libFuzzer build; any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "== fuzzing (libFuzzer, ASan + UBSan), ${FUZZ_SECONDS:-60} s per target"
start=$SECONDS
status=0
./fuzz/run.sh "${FUZZ_SECONDS:-60}" || status=$?
echo "fuzz stage: $((SECONDS - start)) s"
exit "$status"
