#!/usr/bin/env bash
# The close record under a burst, under Wine on a private Xvfb display: 200 matching windows of
# another process (pop_up_windows.exe) opened at once while Quellix.exe runs in automatic mode
# at 500 ms, once with the log file on ("Log" = "SI") and once with it off ("NO"). Reported for
# each: how many windows were asked to close, how many lines Quellix.log got (one per window
# with the file on, none with it off), and the time from the first window's creation to the
# last close request. Target: every window asked and, with the file on, logged.
# A measurement, not a test: it prints a table and says whether the target is met, and exits 0
# either way (non-zero only when it cannot measure).
#
#   bench/close_record_under_wine.sh
#
# Prefix: build/wineprefix-bench. Work files: build/bench-record/.
# shellcheck disable=SC2119  # the helpers take their file or folder last, $report or $prog by default
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QUELLIX_SUITE=close_record_under_wine
# shellcheck source=SCRIPTDIR/../scripts/lib/e2e.sh
source "$root/scripts/lib/e2e.sh"

work=$root/build/bench-record
e2e_prefix=$root/build/wineprefix-bench
say() { echo "close_record_under_wine: $*" >&2; }

e2e_start Quellix.exe pop_up_windows.exe window_probe.exe
commit=$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)
git -C "$root" diff --quiet HEAD -- 2>/dev/null || commit="$commit + local changes"
echo "Quellix close record under Wine: $(wine --version), $(nproc) CPUs, checkout $commit, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "a burst of 200 matching windows opened at once; automatic mode, Interval 500"
printf '%-10s %8s %12s %28s\n' "log file" asked "log lines" "first opened to last request"

met=1
for logging in SI NO; do
  say "a burst of 200 with Log=$logging"
  fresh_desktop
  quellix_folder "$work/prog"
  write_list "$list" "x" -- "popup di prova" -- "x" -- "x"
  only_settings Mode=Auto Interval=500 "On Top=NO" Min=NO Log="$logging" || give_up setup "cannot set the settings"
  start_quellix
  wait_for 30 x_window_shown '^Quellix!$' || give_up "$logging" "Quellix.exe did not show its panel ($work/quellix.log)"
  sleep 2
  pop_up "burst-$logging" burst:200 settle:20000
  wait_for 120 report_has ready || give_up "$logging" "pop_up_windows.exe never reported ready"
  end_process "$helper_pid"
  report_lines >"$report.txt"
  end_process "$quellix_pid"
  asked=$(awk '$1 == "window" && $9 != "-"' "$report.txt" | wc -l)
  span=$(awk '$1 == "window" { if (first == "" || $5 < first) first = $5; if ($9 != "-" && $9 > last) last = $9 }
    END { printf "%.0f", last - first }' "$report.txt")
  lines=$(grep -ac 'popup di prova' "$prog/Quellix.log" 2>/dev/null)
  lines=${lines:-0}
  printf '%-10s %8s %12s %25s ms\n' "$logging" "$asked" "$lines" "$span"
  if ((asked != 200)) || { [[ $logging == SI ]] && ((lines != 200)); } || { [[ $logging == NO ]] && ((lines != 0)); }; then
    met=0
  fi
  sleep 3
done
fresh_desktop
forget_settings
echo "every window asked, and logged with the file on: $( ((met)) && echo met || echo MISSED)"
