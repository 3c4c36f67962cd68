#!/usr/bin/env bash
# How soon the options window's "Prova" page shows the open windows judged, under Wine on a
# private Xvfb display, with 2,000 windows of another process (hidden ones of
# hostile_windows.exe, one in ten with a title that the lists close). tools/options_probe.exe
# acts as the user would and times each step from the click to the program having filled
# the list and answering again:
#   - prova: a click on the tab "Prova" (every window read, judged by the edited lists, the
#     condemned put first, the list box filled);
#   - refresh: a click on "Aggiorna" on that page, the same;
#   - regola: "Aggiungi" on the page "Programmi", until the form "Regola" is shown, having
#     read every open window (title, program, texts) for its live line, and answers;
#   - regola-refresh: that form's "Aggiorna", the same read again.
# Each is taken --runs times in one opening of the window. Target: shown within 200 ms with
# 2,000 windows. Nothing is asked to close: the program runs in manual mode, and the
# helper's report is checked for close requests.
#
# Beside them, what any program pays under this Wine to read the same windows: the probe's
# own EnumWindows, then one walk over the windows for each call that the list makes of a
# window (its text, its process, its class), each timed on its own ("calls").
#
# As bench/options_under_wine.sh does, the prefix tells Wine to leave no window to a window
# manager (X11 Driver "Managed"="N"), as there is none.
#
# A measurement, not a test: it prints each run, the medians and whether the target is met,
# and exits 0 either way (non-zero only when it cannot measure).
#
#   bench/tester_under_wine.sh [--windows N] [--runs N] [--entries N] [--exe PATH]
# --entries N gives each list N entries (quellix_bench_list; 0, the default, the delivered
# lists' style); --exe measures another build of Quellix.exe.
#
# Prefix: build/wineprefix-tester. Work files: build/bench-tester/.
set -uo pipefail
export LC_ALL=C.UTF-8

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=SCRIPTDIR/../scripts/lib/wine_env.sh
source "$root/scripts/lib/wine_env.sh"
# shellcheck source=SCRIPTDIR/../scripts/lib/wine_programs.sh
source "$root/scripts/lib/wine_programs.sh"

windows=2000
runs=7
entries=0
bin=$root/build/win32/bin
exe=$bin/Quellix.exe
while (($#)); do
  case $1 in
    --windows) windows=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --entries) entries=$2; shift 2 ;;
    --exe) exe=$2; shift 2 ;;
    -h | --help) sed -n '2,24p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done
((runs >= 1 && windows >= 1)) || { echo "--runs and --windows want 1 or more" >&2; exit 2; }

work=$root/build/bench-tester
prog=$work/prog
target_ms=200

die() { echo "tester_under_wine: $*" >&2; exit 1; }

for program in "$exe" "$bin/options_probe.exe" "$bin/hostile_windows.exe"; do
  [[ -f $program ]] || die "$program is missing (cmake --preset win32 && cmake --build --preset win32)"
done

probe() { options_probe "$@"; }
# step WHAT ARG... : one probe step; its milliseconds in ms and its line count in lines;
# fails when it gave no figure.
step() {
  local line
  line=$(probe "$@")
  ms=$(awk -v w="$1" '$1 == w { print $2; exit }' <<<"$line")
  lines=$(awk -v w="$1" '$1 == w { print $3; exit }' <<<"$line")
  [[ -n $ms && $ms != '>'* ]]
}
median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2];
    else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
# The options window's list counts for the list file written below.
list_counts() {
  if ((entries == 0)); then echo "2 2 2 1"; else echo "$entries $entries $entries $entries"; fi
}

# --- Set-up ----------------------------------------------------------------------------------
quellix_unmanaged_desktop "$root/build/wineprefix-tester" || die "no private X display and Wine prefix"
rm -rf "$work"
mkdir -p "$prog" || die "cannot make $prog"
cp -p "$exe" "$prog/Quellix.exe" || die "cannot copy $exe"
prog_w=$(wine_path "$prog/Quellix.exe") || die "winepath failed"
quellix_bench_list "$prog/Quellix.list" "$entries"
quellix_settings Manual 500 || die "wine reg add failed"

