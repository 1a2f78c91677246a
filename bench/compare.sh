#!/usr/bin/env bash
# Side-by-side measurement of Tenfold and the packaged peer games listed in bench/peers.tsv, in one
# private X server (Xvfb 1280x1400x24, no window manager), software rendering, a fresh HOME and XDG
# folders per run, one warm-up and then RUNS runs, median (min-max).
#
#   bench/compare.sh [--strict] [--runs N] [--bin PATH] [--out FILE]
#
# Prints one row per figure: figure | tenfold | peer (kind) | ratio | goal | PASS/MISS. With --strict
# the exit status is 1 when any row is not PASS. A peer that is not installed prints "not installed";
# a goal relative to peers with no peer measured is "NO PEER" (not a pass).
set -uo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)

STRICT=0
RUNS=7
BIN="$ROOT/build/tenfold"
BENCH="$ROOT/build/tenfold_bench"
OUT=""
while [ $# -gt 0 ]; do
  case "$1" in
    --strict) STRICT=1 ;;
    --runs) RUNS="$2"; shift ;;
    --bin) BIN="$2"; shift ;;
    --out) OUT="$2"; shift ;;
    *) echo "usage: bench/compare.sh [--strict] [--runs N] [--bin PATH] [--out FILE]" >&2; exit 2 ;;
  esac
  shift
done

./scripts/deps.sh >&2 || exit 1
# The peers are Debian packages named after their command, installed the way deps.sh installs.
install_peers() {
  local missing=() kind cmd _ pkg sudo=""
  while IFS=$'\t' read -r kind cmd _; do
    case "$kind" in ''|\#*) continue ;; esac
    pkg=$(basename "${cmd%% *}")
    command -v "${cmd%% *}" >/dev/null 2>&1 || missing+=("$pkg")
  done <bench/peers.tsv
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || { echo "compare: not root; peers missing: ${missing[*]}" >&2; return 0; }
    sudo=sudo
  fi
  echo "compare: installing peers: ${missing[*]}" >&2
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2 ||
    echo "compare: some peers could not be installed; they print \"not installed\"" >&2
}
install_peers
if [ ! -x "$BIN" ]; then
  echo "compare: building $BIN" >&2
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null && cmake --build build -j 4 >&2 || exit 1
fi

TMP=$(mktemp -d /tmp/tenfold-compare.XXXXXX)
XVFB_PID=""
GAME_PID=""
cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  rm -rf "$TMP"
}
trap cleanup EXIT

cc -O2 -o "$TMP/xprobe" bench/xprobe.c -lX11 -lm || { echo "compare: cannot build bench/xprobe.c" >&2; exit 1; }
XPROBE="$TMP/xprobe"

# One X server for everything, on a display number it picks itself.
mkfifo "$TMP/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1400x24 -nolisten tcp 3>"$TMP/displayfd" >"$TMP/xvfb.log" 2>&1 &
XVFB_PID=$!
read -r -t 10 DISPLAY_NUMBER <"$TMP/displayfd" || { echo "compare: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$DISPLAY_NUMBER"
TICKS=$(getconf CLK_TCK)

# --- measuring helpers --------------------------------------------------------------------------

fresh_env() {
  local home
  home=$(mktemp -d "$TMP/home.XXXXXX")
  mkdir -p "$home/data" "$home/config" "$home/cache"
  export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache"
  export XDG_RUNTIME_DIR="$home/run"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
}

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }

