#!/usr/bin/env bash
# A soak of Quellix.exe under Wine on a private Xvfb display: automatic mode at Interval 1
# for a long run (10 minutes unless told) over a desktop with a churn of matching windows,
# sampling what the program holds every few seconds:
#   - private memory (Private_Clean + Private_Dirty of /proc/PID/smaps_rollup, in kB), and
#     of it the part the program wrote (Private_Dirty: its heaps, stacks and relocated
#     pages), beside its resident set (Rss);
#   - its handle count and Wine's private bytes, through tools/process_probe.exe
#     (NtQuerySystemInformation: Wine's GetProcessHandleCount answers 0);
#   - its GDI and USER object counts, where the platform reports them (Wine answers 0).
# After the warm-up every series must stay flat: handles within 2 of their first value;
# private memory's ceiling (the highest sample of each five minutes after the warm-up, a
# shorter tail counted with the five minutes before it) never more than 256 kB above the
# first five minutes'; the written part with no upward trend (least-squares slope under
# 32 kB a minute, and the second half's mean within 512 kB of the first half's).
# Private_Clean is the pages of the DLLs and fonts that the program maps and no other
# process on the machine maps at that moment: about 3.3 MB of them count as private
# whenever the other Wine programs that shared them end (another test's, the probe's), and
# as shared again when one starts, while Rss and Private_Dirty stay where they are. So the
# whole private figure steps up and down by that much with what else runs, and its slope
# says more about the machine than about the program; its ceiling, and the written part,
# are the program's. By the end the passes have posted more
# than 32,767 close requests, and the panel's status line is kept as a picture
# (status.png) to be looked at. A measurement, not a test: it prints the series summary and
# says which targets are met; it exits non-zero only when it cannot measure or the program
# ended on its own.
#
#   bench/soak_under_wine.sh [--minutes N] [--sample SECONDS] [--warmup SECONDS]
#
# Prefix: build/wineprefix-bench (shared with idle_under_wine.sh, run one after the other).
# Work files, with every sample: build/bench-soak/.
# shellcheck disable=SC2119  # the helpers take their file or folder last, $report or $prog by default
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QUELLIX_SUITE=soak_under_wine
# shellcheck source=SCRIPTDIR/../scripts/lib/e2e.sh
source "$root/scripts/lib/e2e.sh"

minutes=10
sample=5
warmup=60
while (($#)); do
  case $1 in
    --minutes) minutes=$2; shift 2 ;;
    --sample) sample=$2; shift 2 ;;
    --warmup) warmup=$2; shift 2 ;;
    -h | --help) sed -n '2,31p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done
((minutes >= 1 && sample >= 1 && warmup < minutes * 60)) || { echo "--minutes 1 or more, --warmup shorter than the run" >&2; exit 2; }

work=$root/build/bench-soak
e2e_prefix=$root/build/wineprefix-bench

# Targets.
handle_spread=2
ceiling_window=300     # seconds
ceiling_limit_kb=256   # above the first window's ceiling
slope_limit_kb=32      # per minute, after the warm-up
halves_limit_kb=512

say() { echo "soak_under_wine: $*" >&2; }

# memory_kb PID : "private written resident": Private_Clean + Private_Dirty, Private_Dirty, Rss.
memory_kb() {
  awk '/^Private_Clean:/ { c = $2 } /^Private_Dirty:/ { d = $2 } /^Rss:/ { r = $2 }
    END { print c + d, d + 0, r + 0 }' "/proc/$1/smaps_rollup" 2>/dev/null
}

# --- Set-up ----------------------------------------------------------------------------------
e2e_start Quellix.exe hostile_windows.exe process_probe.exe window_probe.exe
fresh_desktop
quellix_folder "$work/prog"
write_list "$list" "hai vinto un premio!" -- "offerta lampo" -- "banner #*" -- "offerta lampo per gli amici"
only_settings Interval=1 Mode=Auto "On Top=NO" Min=NO || give_up setup "cannot set the settings"