# The helper's windows: hidden (a pass reads hidden windows too, and Wine makes them in a
# fraction of the time of shown ones), every tenth one closed by the WordList entry.
for ((i = 1; i <= windows; i++)); do
  if ((i % 10 == 0)); then
    printf 'ignore hidden w%d Clicca qui per vincere %d\n' "$i" "$i"
  else
    printf 'ignore hidden w%d Finestra di prova %d\n' "$i" "$i"
  fi
done >"$work/desk.windows"
report=$work/desk.report
wine "$bin/hostile_windows.exe" "$(wine_path "$report")" "$(wine_path "$work/desk.windows")" \
  </dev/null >"$work/desk.log" 2>&1 &
wait_for 300 grep -qs '^ready' "$report" || die "hostile_windows.exe never reported ready ($work/desk.log)"

commit=$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)
git -C "$root" diff --quiet HEAD -- 2>/dev/null || commit="$commit + local changes"
echo "The options window's Prova page under Wine: $(wine --version), $(nproc) CPUs ($(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1))"
echo "Quellix.exe sha256 $(sha256sum "$exe" | cut -c1-12), from $exe; checkout $commit"
echo "$windows windows of another process, lists of $entries entries (0: the delivered style); load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo

step start "$prog_w" QuellixForm 'Quellix!' /probes || die "Quellix.exe showed no panel"
read -r -a counts < <(list_counts)
step open "${counts[@]}" || die "no options window"

printf '%-8s %4s %9s %7s\n' step run ms lines
prova=() refresh=()
for ((r = 1; r <= runs; r++)); do
  step prova 0 || die "no list after 'Prova'"
  printf '%-8s %4s %9s %7s\n' prova "$r" "$ms" "$lines"
  prova+=("$ms")
  ((lines >= windows)) || echo "tester_under_wine: only $lines lines for $windows windows" >&2
  step refresh 0 || die "no list after 'Aggiorna'"
  printf '%-8s %4s %9s %7s\n' refresh "$r" "$ms" "$lines"
  refresh+=("$ms")
done
shown=$lines
regola=() regola_refresh=()
for ((r = 1; r <= runs; r++)); do
  step regola || die "no form 'Regola' after 'Aggiungi'"
  printf '%-8s %4s %9s\n' regola "$r" "$ms"
  regola+=("$ms")
  step regola-refresh || die "no answer to the form's 'Aggiorna'"
  printf '%-8s %4s %9s\n' regola-refresh "$r" "$ms"
  regola_refresh+=("$ms")
  step regola-cancel || die "the form 'Regola' did not close"
done
calls=()
for ((r = 1; r <= 3; r++)); do calls+=("$(probe calls)"); done
probe windows >"$work/windows.txt"
condemned=$(grep -c '^Chiusa da ' "$work/windows.txt")
step cancel || echo "tester_under_wine: the window did not close" >&2
asked=$(grep -ac '^close-request' "$report")
quellix_wine_stop

echo
p=$(printf '%s\n' "${prova[@]}" | median)
a=$(printf '%s\n' "${refresh[@]}" | median)
printf '%s\n' "${calls[@]}"
f=$(printf '%s\n' "${regola[@]}" | median)
fr=$(printf '%s\n' "${regola_refresh[@]}" | median)
echo "Medians of $runs runs: prova $p ms, refresh $a ms; $shown lines, $condemned of them to be closed; close requests to the helper: $asked"
echo "The form 'Regola' with $windows windows: opened in $f ms, 'Aggiorna' $fr ms (beside 'Prova' $p ms)"
for what in prova refresh; do
  value=$p
  [[ $what == refresh ]] && value=$a
  if awk -v v="$value" -v t="$target_ms" 'BEGIN { exit !(v <= t) }'; then verdict=met; else verdict=MISSED; fi
  echo "$what with $windows windows: $value ms (target <= $target_ms ms): $verdict"
done
((asked == 0)) || echo "tester_under_wine: the helper's windows were asked to close $asked times" >&2
exit 0