# Context switches of every thread: each is a wake-up of the process.
wakeups() {
  local total=0 t v
  for t in /proc/"$1"/task/*; do
    v=$(awk '/^voluntary_ctxt_switches|^nonvoluntary_ctxt_switches/{s += $2} END {print s + 0}' "$t/status" 2>/dev/null)
    total=$((total + ${v:-0}))
  done
  echo "$total"
}

# launch CMD...: sets GAME_PID MAP_MS FIRST_MS WIN WIN_X WIN_Y WIN_W WIN_H.
launch() {
  local line
  line=$(XPROBE_LOG="$TMP/program.log" "$XPROBE" launch -- "$@")
  read -r GAME_PID MAP_MS FIRST_MS WIN WIN_X WIN_Y WIN_W WIN_H <<<"$line"
  [ "${FIRST_MS:--1}" != "-1" ]
}

stop_game() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null
  for _ in $(seq 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$GAME_PID" 2>/dev/null
  GAME_PID=""
}

# CPU of the game (and Xvfb) over SECONDS while COMMAND runs (or sleeps): "game% xvfb% wakeups/s".
measure_cpu() {
  local seconds=$1; shift
  local g0 x0 w0 g1 x1 w1
  kill -0 "$GAME_PID" 2>/dev/null || { echo "- - -"; return; }
  g0=$(cpu_ticks "$GAME_PID"); x0=$(cpu_ticks "$XVFB_PID"); w0=$(wakeups "$GAME_PID")
  if [ $# -gt 0 ]; then "$@"; else sleep "$seconds"; fi
  g1=$(cpu_ticks "$GAME_PID"); x1=$(cpu_ticks "$XVFB_PID"); w1=$(wakeups "$GAME_PID")
  # A program that handed its window to another process (or died) gives no figure.
  kill -0 "$GAME_PID" 2>/dev/null || { echo "- - -"; return; }
  awk -v g=$((g1 - g0)) -v x=$((x1 - x0)) -v w=$((w1 - w0)) -v s="$seconds" -v t="$TICKS" \
    'BEGIN {printf "%.2f %.2f %.1f\n", 100 * g / t / s, 100 * x / t / s, w / s}'
}

memory() {
  local rss pss threads
  rss=$(awk '/^VmRSS/{print $2 / 1024}' "/proc/$GAME_PID/status")
  pss=$(awk '/^Pss:/{print $2 / 1024}' "/proc/$GAME_PID/smaps_rollup" 2>/dev/null)
  threads=$(awk '/^Threads/{print $2}' "/proc/$GAME_PID/status")
  echo "${rss:-0} ${pss:-0} ${threads:-0}"
}

click() { xdotool mousemove --window "$WIN" "$1" "$2" click 1 >/dev/null 2>&1; }

# Runs a peer's start-up tokens: "x,y" clicks (window pixels), "dbl:x,y" double clicks, "key:NAME"
# keys, "wait:S" pauses.
startup() {
  local token
  for token in $1; do
    case "$token" in
      key:*) xdotool key --window "$WIN" "${token#key:}" >/dev/null 2>&1 ;;
      wait:*) sleep "${token#wait:}" ;;
      dbl:*) token=${token#dbl:}; xdotool mousemove --window "$WIN" "${token%,*}" "${token#*,}" click --repeat 2 --delay 80 1 >/dev/null 2>&1 ;;
      *,*) click "${token%,*}" "${token#*,}" ;;
    esac
    sleep 0.3
  done
}

# Median (min-max) of numbers, one per line on stdin.
summary() {
  sort -g | awk '{v[NR] = $1} END {if (NR == 0) {print "-"; exit} m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
    printf "%s (%s-%s)\n", m, v[1], v[NR]}'
}
median() { sort -g | awk '{v[NR] = $1} END {if (NR == 0) print ""; else print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

declare -A SAMPLES
add() { [ -n "$2" ] && [ "$2" != - ] && SAMPLES[$1]+="$2"$'\n'; return 0; }
values() { printf '%s' "${SAMPLES[$1]:-}" | grep -v '^$'; }

# --- Tenfold -----------------------------------------------------------------------------------

# The window is 720 x 1280, so canvas units are pixels: x + 360, 640 - y.
seed_data() {
  printf '%s\n' '{"cmd":"pref.set","key":"Classic_playedBefore","int":1}' '{"cmd":"quit"}' |
    "$BIN" --headless --data-dir "$1" >/dev/null 2>&1
}

tenfold_run() {
  local keep=$1 data line
  fresh_env
  data=$(mktemp -d "$TMP/data.XXXXXX")
  seed_data "$data"
  launch "$BIN" --size 720x1280 --renderer software --data-dir "$data" || { stop_game; return 1; }
  sleep "$(awk -v m="$MAP_MS" 'BEGIN {s = 3 - m / 1000; print (s > 0 ? s : 0)}')"
  read -r rss pss threads <<<"$(memory)"
  read -r idle xidle wake <<<"$(measure_cpu 10)"
  # Into a classic game: the mode tile, then the classic entry of the mode popup.
  click 360 173; sleep 1; click 220 556; sleep 3
  read -r still _ stillwake <<<"$(measure_cpu 10)"
  # A tray shape picked up and carried round the board at 60 Hz.
  xdotool mousemove --window "$WIN" 360 1009 mousedown 1 >/dev/null 2>&1
  read -r drag xdrag _ <<<"$(measure_cpu 10 "$XPROBE" circle "$WIN" 360 560 150 10 60)"
  xdotool mouseup 1 >/dev/null 2>&1
  stop_game
  [ "$keep" = 1 ] || return 0
  add first "$FIRST_MS"; add map "$MAP_MS"; add rss "$rss"; add pss "$pss"; add threads "$threads"
  add idle "$idle"; add xidle "$xidle"; add wake "$wake"; add still "$still"; add stillwake "$stillwake"
  add drag "$drag"; add xdrag "$xdrag"
}

# Play on the game's other boards, each from a fresh start through the mode list: a falling-block
# game left alone; star pop with a click every 0.5 s on random cells of its board; a jigsaw piece
# carried round a circle over the board at 60 Hz.
tenfold_play() {
  local kind=$1 keep=$2 data play x y
  fresh_env
  data=$(mktemp -d "$TMP/data.XXXXXX")
  printf '%s\n' '{"cmd":"pref.set","key":"PopPlayedBefore","int":3}' '{"cmd":"quit"}' |
    "$BIN" --headless --data-dir "$data" >/dev/null 2>&1
  launch "$BIN" --size 720x1280 --renderer software --data-dir "$data" || { stop_game; return 1; }
  sleep 2
  case "$kind" in
    falling)
      click 360 955; sleep 2
      read -r play _ <<<"$(measure_cpu 10)" ;;
    same)
      click 360 564; sleep 3
      # The stars span canvas x -313.5..313.5, y -353.5..273.5: window x 46..674, y 366..994.
      same_clicks() { for _ in $(seq 20); do x=$((46 + RANDOM % 628)); y=$((366 + RANDOM % 628)); click "$x" "$y"; sleep 0.5; done; }
      read -r play _ <<<"$(measure_cpu 10 same_clicks)" ;;
    jigsaw)
      click 360 1053; sleep 1.5; click 360 340; sleep 1.5; click 120 300; sleep 2
      xdotool mousemove --window "$WIN" 234 1033 mousedown 1 >/dev/null 2>&1
      read -r play _ <<<"$(measure_cpu 10 "$XPROBE" circle "$WIN" 360 470 150 10 60)"
      xdotool mouseup 1 >/dev/null 2>&1 ;;
  esac
  stop_game
  [ "$keep" = 1 ] && add "play.$kind" "${play:-}"
  return 0
}

# Update + render p99 (ms) from the last `stats` answer in a driver transcript; fails when no frame
# was drawn (a build without the render command times updates only).
frame_p99() {
  local last
  last=$(grep '"cmd":"stats"' "$1" | tail -1)
  grep -q '"renderMs":{"count":0' <<<"$last" && return 1
  sed -n 's/.*"renderMs":{[^}]*"p99":\([0-9.e+-]*\).*"updateMs":{[^}]*"p99":\([0-9.e+-]*\).*/\1 \2/p' <<<"$last" |
    awk '{printf "%.2f\n", $1 + $2}'
}