# The desktop: three shown windows that ignore every request (each pass asks each once),
# churn threads whose windows a pass condemns (closed at the request) or spares, and sixty
# windows that nothing matches.
{
  for i in 1 2 3; do echo "ignore shown premio$i Hai vinto un premio!"; done
  for i in 1 2 3 4; do echo "churn hidden offerta$i Offerta lampo n. $i"; done
  echo "churn shown banner Banner 42"
  echo "churn hidden amici Offerta lampo per gli amici"
  for i in $(seq 1 60); do echo "ignore hidden altro$i Documento $i - Blocco note"; done
} >"$work/desktop.windows"
open_desktop desktop

start_quellix
wait_for 60 read_panel || give_up setup "Quellix.exe showed no panel ($work/quellix.log)"

samples_total=$((minutes * 60 / sample + 1))
probe_out=$work/probe.txt
wine "$bin/process_probe.exe" Quellix.exe $((sample * 1000)) "$samples_total" </dev/null >"$probe_out" 2>"$work/probe.log" &
probe_pid=$!

commit=$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)
git -C "$root" diff --quiet HEAD -- 2>/dev/null || commit="$commit + local changes"
echo "Quellix soak under Wine: $(wine --version), $(nproc) CPUs, Quellix.exe sha256 $(sha256sum "$prog/Quellix.exe" | cut -c1-12), checkout $commit"
echo "automatic mode, Interval 1, $minutes min, a sample every $sample s, warm-up $warmup s"
say "running $minutes minute(s)"

# --- Sampling --------------------------------------------------------------------------------
series=$work/series.txt  # seconds private_kb requests written_kb rss_kb
: >"$series"
started=$SECONDS
while ((SECONDS - started < minutes * 60)); do
  ! quellix_ended || give_up soak "Quellix.exe ended during the soak ($work/quellix.log)"
  read -r m_private m_written m_rss < <(memory_kb "$quellix_pid")
  printf '%d %s %d %s %s\n' $((SECONDS - started)) "$m_private" "$(grep -ac '^close-request' "$report")" \
    "$m_written" "$m_rss" >>"$series"
  sleep "$sample"
done
! quellix_ended || give_up soak "Quellix.exe ended during the soak ($work/quellix.log)"
wait "$probe_pid" 2>/dev/null

# The status line at the end, as drawn (the panel's label "status").
control_rect frmMain status && shot "$work/screen.png" 2>/dev/null &&
  convert "$work/screen.png" -crop "${ctl_w}x$ctl_h+$ctl_x+$ctl_y" +repage -scale 300% "$work/status.png" 2>/dev/null
requests=$(grep -ac '^close-request' "$report")
premio=$(grep -ac '^close-request premio' "$report")
spared=$(grep -ac '^close-request \(amici\|altro\)' "$report")

# --- Summary ---------------------------------------------------------------------------------
# stats FILE COLUMN : "min max first last slope halves samples" of the rows after the
# warm-up (first column: seconds): the least-squares slope in units a minute, and the mean
# of the second half less the mean of the first.
stats() {
  awk -v col="$2" -v warm="$warmup" '
    $1 >= warm && $col != "" { n++; t[n] = $1; v[n] = $col }
    END {
      if (n < 2) { print "0 0 0 0 0 0 " n; exit }
      min = max = v[1]; st = sv = stt = stv = 0
      for (i = 1; i <= n; i++) {
        if (v[i] < min) min = v[i]
        if (v[i] > max) max = v[i]
        st += t[i]; sv += v[i]; stt += t[i] * t[i]; stv += t[i] * v[i]
      }
      h = int(n / 2); a = b = 0
      for (i = 1; i <= h; i++) a += v[i]
      for (i = n - h + 1; i <= n; i++) b += v[i]
      printf "%d %d %d %d %.1f %.1f %d\n", min, max, v[1], v[n], (n * stv - st * sv) / (n * stt - st * st) * 60, (b - a) / h, n
    }' "$1"
}
# ceilings FILE COLUMN : the highest value of each ceiling window after the warm-up, in
# order, on one line; a tail shorter than a window belongs to the window before it.
ceilings() {
  awk -v col="$2" -v warm="$warmup" -v span="$ceiling_window" '
    $1 >= warm && $col != "" { w = int(($1 - warm) / span); last = $1; if (!(w in top) || $col > top[w]) top[w] = $col }
    END {
      n = 0; for (w in top) if (w + 1 > n) n = w + 1
      if (n > 1 && last - warm < n * span - span / 2) { if (top[n - 1] > top[n - 2]) top[n - 2] = top[n - 1]; n-- }
      for (w = 0; w < n; w++) printf "%s%d", (w ? " " : ""), top[w]
      print ""
    }' "$1"
}
row() { # NAME min max first last slope halves samples
  printf '%-26s %9s %9s %9s %9s %11s %11s %7s\n' "$@"
}
# The probe's samples as "seconds handles wine_private_kb working_set_kb gdi user".
tr -d '\r' <"$probe_out" | awk '$2 != "none" { printf "%d %s %s %s %s %s\n", $1 / 1000, $4, $6, $8, $10, $12 }' >"$work/probe-series.txt"

