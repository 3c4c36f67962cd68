#!/usr/bin/env bash
# How long the options window takes with long lists, under Wine on a private Xvfb display,
# with 100, 1,000 and 10,000 entries in each list (the made-up entries of
# quellix_bench_list). tools/options_probe.exe acts as the user would and times each step
# from the act to the program showing the result and answering again:
#   - start-up: from starting Quellix.exe to its panel shown and answering (beside it,
#     bare_window.exe started the same way: what Wine takes to start any program);
#   - open: from a click on the panel's "Opzioni" to the options window shown, its four
#     list boxes holding every entry;
#   - add: "Aggiungi" on the first page; from the OK of the input box to the entry shown;
#   - select: a click on the first entry and a shift-click on the middle one, from the
#     shift-click until the program has read the selection back (half the list selected);
#   - delete: "Cancella" of that half (5,000 entries at 10,000);
#   - ok: from "OK" to the lists written, read back, the rule index rebuilt and the window
#     gone; then the list file is checked;
#   - cancel: "Annulla" of a second opening;
#   - memory: private memory (Private_Clean + Private_Dirty of /proc/PID/smaps_rollup) with
#     the options window open, above that of the panel alone, in the same process, sampled
#     with bare_window.exe running beside it (a page of a library that only one process
#     maps counts as private, so the absolute figures move with what else runs).
# Targets at 10,000 entries a list: open <= 300 ms, add <= 50 ms, delete of 5,000 <= 200 ms,
# ok <= 1 s, start-up <= 1 s, memory <= 10 MB above the panel alone.
#
# Without a window manager, Wine waits up to two seconds for one to take back every window
# that it lets a window manager look after (a window with a caption or a taskbar button)
# when it is hidden, which would add two seconds to every add and ok. The script's prefix
# therefore tells Wine to leave no window to a window manager (X11 Driver "Managed"="N"),
# as there is none.
#
# A measurement, not a test: it prints each run, a table of medians and which targets are
# met, and exits 0 either way (non-zero only when it cannot measure). A step that takes
# longer than the limit is shown as ">LIMIT" and ends that run.
#
#   bench/options_under_wine.sh [--sizes "100 1000 10000"] [--runs N] [--limit SECONDS] [--exe PATH]
# --exe measures another build of Quellix.exe (the probe and the floor stay this tree's).
#
# Prefix: build/wineprefix-options. Work files: build/bench-options/.
set -uo pipefail
export LC_ALL=C.UTF-8

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=SCRIPTDIR/../scripts/lib/wine_env.sh
source "$root/scripts/lib/wine_env.sh"
# shellcheck source=SCRIPTDIR/../scripts/lib/wine_programs.sh
source "$root/scripts/lib/wine_programs.sh"

sizes=(100 1000 10000)
runs=3
limit=600
bin=$root/build/win32/bin
exe=$bin/Quellix.exe
while (($#)); do
  case $1 in
    --sizes) read -r -a sizes <<<"$2"; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --limit) limit=$2; shift 2 ;;
    --exe) exe=$2; shift 2 ;;
    -h | --help) sed -n '2,35p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done
((runs >= 1)) || { echo "--runs wants 1 or more" >&2; exit 2; }

work=$root/build/bench-options
prog=$work/prog

# Targets at the largest size, in ms and kB.
declare -A target=([open]=300 [add]=50 [delete]=200 [ok]=1000 [start]=1000 [memory]=10240)

die() { echo "options_under_wine: $*" >&2; exit 1; }
say() { echo "options_under_wine: $*" >&2; }

for program in "$exe" "$bin/options_probe.exe" "$bin/bare_window.exe"; do
  [[ -f $program ]] || die "$program is missing (cmake --preset win32 && cmake --build --preset win32)"
done

probe() { OPTIONS_PROBE_LIMIT=$limit options_probe "$@"; }
# take COLUMN WHAT ARG... : one probe step; its milliseconds go to got[COLUMN] (">LIMIT_MS"
# when it gave up) and its line to line; fails unless it gave a figure.
take() {
  local column=$1
  shift
  line=$(probe "$@")
  ms=$(awk -v w="$1" '$1 == w { print $2; exit }' <<<"$line")
  [[ -n $ms ]] && got[$column]=$ms
  [[ -n $ms && $ms != '>'* ]]
}
# quellix_linux_pid : the process of the Quellix.exe that the probe started: the one whose
# program (its first argument, as Wine sets it) is Quellix.exe.
quellix_linux_pid() {
  local pid exe program
  while read -r pid exe; do
    program=$(tr '\0' '\n' <"/proc/$pid/cmdline" 2>/dev/null | head -n 1)
    [[ $program == *'\Quellix.exe' ]] && { echo "$pid"; return 0; }
  done < <(prefix_pids)
  return 1
}
private_kb() {
  local clean dirty
  read -r clean dirty _ < <(memory_kb "$1") || return 1
  echo $((clean + dirty))
}
# The list file's first count line holds the upper index that OK wrote.
first_count() { head -n 1 "$prog/Quellix.list" | tr -d '\r ' ; }