# A star-pop board of one colour: one tap pops all hundred stars, the busiest frame of that game.
star_burst() {
  local level="" r c data
  for r in $(seq 0 9); do for c in $(seq 0 9); do level+="$r|$c|1||"; done; done
  level=${level%||}
  data=$(mktemp -d "$TMP/data.XXXXXX")
  cat >"$TMP/burst.jsonl" <<EOF
{"cmd":"until","screen":"MainScreenUI","timeout":10}
{"cmd":"pref.set","key":"PopPlayedBefore","int":3}
{"cmd":"pref.set","key":"Level","int":1}
{"cmd":"pref.set","key":"LevelData","string":"$level"}
{"cmd":"tap","path":"MainScreenUI/Modes/pop"}
{"cmd":"until","node":"GamePopUI/Content/Play/Board/Star_9_9","timeout":4}
{"cmd":"frames","count":120}
{"cmd":"render","frames":true}
{"cmd":"stats","reset":true}
{"cmd":"tap","path":"GamePopUI/Content/Play/Board/Star_5_5"}
{"cmd":"advance","seconds":2}
{"cmd":"node","path":"GamePopUI/Content/Play/Board/Star_5_5"}
{"cmd":"stats"}
{"cmd":"quit"}
EOF
  "$BIN" --headless --size 720x1280 --data-dir "$data" --script "$TMP/burst.jsonl" 2>/dev/null >"$TMP/burst.out"
  # The burst happened only when the tapped star is gone.
  grep '"cmd":"node"' "$TMP/burst.out" | grep -q '"exists":false' || return 1
  frame_p99 "$TMP/burst.out"
}

