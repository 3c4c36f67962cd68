#!/usr/bin/env bash
# What Quellix.exe costs while it sits in the notification area, under Wine on a private
# Xvfb display, beside the floor programs in tools/:
#   - automatic mode at 2 passes a second (Interval 500) over 50 and 200 windows of another
#     process whose titles no rule matches: the CPU time of Quellix.exe plus wineserver's,
#     beside bare_loop.exe 500 over the same windows (target: at most 1.1 x the bare loop);
#   - manual mode, idle: its CPU time (about nothing);
#   - private memory after start, idle, manual mode, beside bare_window.exe (target: at
#     most 2 MB above it);
#   - the size of the stripped i686 Quellix.exe (target: under 450 KB, 460,800 bytes, with the
#     rules that answer and the rule form; 400 KB before them).
# CPU time is the time each thread of a process ran, from /proc/PID/task/*/schedstat in
# nanoseconds (utime + stime count whole 10 ms clock ticks, a few dozen a minute at 50
# windows), the difference over the measured window after a settling period. Each
# program runs alone in the prefix (with the helper's windows), so that wineserver's delta
# over the same window is its share. A measurement, not a test: it prints a table and says
# which targets are met, and exits 0 either way (non-zero only when it cannot measure).
#
#   bench/idle_under_wine.sh [--seconds N] [--settle N] [--windows "50 200"] [--slices N]
#                            [--runs N] [--entries N] [--exe PATH] [--also PATH] [--tag NAME]
#                            [--requests] [--program-rules N] [--answering-rules N]
# --slices N cuts each program's minute into N parts taken in turn (see below).
# --runs N measures automatic mode N times over for each number of windows and gives the
# ratio's median, lowest and highest beside the ratio of the sums: the spread is the noise.
# --entries N gives Quellix N entries in each list (the delivered ones, then made-up ones
# in their style, none matching the helper's titles) in place of the delivered list.
# --program-rules N gives Quellix a Quellix.prog of N rules by program, none of them for the
# helper's program: a third "mai", a third "chiudi" without a title condition, a third
# "chiudi" with one.
# --answering-rules N gives it N rules that answer instead, none deciding about the helper's
# windows: a fifth "premi" over "*" with the condition "Con il testo" (so that every window's
# texts are read once for each title), the rest "premi" and "riduci" of other programs.
# --exe PATH measures that Quellix.exe; --also PATH measures a second one (the build before
# a change, say) in the same parts, taken in turn with the first, so that both meet the
# same machine; their ratio is given too.
# --tag NAME keeps the prefix and the work files apart (build/wineprefix-bench-NAME,
# build/bench-idle-NAME), so that two runs can go side by side, each on its own display.
# --requests counts instead, with strace, the requests that each program sends to
# wineserver over --seconds (each call about another program's window is one or two of
# them): a count that other load does not change, given as requests a pass.
#
# Prefix: build/wineprefix-bench. Work files: build/bench-idle/.
set -uo pipefail
export LC_ALL=C.UTF-8

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=SCRIPTDIR/../scripts/lib/wine_env.sh
source "$root/scripts/lib/wine_env.sh"
# shellcheck source=SCRIPTDIR/../scripts/lib/wine_programs.sh
source "$root/scripts/lib/wine_programs.sh"

seconds=60
settle=10
slices=1
counts=(50 200)
entries=0
programRules=0
answeringRules=0
runs=1
exe=
also=
tag=
requests=0
while (($#)); do
  case $1 in
    --seconds) seconds=$2; shift 2 ;;
    --settle) settle=$2; shift 2 ;;
    --slices) slices=$2; shift 2 ;;
    --windows) read -r -a counts <<<"$2"; shift 2 ;;
    --entries) entries=$2; shift 2 ;;
    --program-rules) programRules=$2; shift 2 ;;
    --answering-rules) answeringRules=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --exe) exe=$2; shift 2 ;;
    --also) also=$2; shift 2 ;;
    --tag) tag=-$2; shift 2 ;;
    --requests) requests=1; shift ;;
    -h | --help) sed -n '2,35p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done
