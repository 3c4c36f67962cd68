#!/usr/bin/env bash
# Instant close under Wine: in automatic mode a window of another process is asked to close
# when it appears, or, when it opens with an innocent title and is renamed to a condemned
# one, soon after the rename (Wine raises no rename event: the young-window watch finds
# it). "Interval" is 60000 ms, so no pass of the timer runs while the test looks. In manual
# mode neither window is asked. pop_up_windows.exe opens the windows and reports their
# close requests. These check behaviour, never speed (bench/instant_close_under_wine.sh
# measures that).
# shellcheck disable=SC2119  # the helpers take their file or folder last, $report or $prog by default
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
QUELLIX_SUITE=instant_close
QUELLIX_GIVE_UP_HINT="(reports and logs are in $root/build/e2e/instant_close)"
# shellcheck source=SCRIPTDIR/../../scripts/lib/e2e.sh
source "$root/scripts/lib/e2e.sh"

popup="Popup di prova"
innocent="Documento innocente"
renamed="Popup rinominato"

e2e_start Quellix.exe pop_up_windows.exe window_probe.exe
quellix_folder "$work/prog"
write_list "$list" "x" -- "popup di prova" "popup rinominato" -- "x" -- "x"

# quellix_in MODE : an empty desktop, the program started in MODE with passes at most once a
# minute, its panel shown; started_at is the time of the start.
quellix_in() {
  fresh_desktop
  only_settings Mode="$1" Interval=60000 "On Top=NO" Min=NO || give_up "$1" "cannot set the settings"
  started_at=$SECONDS
  start_quellix
  started "$1"
}
# pop_ups NAME : the new window and the renamed one (two seconds after opening).
pop_ups() { pop_up "$1" "open:$popup" "renamed:2000:$innocent:$renamed" settle:8000; }
# summary INDEX : "open <t> rename <t> request <t>" of a window, from the report's end.
summary() { report_lines | sed -n "s/^window $1 [a-z]* //p"; }

# --- Automatic mode -------------------------------------------------------------------------
quellix_in Auto
pop_ups auto
wait_for 10 report_has "close-request $popup" || note "'$popup' was not asked to close"
check auto_new_window
wait_for 15 report_has "close-request $renamed" || note "'$renamed' was not asked to close"
wait_for 15 report_has ready || note "pop_up_windows.exe never finished"
read -r _ _ _ renamed_at _ requested <<<"$(summary 2)"
# Asked because of its new title: not before the rename.
if [[ -n ${requested:-} && $requested != - && ${renamed_at:-} != - ]]; then
  awk -v q="$requested" -v r="$renamed_at" 'BEGIN { exit !(q >= r) }' ||
    note "asked at $requested ms, before its rename at $renamed_at ms"
else
  note "no times for the renamed window: '$(summary 2)'"
fi
((SECONDS - started_at < 55)) || note "the timer's first pass may have come (after $((SECONDS - started_at)) s)"
check auto_renamed_window

# --- Manual mode ----------------------------------------------------------------------------
quellix_in Manual
pop_ups manual
wait_for 20 report_has ready || note "pop_up_windows.exe never finished"
report_has "close-request $popup" && note "'$popup' was asked to close in manual mode"
report_has "close-request $renamed" && note "'$renamed' was asked to close in manual mode"
check manual_mode_asks_nothing

fresh_desktop
forget_settings
e2e_finish "reports and logs are"