# A classic board whose rows 7 to 9 wait for a vertical three-bar in column 0: the busiest frame is
# the three-line clear with its particles. Headless, software rendering, update and render timed.
busiest_frame() {
  local doc="" r c colour colours=(BLUE YELLOW BROWN GREEN ORANGE RED PURPLE) data
  for r in $(seq 0 9); do
    for c in $(seq 0 9); do
      colour=NONE
      if [ "$r" -ge 7 ] && [ "$c" -gt 0 ]; then colour=${colours[$(((r + c) % 7))]}; fi
      doc+="<block row=\\\"$r\\\" col=\\\"$c\\\"><color color=\\\"$colour\\\" /></block>"
    done
  done
  doc="<resources><totalScore score=\\\"0\\\" /><currentScore score=\\\"100\\\" /><timerValue time=\\\"120\\\" /><currentMode modeId=\\\"1\\\" /><linesValue lines=\\\"0\\\" /><suggestedObject1 objectName=\\\"Bar3V(Clone)\\\" /><suggestedObject2 objectName=\\\"Dot1(Clone)\\\" /><suggestedObject3 objectName=\\\"Dot1(Clone)\\\" />$doc</resources>"
  data=$(mktemp -d "$TMP/data.XXXXXX")
  cat >"$TMP/busiest.jsonl" <<EOF
{"cmd":"pref.set","key":"Classic_playedBefore","int":1}
{"cmd":"until","screen":"MainScreenUI","timeout":10}
{"cmd":"pref.set","key":"NewGameDataclassic","string":"$doc"}
{"cmd":"tap","path":"MainScreenUI/Modes/classic"}
{"cmd":"until","screen":"SelectBrixelModelPopup","timeout":2}
{"cmd":"frames","count":20}
{"cmd":"tap","path":"SelectBrixelModelPopup/Panel/Modes/classic"}
{"cmd":"until","screen":"GamePlayUI","timeout":3}
{"cmd":"frames","count":30}
{"cmd":"render","frames":true}
{"cmd":"stats","reset":true}
{"cmd":"drag","from":{"path":"objcontainer1"},"to":{"path":"Block_8_0"},"steps":10,"carry":"objcontainer1/Bar3V(Clone)/blocksContainer/ColliderObject"}
{"cmd":"advance","seconds":2}
{"cmd":"node","path":"Block_8_5"}
{"cmd":"stats"}
{"cmd":"quit"}
EOF
  "$BIN" --headless --size 720x1280 --data-dir "$data" --script "$TMP/busiest.jsonl" 2>/dev/null >"$TMP/busiest.out"
  # The clear happened only when the row is empty again, and frames were drawn (a build without
  # the render command times updates only).
  grep '"cmd":"node"' "$TMP/busiest.out" | grep -q '"sprite":"cell_empty"' || return 1
  grep '"cmd":"render"' "$TMP/busiest.out" | grep -q '"ok":true' || return 1
  frame_p99 "$TMP/busiest.out"
}