echo
row "after the warm-up" min max first last "slope/min" "halves" samples
read -r m_min m_max m_first m_last m_slope m_halves m_n < <(stats "$series" 2)
row "private memory (kB)" "$m_min" "$m_max" "$m_first" "$m_last" "$m_slope" "$m_halves" "$m_n"
read -r w_min w_max w_first w_last w_slope w_halves w_n < <(stats "$series" 4)
row "  written (Private_Dirty)" "$w_min" "$w_max" "$w_first" "$w_last" "$w_slope" "$w_halves" "$w_n"
# shellcheck disable=SC2046  # the seven numbers
row "resident (Rss, kB)" $(stats "$series" 5)
read -r -a tops <<<"$(ceilings "$series" 2)"
read -r h_min h_max h_first h_last h_slope h_halves h_n < <(stats "$work/probe-series.txt" 2)
row "handles" "$h_min" "$h_max" "$h_first" "$h_last" "$h_slope" "$h_halves" "$h_n"
# shellcheck disable=SC2046  # the seven numbers
row "Wine private bytes (kB)" $(stats "$work/probe-series.txt" 3)
# shellcheck disable=SC2046
row "working set (kB)" $(stats "$work/probe-series.txt" 4)
gdi_max=$(awk 'BEGIN { m = 0 } $5 > m { m = $5 } END { print m }' "$work/probe-series.txt")
user_max=$(awk 'BEGIN { m = 0 } $6 > m { m = $6 } END { print m }' "$work/probe-series.txt")
if ((gdi_max == 0 && user_max == 0)); then
  echo "GDI and USER objects: not reported (GetGuiResources answers 0)"
else
  # shellcheck disable=SC2046
  row "GDI objects" $(stats "$work/probe-series.txt" 5)
  # shellcheck disable=SC2046
  row "USER objects" $(stats "$work/probe-series.txt" 6)
fi
echo
echo "close requests received by the helper's windows: $requests ($premio by the three that ignore them); by the windows no rule condemns: $spared"
echo "private memory's ceiling in each $((ceiling_window / 60)) minutes after the warm-up (kB): ${tops[*]:-none}"
echo "status line at the end: $work/status.png; every sample: $series, $work/probe-series.txt"
echo

verdict() { if eval "$2"; then echo "$1: met"; else echo "$1: MISSED"; fi; }
verdict "handles flat (spread $((h_max - h_min)), target <= $handle_spread)" "((h_n >= 2 && h_max - h_min <= handle_spread))"
ceiling_rise=$(printf '%s\n' "${tops[@]}" | awk 'NR == 1 { first = $1; rise = 0 } $1 - first > rise { rise = $1 - first } END { print rise + 0 }')
verdict "private memory's ceiling flat (${#tops[@]} windows of $((ceiling_window / 60)) min, the highest $ceiling_rise kB above the first's, target <= $ceiling_limit_kb)" \
  "((${#tops[@]} >= 2 && ceiling_rise <= ceiling_limit_kb))"
verdict "written memory flat (slope $w_slope kB/min, target < $slope_limit_kb; halves $w_halves kB, target < $halves_limit_kb)" \
  "awk -v s='$w_slope' -v h='$w_halves' 'BEGIN { exit !(s < $slope_limit_kb && h < $halves_limit_kb) }'"
verdict "more than 32,767 close requests ($requests received)" "((requests > 32767))"
verdict "no request to a window that no rule condemns ($spared)" "((spared == 0))"
end_process "$quellix_pid"
exit 0