((slices >= 1 && seconds / slices >= 1)) || { echo "--slices wants 1 to $seconds" >&2; exit 2; }
((entries == 0 || entries >= 2)) || { echo "--entries wants 2 or more" >&2; exit 2; }
((runs >= 1)) || { echo "--runs wants 1 or more" >&2; exit 2; }

bin=$root/build/win32/bin
exe=${exe:-$bin/Quellix.exe}
work=$root/build/bench-idle$tag
prog=$work/prog
prog2=$work/prog2

# Targets.
ratio_limit=1.10
memory_limit_kb=2048    # 2 MB above bare_window.exe
size_limit=460800       # 450 KB, with the rules that answer and the rule form (400 KB before them)

die() { echo "idle_under_wine: $*" >&2; exit 1; }
say() { echo "idle_under_wine: $*" >&2; }

for helper in test_windows.exe bare_loop.exe bare_window.exe; do
  [[ -f $bin/$helper ]] || die "$bin/$helper is missing (cmake --preset win32 && cmake --build --preset win32)"
done
[[ -f $exe ]] || die "$exe is missing (cmake --preset win32 && cmake --build --preset win32)"
[[ -z $also || -f $also ]] || die "$also is missing"

# --- Reading /proc -------------------------------------------------------------------------

# seconds_of NANOSECONDS : as seconds with three decimals.
seconds_of() { awk -v t="$1" 'BEGIN { printf "%.3f", t / 1e9 }'; }

