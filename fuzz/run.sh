#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) and fuzzes each for SECONDS, all at once (or
# FUZZ_JOBS at a time). Findings go to fuzz/findings/<target>/; one line per target; exit 1 on any.
#   fuzz/run.sh 60                 every target, a minute each
#   fuzz/run.sh 3600 saved_game    named targets only
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: fuzz/run.sh SECONDS [TARGET...]}
shift
build=${FUZZ_BUILD_DIR:-build-fuzz}

cxx=""
for c in clang++-14 clang++; do
  if command -v "$c" >/dev/null; then cxx=$c; break; fi
done
[ -n "$cxx" ] || { echo "fuzz: clang++ is needed (scripts/deps.sh installs clang-14)" >&2; exit 2; }
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# -O1 with line tables: quick to build, fast enough to fuzz, readable stacks; asserts stay on.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
  -DCMAKE_CXX_COMPILER="$cxx" "${launcher[@]}" -DTENFOLD_FUZZ=ON -DTENFOLD_TESTS=OFF -DTENFOLD_BENCH=OFF \
  -DTENFOLD_WERROR=ON >/dev/null
cmake --build "$build" --target tenfold_fuzz -j "${FUZZ_BUILD_JOBS:-$(nproc)}"

if [ $# -gt 0 ]; then targets=("$@"); else
  targets=()
  for f in fuzz/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi

dict_of() {
  case "$1" in
    saved_game | hex_document | falling_document) echo fuzz/dict/xml.dict ;;
    localization | pop_board | dates | slide_document) echo fuzz/dict/csv.dict ;;
    wav | preferences_db) echo "" ;;
    *) echo fuzz/dict/json.dict ;;
  esac
}

# Shipped files a target starts from (fuzz/shipped.txt), as libFuzzer's @list of seed files.
seeds_of() {
  local list="$build/seeds-$1.txt" line
  : >"$list"
  while read -r name globs; do
    [ "$name" = "$1" ] || continue
    for g in $globs; do
      for f in $g; do [ -f "$f" ] && echo "$PWD/$f" >>"$list"; done
    done
  done < <(grep -v '^#' fuzz/shipped.txt)
  [ -s "$list" ] && echo "-seed_inputs=@$list"
}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/logs"

run_one() {
  local t=$1 findings=fuzz/findings/$1 work=$build/corpus/$1
  mkdir -p "$findings" "$work"
  # Only this run's findings count; a fixed one lives on in fuzz/regressions/.
  rm -f "$findings"/crash-* "$findings"/timeout-* "$findings"/leak-* "$findings"/oom-* "$findings"/slow-unit-*
  local args=(-max_total_time="$seconds" -timeout=2 -rss_limit_mb=1024 -max_len=65536 -print_final_stats=1
              -artifact_prefix="$findings/")
  local dict seeds
  dict=$(dict_of "$t"); [ -n "$dict" ] && args+=(-dict="$dict")
  seeds=$(seeds_of "$t" || true); [ -n "$seeds" ] && args+=("$seeds")
  local dirs=("$work" "fuzz/corpus/$t")
  [ -d "fuzz/regressions/$t" ] && dirs+=("fuzz/regressions/$t")
  "$build/fuzz_$t" "${args[@]}" "${dirs[@]}" >"$build/logs/$t.log" 2>&1 || true
}

jobs=${FUZZ_JOBS:-${#targets[@]}}
running=0
for t in "${targets[@]}"; do
  [ -x "$build/fuzz_$t" ] || { echo "fuzz: no target $t" >&2; exit 2; }
  run_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then wait -n; running=$((running - 1)); fi
done
wait

count() { find "fuzz/findings/$1" -maxdepth 1 -name "$2-*" 2>/dev/null | wc -l; }
stat_of() { sed -n "s/^stat::$2: *//p" "$build/logs/$1.log" | tail -n 1; }
found=0
printf '%-18s %10s %8s %7s %6s %7s %8s %5s %4s\n' target runs exec/s corpus cov crashes timeouts leaks ooms
for t in "${targets[@]}"; do
  log=$build/logs/$t.log
  last=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  corp=$(sed -n 's/.* corp: \([0-9]*\)\/.*/\1/p' <<<"$last")
  crashes=$(count "$t" crash); timeouts=$(count "$t" timeout); leaks=$(count "$t" leak); ooms=$(count "$t" oom)
  # A sanitizer report that left no artifact (start-up, seed replay) is still a crash.
  if [ "$crashes$timeouts$leaks$ooms" = "0000" ] && grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:|fuzz finding:' "$log"; then
    crashes=1
  fi
  printf '%-18s %10s %8s %7s %6s %7s %8s %5s %4s\n' "$t" "$(stat_of "$t" number_of_executed_units)" \
    "$(stat_of "$t" average_exec_per_sec)" "${corp:-0}" "${cov:-0}" "$crashes" "$timeouts" "$leaks" "$ooms"
  [ $((crashes + timeouts + leaks + ooms)) -eq 0 ] || found=1
done
if [ "$found" -ne 0 ]; then
  echo "fuzz: findings in fuzz/findings/ (logs in $build/logs/); save each input under fuzz/regressions/<target>/ once fixed" >&2
fi
exit "$found"
