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
  grep -h "not seen:" "$work/$seed.err" >&2 || true
  if [ "$(cat "$work/$seed.rc")" != 0 ]; then status=1; tail -5 "$work/$seed.err" >&2; fi
done
# What the seeds saw together: a screen, jigsaw scene or mode counts once any seed saw it.
union=""
for kind in screens scenes modes; do
  total=$(awk -v k=" $kind=" '{ i = index($0, k); if (i && !t) { split(substr($0, i + length(k)), a, "[/ ]"); t = a[2] } } END { print t + 0 }' "$work"/*.out)
  common=""
  for seed in $(seq 1 "$seeds"); do
    list=$({ grep -h "^monkey $seed $kind not seen:" "$work/$seed.err" || true; } | sed 's/.*not seen://' | tr ' ' '\n' | sed '/^$/d' | sort -u)
    if [ "$seed" = 1 ]; then common=$list; else common=$(comm -12 <(echo "$common") <(echo "$list") | sed '/^$/d' || true); fi
  done
  missing=$(echo "$common" | sed '/^$/d' | wc -l)
  union="$union $kind=$(( total - missing ))/$total"
  if [ -n "$common" ]; then echo "monkey union $kind not seen: $(echo $common)" >&2; fi
done
violations=$(grep -ho " violations=[0-9]*" "$work"/*.out | cut -d= -f2 | awk '{n += $1} END {print n + 0}')
echo "monkey union of $seeds seeds:$union violations=${violations:-0}"
echo "monkey: $seeds seeds x $frames frames in $(( $(date +%s) - start )) s"
exit $status
