#!/usr/bin/env bash
# Each window's program as the Win32 desktop reads it, against real windows of other
# processes: copies of test_windows.exe under other names open the windows (one of them a
# Store app's frame, "ApplicationFrameHost.exe", with the app's window of class
# "Windows.UI.Core.CoreWindow" put into it by another process), and program_probe.exe asks
# the program cache about every window over several passes and prints what it read.
# shellcheck disable=SC2119  # the report helpers take their file last, $report by default
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
QUELLIX_SUITE=program_cache
# shellcheck source=SCRIPTDIR/../../scripts/lib/e2e.sh
source "$root/scripts/lib/e2e.sh"

probe_out=$work/probe.out
# programs_of PASS : the probe's "title<TAB>program" lines of that pass, sorted.
programs_of() { tr -d '\r' <"$probe_out" | sed -n "s/^program $1 //p" | sort; }
expect_programs() { # PASS LINE...
  local got expected
  got=$(programs_of "$1")
  shift
  expected=$(printf '%s\n' "$@" | sort)
  [[ $got == "$expected" ]] || note "read $(paste -sd '|' <<<"$got"), expected $(paste -sd '|' <<<"$expected")"
}

e2e_start test_windows.exe program_probe.exe
open_windows_as annunci2.EXE annunci "ignore:Prova Offerta" "ignore:Prova Offerta bis"
open_windows_as Editor.exe editor "ignore:Prova Documento"
editor_pid=$helper_pid
open_windows_as ApplicationFrameHost.exe frame "ignore:Prova Calcolatrice"
open_windows_as Calculator.exe app "corewindow:Prova Calcolatrice"
open_windows_as ApplicationFrameHost.exe empty_frame "ignore:Prova Cornice vuota"

passes=15
timeout 60 wine "$bin/program_probe.exe" "$passes" "Prova " </dev/null >"$probe_out" 2>"$work/probe.log" &
probe_pid=$!
wait_for 20 grep -qs '^asked 2 ' "$probe_out" || give_up setup "program_probe.exe ran no second pass (see $work/probe.log)"

# The editor ends, and a program of another name opens a window of the same title.
end_process "$editor_pid"
open_windows_as Nuovo.exe nuovo "ignore:Prova Documento"
wait "$probe_pid" || note "program_probe.exe ended with $?"
grep -qx $'done\r\\{0,1\\}' "$probe_out" || note "program_probe.exe did not print done"

expect_programs 1 $'Prova Offerta\tannunci2.EXE' $'Prova Offerta bis\tannunci2.EXE' $'Prova Documento\tEditor.exe' \
  $'Prova Calcolatrice\tCalculator.exe' $'Prova Cornice vuota\tApplicationFrameHost.exe'
check programs_read
expect_programs "$passes" $'Prova Offerta\tannunci2.EXE' $'Prova Offerta bis\tannunci2.EXE' \
  $'Prova Documento\tNuovo.exe' $'Prova Calcolatrice\tCalculator.exe' $'Prova Cornice vuota\tApplicationFrameHost.exe'
check a_new_program_read_anew

# What asking costs once every program is known, beside the first pass that read them.
tr -d '\r' <"$probe_out" | sed -n "s/^asked \(1\|$passes\) \([0-9]*\) \([0-9]*\)\$/pass \1: \2 windows asked in \3 us/p"
e2e_finish "the reports and the probe's output are"