# --- peers -------------------------------------------------------------------------------------

peer_run() {
  local kind=$1 cmd=$2 tokens=$3 keep=$4 name=$5 cells x y
  fresh_env
  # shellcheck disable=SC2086
  launch $cmd || { stop_game; return 1; }
  sleep "$(awk -v m="$MAP_MS" 'BEGIN {s = 3 - m / 1000; print (s > 0 ? s : 0)}')"
  read -r rss pss threads <<<"$(memory)"
  read -r idle xidle wake <<<"$(measure_cpu 10)"
  startup "$tokens"
  sleep 1
  case "$kind" in
    falling) read -r play _ <<<"$(measure_cpu 10)" ;;
    same-colour)
      same_clicks() { for _ in $(seq 20); do x=$((RANDOM % WIN_W)); y=$((RANDOM % WIN_H)); click "$x" "$y"; sleep 0.5; done; }
      read -r play _ <<<"$(measure_cpu 10 same_clicks)" ;;
    jigsaw)
      xdotool mousemove --window "$WIN" $((WIN_W / 2 + 100)) $((WIN_H / 2)) mousedown 1 >/dev/null 2>&1
      read -r play _ <<<"$(measure_cpu 10 "$XPROBE" circle "$WIN" $((WIN_W / 2)) $((WIN_H / 2)) 100 10 60)"
      xdotool mouseup 1 >/dev/null 2>&1 ;;
  esac
  stop_game
  [ "$keep" = 1 ] || return 0
  local key=$kind
  [ "$kind" = same-colour ] && key=same
  add "$name.first" "$FIRST_MS"; add "$name.rss" "$rss"; add "$name.idle" "$idle"; add "$name.play.$key" "${play:-}"
}

PEERS=()
while IFS=$'\t' read -r kind cmd tokens; do
  case "$kind" in ''|\#*) continue ;; esac
  PEERS+=("$kind"$'\t'"$cmd"$'\t'"${tokens:-}")
done <bench/peers.tsv

# --- runs --------------------------------------------------------------------------------------

echo "compare: $((RUNS + 1)) runs of Tenfold ($BIN) on $DISPLAY" >&2
for i in $(seq 0 "$RUNS"); do
  keep=$([ "$i" -gt 0 ] && echo 1 || echo 0)
  tenfold_run "$keep" || echo "compare: Tenfold run $i showed no window" >&2
  for kind in falling same jigsaw; do
    tenfold_play "$kind" "$keep" || echo "compare: Tenfold $kind run $i showed no window" >&2
  done
  if [ "$i" -gt 0 ]; then
    v=$(busiest_frame) && add busiest "$v"
    v=$(star_burst) && add starpop "$v"
  fi
done

declare -A PEER_NAME PEER_KIND
for p in "${PEERS[@]}"; do
  IFS=$'\t' read -r kind cmd tokens <<<"$p"
  prog=${cmd%% *}
  name=$(basename "$prog")
  PEER_KIND[$name]=$kind
  if ! command -v "$prog" >/dev/null 2>&1; then PEER_NAME[$name]="not installed"; continue; fi
  PEER_NAME[$name]=ok
  echo "compare: $((RUNS + 1)) runs of $name ($kind)" >&2
  for i in $(seq 0 "$RUNS"); do
    peer_run "$kind" "$cmd" "$tokens" "$([ "$i" -gt 0 ] && echo 1 || echo 0)" "$name" ||
      echo "compare: $name run $i showed no window" >&2
  done
