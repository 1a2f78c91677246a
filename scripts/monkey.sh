#!/usr/bin/env bash
# The long monkey run for the record: 8 seeds x 1,000,000 frames, a few seeds at a time.
# Usage: scripts/monkey.sh [BUILD_DIR] [FRAMES] [SEEDS] [PARALLEL]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
frames=${2:-1000000}
seeds=${3:-8}
parallel=${4:-4}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() {
  local seed=$1
  mkdir -p "$work/$seed"
  if "$build/tenfold_monkey" --seed "$seed" --frames "$frames" --data-dir "$work/$seed" --out . \
      >"$work/$seed.out" 2>"$work/$seed.err"; then
    echo 0 >"$work/$seed.rc"
  else
    echo 1 >"$work/$seed.rc"
  fi
}
start=$(date +%s)
for seed in $(seq 1 "$seeds"); do
  run "$seed" &
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n; done
done
wait
status=0
for seed in $(seq 1 "$seeds"); do
  cat "$work/$seed.out"
  grep -h "screens not seen" "$work/$seed.err" >&2 || true
  if [ "$(cat "$work/$seed.rc")" != 0 ]; then status=1; tail -5 "$work/$seed.err" >&2; fi
done
echo "monkey: $seeds seeds x $frames frames in $(( $(date +%s) - start )) s"
exit $status
