#!/usr/bin/env bash
# How soon Quellix.exe asks a new window to close, under Wine on a private Xvfb display, in
# automatic mode at 500 ms: with its window events, and beside it the same program built
# without them (quellix_timer_only.exe, the timer alone), in one run.
#   - pop_up_windows.exe opens matching windows at random moments (one every 100 to 500 ms),
#     a quarter of them with an innocent title that it renames to a matching one 50 to
#     2000 ms after opening; for each it records when the first close request arrived.
#     Reported: min / median / 95th percentile of creation to request (new windows) and of
#     rename to request (renamed windows). Targets: new windows, median <= 20 ms and p95
#     <= 50 ms with events, and at least 10 x better than the timer alone at the median;
#     renamed windows, median <= 150 ms (Wine raises no rename event: the watch finds them).
#   - a burst of 200 matching windows opened at once: how many were asked, how long until
#     the last, and how long the panel took to answer a message meanwhile and after.
#   - idle, no window activity beside 50 windows: CPU time of the program plus wineserver,
#     with events and with the timer alone (bench/idle_under_wine.sh gives the figure beside
#     the bare loop).
# A measurement, not a test: it prints a table and says which targets are met, and exits 0
# either way (non-zero only when it cannot measure).
#
#   bench/instant_close_under_wine.sh [--windows N] [--seed N] [--idle-seconds N]
#
# Prefix: build/wineprefix-bench. Work files: build/bench-instant/.
# shellcheck disable=SC2119  # the helpers take their file or folder last, $report or $prog by default
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QUELLIX_SUITE=instant_close_under_wine
# shellcheck source=SCRIPTDIR/../scripts/lib/e2e.sh
source "$root/scripts/lib/e2e.sh"
# shellcheck source=SCRIPTDIR/../scripts/lib/wine_programs.sh
source "$root/scripts/lib/wine_programs.sh"

windows=120
seed=7
idle_seconds=60
while (($#)); do
  case $1 in
    --windows) windows=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --idle-seconds) idle_seconds=$2; shift 2 ;;
    -h | --help) sed -n '2,22p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done

work=$root/build/bench-instant
e2e_prefix=$root/build/wineprefix-bench
ticks_per_second=$(getconf CLK_TCK)

say() { echo "instant_close_under_wine: $*" >&2; }

# start_program EXE : one of the two builds from $prog, its panel shown; pid in quellix_pid.
start_program() {
  start_quellix "$prog" "$1"
  wait_for 30 x_window_shown '^Quellix!$' || give_up "$1" "$1 did not show its panel ($work/quellix.log)"
  sleep 2
}

# pop_ups NAME TIMEOUT STEP... : pop_up_windows.exe until it reports ready; its report, without
# CRs, in $work/NAME.report.txt.
pop_ups() {
  local name=$1 limit=$2
  shift 2
  pop_up "$name" "$@"
  wait_for "$limit" report_has ready || give_up "$name" "pop_up_windows.exe never reported ready ($work/$name.windows.log)"
  end_process "$helper_pid"
  report_lines >"$report.txt"
}

# stats FILE KIND FIELD : "n min median p95 missing" of the delays of one kind of window,
# FIELD new (request - open) or renamed (request - rename).
stats() {
  awk -v kind="$2" '$1 == "window" && $3 == kind {
      # window <i> <kind> open <t> rename <t|-> request <t|->
      if ($9 == "-") { missing++; next }
      d[n++] = (kind == "new") ? $9 - $5 : $9 - $7
    }
    END {
      if (n == 0) { printf "0 - - - %d\n", missing; exit }
      for (i = 1; i < n; i++) { v = d[i]; for (j = i - 1; j >= 0 && d[j] > v; j--) d[j + 1] = d[j]; d[j + 1] = v }
      median = (n % 2) ? d[(n - 1) / 2] : (d[n / 2 - 1] + d[n / 2]) / 2
      k = int(0.95 * n); if (k < 0.95 * n) k++; p95 = d[k - 1]
      printf "%d %.1f %.1f %.1f %d\n", n, d[0], median, p95, missing
    }' "$1"
}

# idle_ticks EXE SECONDS : CPU ticks of the program plus wineserver over SECONDS, idle.
idle_ticks() {
  start_program "$1"
  sleep 5
  local server p0 s0 p1 s1
  server=$(wineserver_pid)
  [[ -n $server ]] || give_up idle "no wineserver for $WINEPREFIX"
  p0=$(cpu_ticks "$quellix_pid") s0=$(cpu_ticks "$server")
  sleep "$2"
  p1=$(cpu_ticks "$quellix_pid") s1=$(cpu_ticks "$server")
  end_process "$quellix_pid"
  echo $((p1 - p0)) $((s1 - s0))
}
seconds_of() { awk -v t="$1" -v hz="$ticks_per_second" 'BEGIN { printf "%.2f", t / hz }'; }

# --- Set-up ------------------------------------------------------------------------------------
e2e_start Quellix.exe quellix_timer_only.exe pop_up_windows.exe test_windows.exe window_probe.exe
fresh_desktop
quellix_folder "$work/prog"
cp "$bin/quellix_timer_only.exe" "$prog/" || give_up setup "cannot copy quellix_timer_only.exe"
# The list file: the helper's titles "popup di prova ..." are condemned, "documento di prova ..." not.
write_list "$list" "offerta speciale solo per te" -- "popup di prova" -- "finestra pubblicitaria #*" -- "readme.txt - blocco note"
only_settings Mode=Auto Interval=500 "On Top=NO" Min=NO || give_up setup "cannot set the settings"
commit=$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)
git -C "$root" diff --quiet HEAD -- 2>/dev/null || commit="$commit + local changes"