done

# One benchmark per call: the CSV reporter wants the same counters in every row.
: >"$TMP/bench.csv"
if [ -x "$BENCH" ]; then
  for name in BM_CompletePlacement BM_BotReplay Full/Game/720/1280 Full/Game/1440/2560 DragDamage/Game/720/1280; do
    "$BENCH" --benchmark_filter="^$name\$" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
      --benchmark_format=csv 2>>"$TMP/bench.err" | grep '^"' >>"$TMP/bench.csv"
  done
fi
# The median of the five repetitions: one run on a shared machine is mostly its neighbours' load.
bench_ms() { awk -F, -v n="\"$1_median\"" '$1 == n {t = $3; u = $5; if (u == "us") t /= 1000; if (u == "ns") t /= 1e6; print t}' "$TMP/bench.csv" 2>/dev/null; }

# --- table -------------------------------------------------------------------------------------

MISSES=0
row() {  # figure tenfold peer ratio goal verdict
  printf '%s | %s | %s | %s | %s | %s\n' "$@"
  [ "$6" = PASS ] || MISSES=$((MISSES + 1))
}
check() { awk -v v="$1" -v op="$2" -v g="$3" 'BEGIN {if (v == "") {print "MISS"; exit} ok = op == "<=" ? v <= g : v >= g; print ok ? "PASS" : "MISS"}'; }

# A figure against the best (or worst) peer of a kind: "fastest", "smallest", "lowest", "highest".
versus() {
  local figure=$1 key=$2 unit=$3 kinds=$4 pick=$5 factor=$6 goaltext=$7 mine best bestname="" v name
  mine=$(values "$key" | median)
  for name in "${!PEER_NAME[@]}"; do
    [ "${PEER_NAME[$name]}" = ok ] || continue
    case " $kinds " in *" ${PEER_KIND[$name]} "*|*" any "*) ;; *) continue ;; esac
    v=$(values "$name.$key" | median)
    [ -n "$v" ] || continue
    # A peer at zero was not driven (its game never started, or the pointer missed its window):
    # no figure to compare with.
    awk -v a="$v" 'BEGIN {exit !(a <= 0)}' && continue
    if [ -z "$bestname" ] || awk -v a="$v" -v b="$best" -v p="$pick" 'BEGIN {exit !((p == "highest") ? a > b : a < b)}'; then
      best=$v; bestname=$name
    fi
  done
  local peers=""
  for name in "${!PEER_NAME[@]}"; do
    case " $kinds " in *" ${PEER_KIND[$name]} "*|*" any "*) ;; *) continue ;; esac
    if [ "${PEER_NAME[$name]}" = ok ]; then
      v=$(values "$name.$key" | median)
      peers+="$name (${PEER_KIND[$name]}): $(values "$name.$key" | summary) $unit$(awk -v a="${v:-0}" 'BEGIN {if (a <= 0) printf " (not driven, left out)"}'); "
    else peers+="$name (${PEER_KIND[$name]}): not installed; "; fi
  done
  [ -n "$peers" ] || peers="no peer listed"
  if [ -z "$mine" ]; then row "$figure" "not available" "${peers%; }" "-" "$goaltext" "MISS"; return; fi
  if [ -z "$bestname" ]; then row "$figure" "$(values "$key" | summary) $unit" "${peers%; }" "-" "$goaltext" "NO PEER"; return; fi
  local ratio
  ratio=$(awk -v a="$mine" -v b="$best" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}')
  row "$figure" "$(values "$key" | summary) $unit" "${peers%; }" "$ratio x $bestname" "$goaltext" "$(check "$ratio" "<=" "$factor")"
}

absolute() {  # figure key unit op goal goaltext [extra]
  local mine
  mine=$(values "$2" | median)
  row "$1" "$( [ -n "$mine" ] && echo "$(values "$2" | summary) $3" || echo "not measured")" "${7:--}" "-" "$6" "$(check "$mine" "$4" "$5")"
}