# --- Set-up ----------------------------------------------------------------------------------
quellix_unmanaged_desktop "$root/build/wineprefix-options" || die "no private X display and Wine prefix"
rm -rf "$work"
mkdir -p "$prog" || die "cannot make $prog"
cp -p "$exe" "$prog/Quellix.exe" || die "cannot copy $exe"
prog_w=$(wine_path "$prog/Quellix.exe") || die "winepath failed"
bare_w=$(wine_path "$bin/bare_window.exe") || die "winepath failed"
# The pointer in the far corner, away from every window: the common controls load once it
# has been over one of the program's windows, which would count in the memory.
read -r screen_w screen_h < <(xdotool getdisplaygeometry) || die "xdotool getdisplaygeometry failed"
xdotool mousemove $((screen_w - 5)) $((screen_h - 5)) || die "xdotool mousemove failed"

commit=$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)
git -C "$root" diff --quiet HEAD -- 2>/dev/null || commit="$commit + local changes"
echo "The options window under Wine: $(wine --version), $(nproc) CPUs ($(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1))"
echo "Quellix.exe sha256 $(sha256sum "$exe" | cut -c1-12), from $exe; checkout $commit"
echo "$runs run(s) a size, milliseconds (memory in kB); load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo

columns=(start bare open add select delete ok cancel panel_kb open_kb memory)
declare -A figures=()  # "size column" -> the runs' figures, one a line
printf '%-8s %4s' entries run
printf ' %9s' "${columns[@]}"
echo

# run SIZE : one run from the start; its figures go into figures, missing ones as "-".
run() {
  local n=$1 half=$(($1 / 2)) pid column
  local -A got=()
  quellix_wine_stop
  take bare start "$bare_w" BareWindow 'Bare window'
  quellix_wine_stop
  quellix_bench_list "$prog/Quellix.list" "$n"
  quellix_settings Manual 500 || die "wine reg add failed"
  if take start start "$prog_w" QuellixForm 'Quellix!' /probes; then
    pid=$(quellix_linux_pid) || die "no process of Quellix.exe in the prefix"
    # bare_window.exe runs beside it from here on, so that the Wine libraries that both map
    # count as private in neither, whatever else runs.
    take companion start "$bare_w" BareWindow 'Bare window' || die "bare_window.exe did not start beside Quellix.exe"
    sleep 1
    got[panel_kb]=$(private_kb "$pid")
    if take open open "$n"; then
      sleep 1
      got[open_kb]=$(private_kb "$pid")
      got[memory]=$((got[open_kb] - got[panel_kb]))
      take add add "voce aggiunta" && take ok ok
      [[ $(first_count) == "$n" ]] || say "after OK the list file's first count is '$(first_count)', not $n"
      if [[ -n ${got[ok]:-} ]] && take reopen open "$((n + 1))" "$n" "$n" "$n"; then
        take select select "$half" && take delete delete && take cancel cancel
      fi
    fi
  fi
  [[ ${ms:-} == '>'* ]] && say "$n entries: a step took longer than $limit s"
  for column in "${columns[@]}"; do
    figures["$n $column"]+="${got[$column]:--}"$'\n'
  done
  printf '%-8s %4s' "$n" "$2"
  for column in "${columns[@]}"; do printf ' %9s' "${got[$column]:--}"; done
  echo
}

for n in "${sizes[@]}"; do
  for ((r = 1; r <= runs; r++)); do run "$n" "$r"; done
done
quellix_wine_stop

# The median of a column's figures; ">LIMIT_MS" when a run gave up there, "-" when a run has
# none.
median() {
  grep -v '^$' <<<"$1" | sort -g | awk '{ v[NR] = $1; if ($1 == "-") missing = 1; if ($1 ~ /^>/) over = $1 }
    END { if (over != "") print over; else if (missing || NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo
echo "Medians:"
printf '%-8s     ' entries
printf ' %9s' "${columns[@]}"
echo
for n in "${sizes[@]}"; do
  printf '%-8s     ' "$n"
  for column in "${columns[@]}"; do printf ' %9s' "$(median "${figures["$n $column"]}")"; done
  echo
done
echo "(start: Quellix.exe to its panel; bare: bare_window.exe to its window; delete: half the list;"
echo " panel_kb, open_kb: private memory of the panel alone and with the window open, beside bare_window.exe;"
echo " memory: the difference)"
echo

largest=${sizes[-1]}
for column in start open add delete ok memory; do
  value=$(median "${figures["$largest $column"]}")
  unit=ms
  [[ $column == memory ]] && unit=kB
  if [[ $value == - ]]; then
    verdict="not measured"
  elif [[ $value == '>'* ]]; then
    verdict="MISSED (gave up)"
  elif awk -v v="$value" -v t="${target[$column]}" 'BEGIN { exit !(v <= t) }'; then
    verdict=met
  else
    verdict=MISSED
  fi
  echo "$column at $largest entries a list: $value $unit (target <= ${target[$column]} $unit at 10000): $verdict"
done
exit 0
