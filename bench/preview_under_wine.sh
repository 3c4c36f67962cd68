#!/usr/bin/env bash
# What the rule form's live preview costs under Wine on a private Xvfb display, beside
# N windows of another process (hidden ones of hostile_windows.exe, without controls):
# tools/preview_probe.exe reads the open windows as the form does at its opening and at
# each refresh (title, visibility, program, the controls inside each window of a known
# program), --runs times, then judges one rule "Con il testo" as a keystroke does.
# A measurement, not a test: it prints each read, the median and the keystroke's time, and
# exits 0 (non-zero only when it cannot measure).
#
#   bench/preview_under_wine.sh [--windows N] [--runs N]
#
# Prefix: build/wineprefix-preview. Work files: build/bench-preview/.
set -uo pipefail
export LC_ALL=C.UTF-8

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=SCRIPTDIR/../scripts/lib/wine_env.sh
source "$root/scripts/lib/wine_env.sh"
# shellcheck source=SCRIPTDIR/../scripts/lib/wine_programs.sh
source "$root/scripts/lib/wine_programs.sh"

windows=2000
runs=5
bin=$root/build/win32/bin
while (($#)); do
  case $1 in
    --windows) windows=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    -h | --help) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done
((runs >= 1 && windows >= 1)) || { echo "--runs and --windows want 1 or more" >&2; exit 2; }

work=$root/build/bench-preview
die() { echo "preview_under_wine: $*" >&2; exit 1; }
for program in "$bin/preview_probe.exe" "$bin/hostile_windows.exe"; do
  [[ -f $program ]] || die "$program is missing (cmake --preset win32 && cmake --build --preset win32)"
done

quellix_unmanaged_desktop "$root/build/wineprefix-preview" || die "no private X display and Wine prefix"
rm -rf "$work"
mkdir -p "$work" || die "cannot make $work"
for ((i = 1; i <= windows; i++)); do printf 'ignore hidden w%d Finestra di prova %d\n' "$i" "$i"; done >"$work/desk.windows"
report=$work/desk.report
wine "$bin/hostile_windows.exe" "$(wine_path "$report")" "$(wine_path "$work/desk.windows")" \
  </dev/null >"$work/desk.log" 2>&1 &
wait_for 300 grep -qs '^ready' "$report" || die "hostile_windows.exe never reported ready ($work/desk.log)"

commit=$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)
git -C "$root" diff --quiet HEAD -- 2>/dev/null || commit="$commit + local changes"
echo "The rule form's preview under Wine: $(wine --version), $(nproc) CPUs; checkout $commit"
echo "$windows windows of another process; load average $(cut -d' ' -f1-3 /proc/loadavg)"
timeout 600 wine "$bin/preview_probe.exe" "$runs" </dev/null 2>"$work/probe.log" | tr -d '\r' >"$work/probe.out"
quellix_wine_stop
cat "$work/probe.out"
grep -q '^keystroke ' "$work/probe.out" || die "the probe gave no figure ($work/probe.log)"
median=$(awk '$1 == "read" && $2 > 1 { print $3 }' "$work/probe.out" | sort -g |
  awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2];
    else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
echo "Median of the reads after the first (programs known): $median ms"
exit 0