echo "Quellix instant close under Wine: $(wine --version), $(nproc) CPUs, checkout $commit, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "$windows windows at random moments (seed $seed), a quarter renamed 50 to 2000 ms after opening; automatic mode, Interval 500"
echo

# --- New and renamed windows, with events and with the timer alone -----------------------------------
declare -A result=()
for exe in Quellix.exe quellix_timer_only.exe; do
  say "$exe: $windows windows at random moments"
  start_program "$exe"
  pop_ups "random-$exe" 300 --seed "$seed" "random:$windows:0.25" settle:5000
  end_process "$quellix_pid"
  result[$exe,new]=$(stats "$work/random-$exe.report.txt" new)
  result[$exe,renamed]=$(stats "$work/random-$exe.report.txt" renamed)
  sleep 3
done

printf '%-46s %5s %9s %9s %9s %8s\n' "close request after (ms)" n min median p95 missing
row() { # LABEL "n min median p95 missing"
  local n min median p95 missing
  read -r n min median p95 missing <<<"$2"
  printf '%-46s %5s %9s %9s %9s %8s\n' "$1" "$n" "$min" "$median" "$p95" "$missing"
}
row "new, creation to request, with events" "${result[Quellix.exe,new]}"
row "new, creation to request, timer alone" "${result[quellix_timer_only.exe,new]}"
row "renamed, rename to request, with events" "${result[Quellix.exe,renamed]}"
row "renamed, rename to request, timer alone" "${result[quellix_timer_only.exe,renamed]}"
echo

# --- A burst of 200 ------------------------------------------------------------------------------
say "Quellix.exe: a burst of 200 windows"
start_program Quellix.exe
pop_ups burst 120 ping:Quellix! burst:200 ping:Quellix! settle:30000 ping:Quellix!
end_process "$quellix_pid"
burst=$work/burst.report.txt
asked=$(awk '$1 == "window" && $9 != "-"' "$burst" | wc -l)
spans=$(awk '$1 == "window" { if (first == "" || $5 < first) first = $5; if ($5 > opened) opened = $5
    if ($9 != "-" && $9 > last) last = $9 }
  END { printf "%.0f %.0f", opened - first, last - first }' "$burst")
read -r opening last_request <<<"$spans"
mapfile -t pings < <(sed -n 's/^ping //p; s/^ping-failed$/failed/p' "$burst")
echo "burst of 200: $asked asked to close, the last $last_request ms after the first opened (opening them took $opening ms)"
echo "the panel answered a message in ${pings[0]:-?} ms before, ${pings[1]:-?} ms right after opening them, ${pings[2]:-?} ms after"
echo

# --- Idle ---------------------------------------------------------------------------------------
# Beside 50 windows of another process whose titles no rule matches, each program's time
# cut into three parts taken in turn, so that a slow spell of the machine falls on both.
say "idle beside 50 windows, ${idle_seconds} s each in three parts"
args=()
for ((i = 1; i <= 50; i++)); do args+=("ignore:Finestra di prova $i"); done
open_windows idle "${args[@]}"
declare -A idle=([Quellix.exe,p]=0 [Quellix.exe,s]=0 [quellix_timer_only.exe,p]=0 [quellix_timer_only.exe,s]=0)
for _ in 1 2 3; do
  for exe in Quellix.exe quellix_timer_only.exe; do
    read -r p s < <(idle_ticks "$exe" $((idle_seconds / 3)))
    idle[$exe,p]=$((idle[$exe,p] + p)) idle[$exe,s]=$((idle[$exe,s] + s))
  done
done
end_process "$helper_pid"
printf '%-46s %9s %11s %8s\n' "idle, 50 windows (CPU s over ${idle_seconds} s)" program wineserver total
for exe in Quellix.exe quellix_timer_only.exe; do
  printf '%-46s %9s %11s %8s\n' "$exe" "$(seconds_of "${idle[$exe,p]}")" "$(seconds_of "${idle[$exe,s]}")" \
    "$(seconds_of $((idle[$exe,p] + idle[$exe,s])))"
done
echo

# --- Targets ---------------------------------------------------------------------------------
read -r _ _ e_med e_p95 e_miss <<<"${result[Quellix.exe,new]}"
read -r _ _ t_med _ _ <<<"${result[quellix_timer_only.exe,new]}"
read -r _ _ r_med _ r_miss <<<"${result[Quellix.exe,renamed]}"
verdict() { awk -v v="$1" -v l="$2" 'BEGIN { print (v != "-" && v + 0 <= l + 0) ? "met" : "MISSED" }'; }
echo "new windows, median $e_med ms (target <= 20): $(verdict "$e_med" 20); p95 $e_p95 ms (target <= 50): $(verdict "$e_p95" 50); not asked: $e_miss"
gain=$(awk -v e="$e_med" -v t="$t_med" 'BEGIN { if (e > 0) printf "%.0f", t / e; else print "inf" }')
echo "against the timer alone at the median: $gain x (target >= 10): $(awk -v g="$gain" 'BEGIN { print (g == "inf" || g >= 10) ? "met" : "MISSED" }')"
echo "renamed windows, median $r_med ms after the rename (target <= 150): $(verdict "$r_med" 150); not asked: $r_miss"
echo "burst: $asked of 200 asked: $( ((asked == 200)) && echo met || echo MISSED); the panel answered: $([[ ${pings[1]:-failed} != failed && ${pings[2]:-failed} != failed ]] && echo met || echo MISSED)"
exit 0