{
  echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg);" \
    "1 warm-up + $RUNS runs, median (min-max); $(basename "$BIN") at 720 x 1280, software renderer."
  echo
  echo "figure | tenfold | peer (kind) | ratio | goal | verdict"
  echo "--- | --- | --- | --- | --- | ---"
  versus "first content (exec to first non-uniform pixels, ms)" first ms "any" lowest 1.0 "<= 1.0 x fastest peer"
  absolute "window mapped (ms)" map ms "<=" 1e9 "(reported)"
  versus "resident memory at the mode list, map + 3 s (MB)" rss MB "any" lowest 1.5 "<= 1.5 x smallest peer"
  absolute "PSS at map + 3 s (MB)" pss MB "<=" 1e9 "(reported)"
  absolute "threads at map + 3 s" threads "" "<=" 1e9 "(reported)"
  absolute "idle CPU, mode list, music off (% of a core)" idle % "<=" 0.1 "<= 0.1 %" "Xvfb beside: $(values xidle | summary) %"
  absolute "idle wake-ups, mode list (per second)" wake /s "<=" 1 "<= 1 /s"
  absolute "idle CPU, still classic game (% of a core)" still % "<=" 0.1 "<= 0.1 %"
  absolute "idle wake-ups, still classic game (per second)" stillwake /s "<=" 1 "<= 1 /s"
  absolute "dragging a shape at 60 Hz over the classic board (% of a core)" drag % "<=" 5 "<= 5 %" "Xvfb beside: $(values xdrag | summary) %"
  versus "falling blocks, no input, 10 s (% of a core)" play.falling % "falling" lowest 0.5 "<= 0.5 x lowest falling peer"
  versus "same colour, a click every 0.5 s, 10 s (% of a core)" play.same % "same-colour" highest 0.25 "<= 0.25 x highest same-colour peer"
  versus "jigsaw, a piece dragged round a circle at 60 Hz (% of a core)" play.jigsaw % "jigsaw" lowest 1.0 "<= 1.0 x jigsaw peer"
  absolute "busiest frame: 3-line classic clear, update + render p99 (ms)" busiest ms "<=" 9.4 "<= 9.4 ms"
  absolute "busiest frame: star-pop burst, update + render p99 (ms)" starpop ms "<=" 9.4 "<= 9.4 ms"
  for entry in "grid move rule work (us)|BM_CompletePlacement|1000|<=|50|<= 50 us" \
              "real game screen, full frame, 720 x 1280 (ms)|Full/Game/720/1280|1|<=|3|<= 3 ms" \
              "real game screen, full frame, 1440 x 2560 (ms)|Full/Game/1440/2560|1|<=|10|<= 10 ms" \
              "damage-only drag frame, 720 x 1280 (ms)|DragDamage/Game/720/1280|1|<=|1|<= 1 ms"; do
    IFS='|' read -r figure name scale op goal goaltext <<<"$entry"
    v=$(bench_ms "$name")
    [ -n "$v" ] && v=$(awk -v v="$v" -v s="$scale" 'BEGIN {printf "%.3f", v * s}')
    row "$figure" "${v:-not measured}" "-" "-" "$goaltext" "$(check "$v" "$op" "$goal")"
  done
  v=$(bench_ms BM_BotReplay)
  [ -n "$v" ] && v=$(awk -v v="$v" 'BEGIN {if (v > 0) printf "%.0f", 1000 / v}')
  row "bot replaying recorded drags (moves per second)" "${v:-not measured}" "-" "-" ">= 1000 /s" "$(check "$v" ">=" 1000)"
} >"$TMP/table.txt"
cat "$TMP/table.txt"
[ -n "$OUT" ] && cp "$TMP/table.txt" "$OUT"

[ "$STRICT" = 1 ] && [ "$MISSES" -gt 0 ] && exit 1
exit 0