# cpu_ns PID : the time that the process's threads have run, in nanoseconds (the first
# field of each thread's schedstat). A thread that ended before the second reading takes
# its time with it; the programs measured here keep theirs for the whole window.
cpu_ns() {
  local f ran rest sum=0
  [[ -d /proc/$1/task ]] || return 1
  for f in /proc/"$1"/task/*/schedstat; do
    read -r ran rest <"$f" 2>/dev/null && sum=$((sum + ran))
  done
  echo "$sum"
}

# measure PROGRAM_PID HELPER_PID [SECONDS] : sleeps SECONDS (default $seconds), then sets
# m_prog, m_server, m_helper, m_others (the prefix's other processes: explorer, services,
# winedevice ...) to their CPU nanoseconds over that time. A pid may be "-" for none.
measure() {
  local pp=$1 hp=$2 duration=${3:-$seconds} sp
  sp=$(wineserver_pid)
  [[ -n $sp ]] || die "no wineserver for $WINEPREFIX"
  local -A before=()
  local pid exe
  while read -r pid exe; do before[$pid]=$(cpu_ns "$pid" 2>/dev/null); done < <(prefix_pids)
  sleep "$duration"
  m_prog=0 m_server=0 m_helper=0 m_others=0
  local now delta
  while read -r pid exe; do
    [[ -n ${before[$pid]:-} ]] || continue   # started during the window: not counted
    now=$(cpu_ns "$pid" 2>/dev/null) || continue
    delta=$((now - before[$pid]))
    if [[ $pid == "$pp" ]]; then m_prog=$delta
    elif [[ $pid == "$sp" ]]; then m_server=$delta
    elif [[ $pid == "$hp" ]]; then m_helper=$delta
    else m_others=$((m_others + delta))
    fi
  done < <(prefix_pids)
  [[ $pp == - || -n ${before[$pp]:-} ]] || die "the program (pid $pp) was not seen in the prefix"
  [[ -n ${before[$sp]:-} && -e /proc/$sp ]] || die "the wineserver changed during the measurement"
  [[ $pp == - || -e /proc/$pp ]] || die "the program (pid $pp) ended during the measurement"
}

# --- Starting and ending our programs --------------------------------------------------------

# stop PID : ends a program that this script started, and waits for it.
stop() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# open_windows REPORT N : test_windows.exe with N windows that ignore close requests; the
# pid in helper_pid.
open_windows() {
  local report=$1 n=$2 i report_w
  rm -f "$report"
  report_w=$(wine_path "$report") || die "winepath failed"
  local args=()
  for ((i = 1; i <= n; i++)); do args+=("ignore:Finestra di prova $i"); done
  wine "$bin/test_windows.exe" "$report_w" "${args[@]}" </dev/null >"$report.log" 2>&1 &
  helper_pid=$!
  wait_for 60 grep -qs '^ready' "$report" || die "test_windows.exe never reported ready ($report.log)"
}

# settings MODE : the registry as Quellix reads it at start.
settings() { quellix_settings "$1" 500 || die "wine reg add failed"; }

# start_quellix [FOLDER] : the copy in FOLDER (default $prog, with its own list file); pid
# in quellix_pid.
start_quellix() {
  local folder=${1:-$prog}
  (cd "$folder" && exec wine "$folder/Quellix.exe" </dev/null >"$work/quellix.log" 2>&1) &
  quellix_pid=$!
  wait_for 30 quellix_shown || die "Quellix.exe did not show its panel ($work/quellix.log)"
}
# shellcheck disable=SC2317  # called through wait_for
quellix_shown() { xdotool search --onlyvisible --name '^Quellix!$' >/dev/null 2>&1; }

# count_passes : with Quellix running, a window that its list condemns (and that ignores
# the request) counts the requests over 5 s; passes a second in rate.
count_passes() {
  local report=$work/check.report report_w pid
  rm -f "$report"
  report_w=$(wine_path "$report") || die "winepath failed"
  wine "$bin/test_windows.exe" "$report_w" "ignore:Hai vinto un premio!" </dev/null >"$report.log" 2>&1 &
  pid=$!
  wait_for 30 grep -qs '^ready' "$report" || die "the check window never reported ready"
  local from
  from=$(grep -ac '^close-request' "$report")
  sleep 5
  local to
  to=$(grep -ac '^close-request' "$report")
  stop "$pid"
  rate=$(awk -v n=$((to - from)) 'BEGIN { printf "%.1f", n / 5 }')
}

# --- Set-up ----------------------------------------------------------------------------------
quellix_trap_cleanup
quellix_xvfb_start || die "no private X display"
quellix_prefix_init "$root/build/wineprefix-bench$tag" || die "no Wine prefix"
quellix_wine_stop  # nothing left over from an interrupted run
rm -rf "$work"
mkdir -p "$prog" || die "cannot make $prog"
cp -p "$exe" "$prog/Quellix.exe" || die "cannot copy $exe"
quellix_bench_list "$prog/Quellix.list" "$entries"
# bench_program_rules FILE N : N rules by program, none for test_windows.exe.
bench_program_rules() {
  local i
  : >"$1"
  for ((i = 0; i < $2; ++i)); do
    case $((i % 3)) in
      0) printf 'mai\tcustode%d.exe\r\n' "$i" ;;
      1) printf 'chiudi\tannunci%d*.exe\r\n' "$i" ;;
      2) printf 'chiudi\tupdater%d.exe\tCon la parola\taggiornamento %d\r\n' "$i" "$i" ;;
    esac >>"$1"
  done
}
# bench_answering_rules FILE N : N rules that answer, none for test_windows.exe's windows.
bench_answering_rules() {
  local i
  : >"$1"
  for ((i = 0; i < $2; ++i)); do
    case $((i % 5)) in
      0) printf 'premi\t*\tCon il testo\tperiodo di prova %d scaduto\tContinua\r\n' "$i" ;;
      1) printf 'premi\tupdater%d.exe\tCon la parola\taggiornamento %d\tPi\xc3\xb9 tardi\r\n' "$i" "$i" ;;
      2) printf 'riduci\tchat%d.exe\r\n' "$i" ;;
      3) printf 'riduci\tplayer%d.exe\tCon la parola\tin riproduzione %d\r\n' "$i" "$i" ;;
      4) printf 'premi\tnag%d.exe\tUguale a\tavviso %d\tNo\r\n' "$i" "$i" ;;
    esac >>"$1"
  done
}
((programRules == 0)) || bench_program_rules "$prog/Quellix.prog" "$programRules"
((answeringRules == 0)) || bench_answering_rules "$prog/Quellix.prog" "$answeringRules"
if [[ -n $also ]]; then
  mkdir -p "$prog2" || die "cannot make $prog2"
  cp -p "$also" "$prog2/Quellix.exe" || die "cannot copy $also"
  quellix_bench_list "$prog2/Quellix.list" "$entries"
  ((programRules == 0)) || bench_program_rules "$prog2/Quellix.prog" "$programRules"
  ((answeringRules == 0)) || bench_answering_rules "$prog2/Quellix.prog" "$answeringRules"
fi
commit=$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)
git -C "$root" diff --quiet HEAD -- 2>/dev/null || commit="$commit + local changes"

echo "Quellix idle under Wine: $(wine --version), $(nproc) CPUs ($(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1))"
echo "Quellix.exe $(stat -c '%y' "$prog/Quellix.exe" | cut -d. -f1), sha256 $(sha256sum "$prog/Quellix.exe" | cut -c1-12), checkout $commit ($exe)"
[[ -z $also ]] || echo "also: Quellix.exe $(stat -c '%y' "$prog2/Quellix.exe" | cut -d. -f1), sha256 $(sha256sum "$prog2/Quellix.exe" | cut -c1-12) ($also)"
if ((entries)); then echo "List: $entries entries in each list"; else echo "List: the delivered one"; fi
((programRules == 0)) || echo "Rules by program: $programRules, none for the helper's program"
((requests)) ||
  echo "CPU time = the threads' run time (schedstat) over $seconds s ($slices part(s)) after $settle s of settling, in seconds; $runs run(s); load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo

rows=()
verdicts=()
row() { rows+=("$(printf '%-34s %7s %9s %11s %8s %8s' "$@")"); }

# --- Requests to wineserver --------------------------------------------------------------------
# count_requests PID : the requests that the process's threads write to wineserver over
# $seconds s (write and writev calls, each one request), into n_requests.
count_requests() {
  local out=$work/strace.txt
  timeout -s INT "$seconds" strace -f -c -e trace=write,writev -o "$out" -p "$1" >/dev/null 2>&1
  n_requests=$(awk '$NF == "write" || $NF == "writev" { n += $4 } END { print n + 0 }' "$out")
}
if ((requests)); then
  command -v strace >/dev/null 2>&1 || die "--requests wants strace"
  echo "Requests to wineserver over $seconds s after $settle s of settling, and a pass (the interval is 500 ms)"
  printf '%-34s %7s %10s %10s\n' what windows requests "a pass"
  for n in "${counts[@]}"; do
    open_windows "$work/windows-$n.report" "$n"
    sleep "$settle"
    settings Auto
    for what in quellix ${also:+also} bare; do
      case $what in
        quellix) start_quellix "$prog"; pid=$quellix_pid name="Quellix.exe, automatic, 500 ms" ;;
        also) start_quellix "$prog2"; pid=$quellix_pid name="the other Quellix.exe (--also)" ;;
        bare) wine "$bin/bare_loop.exe" 500 </dev/null >"$work/bare_loop.log" 2>&1 &
          pid=$! name="bare_loop.exe 500" ;;
      esac
      sleep "$settle"
      count_requests "$pid"
      stop "$pid"
      printf '%-34s %7s %10s %10s\n' "$name" "$n" "$n_requests" \
        "$(awk -v r="$n_requests" -v s="$seconds" 'BEGIN { printf "%.1f", r / (s * 2) }')"
    done
    stop "$helper_pid"
    sleep 2
  done
  exit 0
fi

row "what" windows program wineserver total others

# --- Automatic mode beside the bare loop -----------------------------------------------------
# With --slices N each program's minute is cut into N parts, taken in turn (the prefix
# alone, Quellix, the other Quellix with --also, the bare loop, again ...), each program
# started anew and settled for each part, so that a slow spell of the machine falls on all
# of them alike. With --runs N that is done N times over, each run giving its own ratio.

# ratio A B : A / B with three decimals ("inf" when B is 0).
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.3f", a / b; else print "inf" }'; }
# spread VALUE... : "median (lowest to highest)" of the values.
spread() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    if (NR == 1) printf "%.3f", m; else printf "%.3f (%.3f to %.3f, %d runs)", m, v[1], v[NR], NR }'
}
# quellix_part FOLDER : starts that copy, settles, measures, stops; adds to the sums named
# by the prefix in $into (q or a).
quellix_part() {
  start_quellix "$1"
  sleep "$settle"
  measure "$quellix_pid" "$helper_pid" "$slice"
  eval "${into}_prog=\$((${into}_prog + m_prog)) ${into}_server=\$((${into}_server + m_server))"
  eval "${into}_others=\$((${into}_others + m_others)) ${into}_helper=\$((${into}_helper + m_helper))"
  ((run == 1 && part == 1)) && [[ $into == q ]] && count_passes
  stop "$quellix_pid"
}

slice=$((seconds / slices))
per_part=$((slice + (2 + (${#also} > 0)) * (settle + slice)))
for n in "${counts[@]}"; do
  say "$n windows: the prefix alone, then Quellix.exe${also:+, the other Quellix.exe}, then bare_loop.exe, in $slices part(s), $runs run(s) ($((runs * slices * per_part + settle)) s or so)"
  open_windows "$work/windows-$n.report" "$n"
  sleep "$settle"
  settings Auto
  sums=(0 0 0 0 0 0 0 0 0 0 0 0)   # bg_server bg_others q_prog q_server q_others q_helper a_prog a_server a_others a_helper b_prog b_server
  ratios=() nets=() owns=() alsos=() befores=()
  for ((run = 1; run <= runs; run++)); do
    bg_server=0 bg_others=0
    q_prog=0 q_server=0 q_others=0 q_helper=0
    a_prog=0 a_server=0 a_others=0 a_helper=0
    b_prog=0 b_server=0 b_others=0
    for ((part = 1; part <= slices; part++)); do
      # The prefix with the helper's windows and no program: what wineserver and the rest
      # cost anyway.
      measure - "$helper_pid" "$slice"
      bg_server=$((bg_server + m_server)) bg_others=$((bg_others + m_others))

      # The two copies change places from one part to the next.
      if [[ -n $also ]] && (((part + run) % 2)); then
        into=a quellix_part "$prog2"
        into=q quellix_part "$prog"
      else
        into=q quellix_part "$prog"
        [[ -z $also ]] || into=a quellix_part "$prog2"
      fi

      wine "$bin/bare_loop.exe" 500 </dev/null >"$work/bare_loop.log" 2>&1 &
      bare_pid=$!
      sleep "$settle"
      measure "$bare_pid" "$helper_pid" "$slice"
      b_prog=$((b_prog + m_prog)) b_server=$((b_server + m_server)) b_others=$((b_others + m_others))
      stop "$bare_pid"
    done
    q_total=$((q_prog + q_server)) a_total=$((a_prog + a_server)) b_total=$((b_prog + b_server))
    ratios+=("$(ratio $q_total $b_total)")
    nets+=("$(ratio $((q_total - bg_server)) $((b_total - bg_server)))")
    owns+=("$(ratio $q_prog $b_prog)")
    if [[ -n $also ]]; then
      alsos+=("$(ratio $a_total $b_total)")
      befores+=("$(ratio $q_total $a_total)")
    fi
    ((runs == 1)) || say "$n windows, run $run: Quellix / bare loop = ${ratios[-1]}${also:+, the other Quellix / bare loop = ${alsos[-1]:-}}"
    add=($bg_server $bg_others $q_prog $q_server $q_others $q_helper $a_prog $a_server $a_others $a_helper $b_prog $b_server)
    for i in "${!sums[@]}"; do sums[i]=$((sums[i] + add[i])); done
    b_others_sum=$((${b_others_sum:-0} + b_others))
  done
  stop "$helper_pid"
  asked=$(grep -ac '^close-request' "$work/windows-$n.report")

  # The rows give the mean of the runs: CPU seconds over $seconds s.
  mean() { awk -v t="$1" -v r="$runs" 'BEGIN { printf "%.3f", t / r / 1e9 }'; }
  row "nothing (helper windows only)" "$n" - "$(mean ${sums[0]})" "$(mean ${sums[0]})" "$(mean ${sums[1]})"
  row "Quellix.exe, automatic, 500 ms" "$n" "$(mean ${sums[2]})" "$(mean ${sums[3]})" "$(mean $((sums[2] + sums[3])))" "$(mean ${sums[4]})"
  [[ -z $also ]] || row "the other Quellix.exe (--also)" "$n" "$(mean ${sums[6]})" "$(mean ${sums[7]})" "$(mean $((sums[6] + sums[7])))" "$(mean ${sums[8]})"
  row "bare_loop.exe 500" "$n" "$(mean ${sums[10]})" "$(mean ${sums[11]})" "$(mean $((sums[10] + sums[11])))" "$(mean $b_others_sum)"
  b_others_sum=0

  pooled=$(ratio $((sums[2] + sums[3])) $((sums[10] + sums[11])))
  median=$(printf '%s\n' "${ratios[@]}" | sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
  met=$(awk -v r="$median" -v l=$ratio_limit 'BEGIN { print (r != "inf" && r <= l) ? "met" : "MISSED" }')
  verdicts+=("automatic, $n windows: Quellix / bare loop = $(spread "${ratios[@]}"); of the sums $pooled (target <= $ratio_limit): $met")
  verdicts+=("  without wineserver's background (the first row): $(spread "${nets[@]}"); the programs alone, without wineserver: $(spread "${owns[@]}")")
  if [[ -n $also ]]; then
    verdicts+=("  the other Quellix.exe / bare loop: $(spread "${alsos[@]}"); of the sums $(ratio $((sums[6] + sums[7])) $((sums[10] + sums[11])))")
    verdicts+=("  Quellix.exe / the other Quellix.exe: $(spread "${befores[@]}"); of the sums $(ratio $((sums[2] + sums[3])) $((sums[6] + sums[7])))")
  fi
  verdicts+=("  check: Quellix made $rate passes a second; the helper's windows were asked to close $asked times; the helper used $(mean ${sums[5]}) s beside Quellix")
  # Let the prefix settle before the next set of windows.
  sleep 2
done

# --- Manual mode: CPU while idle, and memory -------------------------------------------------
# Memory: both programs run at once when they are sampled. A page of a file that only one
# process maps counts as private (Private_Clean), so Wine's own libraries would count in a
# program that runs alone and not in one that runs while another 32-bit Wine program (ours,
# or anyone's on the machine) maps them too; beside each other, what both map counts in
# neither, and the difference is what Quellix adds.
# The pointer rests on bare_window.exe before Quellix starts: Wine takes the pointer to be
# at the centre of the screen, on the panel, until it sees it move over one of its windows,
# and the common controls are loaded only once the pointer has been over a window of
# Quellix (for its tooltips). The second sample is taken after the pointer has been there.
say "manual mode, then memory beside bare_window.exe"
settings Manual
wine "$bin/bare_window.exe" </dev/null >"$work/bare_window.log" 2>&1 &
bw_pid=$!
wait_for 30 xdotool search --onlyvisible --name '^Bare window$' >/dev/null 2>&1 || die "bare_window.exe showed no window"
xdotool mousemove 60 60 && sleep 0.5 && xdotool mousemove 70 70 && sleep 0.5 || die "xdotool mousemove failed"
start_quellix
sleep "$settle"
measure "$quellix_pid" -
row "Quellix.exe, manual" 0 "$(seconds_of $m_prog)" "$(seconds_of $m_server)" "$(seconds_of $((m_prog + m_server)))" "$(seconds_of $m_others)"

# memory_row WHAT : a row of private memory, both programs sampled now; sets diff_kb.
memory_rows=()
memory_row() {
  local q_clean q_dirty q_rss b_clean b_dirty b_rss
  read -r q_clean q_dirty q_rss < <(memory_kb "$quellix_pid")
  read -r b_clean b_dirty b_rss < <(memory_kb "$bw_pid")
  diff_kb=$((q_clean + q_dirty - b_clean - b_dirty))
  memory_rows+=("$(printf '%-44s %9s %9s %9s %9s' "Quellix.exe, $1" $((q_clean + q_dirty)) "$q_clean" "$q_dirty" "$q_rss")")
  memory_rows+=("$(printf '%-44s %9s %9s %9s %9s' "bare_window.exe" $((b_clean + b_dirty)) "$b_clean" "$b_dirty" "$b_rss")")
  memory_rows+=("$(printf '%-44s %9s %9s %9s' "difference" "$diff_kb" $((q_clean - b_clean)) $((q_dirty - b_dirty)))")
}
memory_row "manual, panel shown, waiting"
waiting_kb=$diff_kb
# The panel is centred on the screen.
read -r screen_w screen_h < <(xdotool getdisplaygeometry) || die "xdotool getdisplaygeometry failed"
xdotool mousemove $((screen_w / 2)) $((screen_h / 2)) && sleep 3 &&
  xdotool mousemove $((screen_w / 2 + 20)) $((screen_h / 2 - 40)) && sleep 3 &&
  xdotool mousemove 70 70 || die "xdotool mousemove failed"
sleep "$settle"
memory_row "after pointing at the panel"
pointed_kb=$diff_kb
stop "$bw_pid"
stop "$quellix_pid"

printf '%s\n' "${rows[@]}"
echo "(others: the prefix's other processes over the same time - explorer, services, winedevice ...)"
echo

printf '%-44s %9s %9s %9s %9s\n' "memory after start, idle (kB)" private clean dirty rss
printf '%s\n' "${memory_rows[@]}"
echo "(private = Private_Clean + Private_Dirty of /proc/PID/smaps_rollup, both sampled while both run)"
((waiting_kb <= memory_limit_kb)) && met=met || met=MISSED
verdicts+=("memory, waiting: Quellix private $waiting_kb kB above bare_window.exe (target <= $memory_limit_kb kB): $met")
((pointed_kb <= memory_limit_kb)) && met=met || met=MISSED
verdicts+=("memory, after the pointer was on the panel (tooltips and the common controls loaded): $pointed_kb kB above: $met")
echo

size=$(stat -c %s "$prog/Quellix.exe")
stripped=yes
if command -v i686-w64-mingw32-objdump >/dev/null 2>&1 &&
   i686-w64-mingw32-objdump -h "$prog/Quellix.exe" 2>/dev/null | grep -q '\.debug\|\.stab'; then
  stripped=no
fi
printf '%-34s %9s bytes (%s KB, stripped: %s)\n' "size of Quellix.exe (i686)" "$size" \
  "$(awk -v s="$size" 'BEGIN { printf "%.1f", s / 1024 }')" "$stripped"
((size < size_limit)) && met=met || met=MISSED
verdicts+=("size: $size bytes (target < $size_limit): $met")
echo

printf '%s\n' "${verdicts[@]}"
exit 0
