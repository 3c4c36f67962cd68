#!/usr/bin/env bash
# Instant close under Wine: in automatic mode a window of another process is asked to close
# when it appears, or, when it opens with an innocent title and is renamed to a condemned
# one, soon after the rename (Wine raises no rename event: the young-window watch finds
# it). "Interval" is 60000 ms, so no pass of the timer runs while the test looks. In manual
# mode neither window is asked. pop_up_windows.exe opens the windows and reports their
# close requests. These check behaviour, never speed (bench/instant_close_under_wine.sh
# measures that).
set -uo pipefail
export LC_ALL=C.UTF-8

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=SCRIPTDIR/../../scripts/lib/wine_env.sh
source "$root/scripts/lib/wine_env.sh"
# shellcheck source=SCRIPTDIR/../../scripts/lib/wine_programs.sh
source "$root/scripts/lib/wine_programs.sh"
# shellcheck source=SCRIPTDIR/../../scripts/lib/e2e.sh
QUELLIX_SUITE=instant_close
QUELLIX_GIVE_UP_HINT="(reports and logs are in $root/build/e2e/instant_close)"
source "$root/scripts/lib/e2e.sh"

bin=$root/build/win32/bin
work=$root/build/e2e/instant_close
prog=$work/prog
popup="Popup di prova"
innocent="Documento innocente"
renamed="Popup rinominato"

e2e_start Quellix.exe pop_up_windows.exe window_probe.exe
mkdir -p "$prog" || give_up setup "cannot make $prog"
cp "$bin/Quellix.exe" "$prog/" || give_up setup "cannot copy Quellix.exe"
write_list "$prog/Quellix.list" "x" -- "popup di prova" "popup rinominato" -- "x" -- "x"

# settings MODE : what the program reads at start; passes at most once a minute.
settings() {
  wine reg delete 'HKCU\Software\Quellix' /f >/dev/null 2>&1
  quellix_settings "$1" 60000 || give_up setup "wine reg add failed"
}

# start_quellix MODE : started and its panel shown; started_at is the time of the start.
start_quellix() {
  settings "$1"
  started_at=$SECONDS
  (cd "$prog" && exec wine "$prog/Quellix.exe" </dev/null >>"$work/quellix.log" 2>&1) &
  quellix_pid=$!
  wait_for 30 find_form "Quellix!" || give_up "$1" "Quellix.exe shows no panel ($work/quellix.log)"
}
stop_quellix() {
  kill "$quellix_pid" 2>/dev/null
  wait "$quellix_pid" 2>/dev/null
}

# pop_up NAME : the new window and the renamed one (two seconds after opening); the report
# in $report, the helper's pid in popups_pid.
pop_up() {
  report=$work/$1.report
  rm -f "$report"
  local report_w
  report_w=$(wine_path "$report") || give_up "$1" "winepath failed"
  wine "$bin/pop_up_windows.exe" "$report_w" "open:$popup" "renamed:2000:$innocent:$renamed" settle:8000 \
    </dev/null >"$work/$1.log" 2>&1 &
  popups_pid=$!
}
report_lines() { [[ -f $report ]] && tr -d '\r' <"$report"; }
asked() { report_lines | grep -qaFx -- "close-request $1"; }
ready() { report_lines | grep -qax ready; }
# summary INDEX : "open <t> rename <t> request <t>" of a window, from the report's end.
summary() { report_lines | sed -n "s/^window $1 [a-z]* //p"; }
end_pop_up() {
  kill "$popups_pid" 2>/dev/null
  wait "$popups_pid" 2>/dev/null
}

# --- Automatic mode -------------------------------------------------------------------------
start_quellix Auto
pop_up auto
wait_for 10 asked "$popup" || note "'$popup' was not asked to close"
check auto_new_window
wait_for 15 asked "$renamed" || note "'$renamed' was not asked to close"
wait_for 15 ready || note "pop_up_windows.exe never finished"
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
end_pop_up
stop_quellix

# --- Manual mode ----------------------------------------------------------------------------
start_quellix Manual
pop_up manual
wait_for 20 ready || note "pop_up_windows.exe never finished"
asked "$popup" && note "'$popup' was asked to close in manual mode"
asked "$renamed" && note "'$renamed' was asked to close in manual mode"
check manual_mode_asks_nothing
end_pop_up
stop_quellix

wine reg delete 'HKCU\Software\Quellix' /f >/dev/null 2>&1
((failures == 0))
