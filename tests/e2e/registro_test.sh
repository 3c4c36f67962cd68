#!/usr/bin/env bash
# The close record under Wine: windows of another process (test_windows.exe) closed by a pass
# and by a window event each get one line in Quellix.log, naming the list, the entry, the
# title as read and the program; the Registro window, opened from the tray menu, shows a
# close made while it is open at once, and "Non chiudere più" on that line puts its title in
# "Diverso da", so that the same title opened again is left alone.
# shellcheck disable=SC2119  # the helpers take their file or folder last, $report or $prog by default
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
QUELLIX_SUITE=registro
QUELLIX_GIVE_UP_HINT="(reports, logs and screenshots are in $root/build/e2e/registro)"
# shellcheck source=SCRIPTDIR/../../scripts/lib/e2e.sh
source "$root/scripts/lib/e2e.sh"

e2e_start Quellix.exe test_windows.exe window_probe.exe
quellix_folder "$work/prog"
write_list "$list" "offerta speciale" -- "premio" -- "x" -- "x"
log=$prog/Quellix.log
tab=$'\t'

# logged TEXT : a line of the log file holds TEXT after its time, and ends in CR LF.
logged() { grep -qsaE "^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}${tab}" "$log" &&
  grep -qsaF -- "$1"$'\r' "$log"; }
# never_listed TITLE : the list file's last section holds TITLE.
never_listed() { grep -qsax -- "$1"$'\r' "$list"; }

fresh_desktop
only_settings Mode=Manual Interval=60000 "On Top=NO" Min=NO || give_up setup "cannot set the settings"
start_quellix
started setup

# --- A pass, from the icon ----------------------------------------------------------------------
open_windows pass "close:Offerta speciale"
click_icon 1
wait_for 20 report_has "close-request Offerta speciale" || note "'Offerta speciale' was not asked to close"
wait_for 10 logged "${tab}Uguale a${tab}offerta speciale${tab}Offerta speciale${tab}test_windows.exe${tab}chiesta" ||
  note "no line for the pass in Quellix.log: $(tr '\t\r' '|~' <"$log" 2>/dev/null)"
check a_pass_is_logged

# --- A window event, in automatic mode (no timer pass comes within a minute) ---------------------
choose Automatico
open_windows event "close:Hai vinto un premio"
wait_for 20 report_has "close-request Hai vinto un premio" || note "'Hai vinto un premio' was not asked to close"
wait_for 10 logged "${tab}Con la parola${tab}premio${tab}Hai vinto un premio${tab}test_windows.exe${tab}chiesta" ||
  note "no line for the event in Quellix.log: $(tr '\t\r' '|~' <"$log" 2>/dev/null)"
[[ $(grep -c . "$log" 2>/dev/null) == 2 ]] || note "Quellix.log has $(grep -c . "$log" 2>/dev/null) lines, not 2"
check a_window_event_is_logged

# --- The Registro window follows a close while it is open ------------------------------------------
choose Registro
wait_for 15 find_form Registro || give_up registro "the tray menu's 'Registro' opened no window"
settle
open_windows while_open "close:Un premio per te"
wait_for 20 report_has "close-request Un premio per te" || note "'Un premio per te' was not asked to close"
sleep 1
# The newest line comes first; "Non chiudere più" takes its title.
click_first_item frmRegistro list
click_control frmRegistro NeverAgain
wait_for 10 never_listed "un premio per te" || note "'un premio per te' is not in 'Diverso da': $(tr '\r\n' '~|' <"$list")"
shot "$work/registro.png"
check the_registro_follows_and_spares

# --- The same title again is left alone ------------------------------------------------------------
click_control frmRegistro Chiudi  # the close picture
wait_for 15 form_gone Registro || note "the Registro window stays after its close picture"
open_windows again "close:Un premio per te"
sleep 2
click_icon 1  # a pass too
sleep 2
report_has "close-request Un premio per te" && note "'Un premio per te' was asked to close again"
[[ $(grep -c . "$log" 2>/dev/null) == 3 ]] || note "Quellix.log has $(grep -c . "$log" 2>/dev/null) lines, not 3"
check a_spared_title_stays

choose Chiudi
expect_ended "'Chiudi'"
fresh_desktop
forget_settings
e2e_finish "reports, logs and screenshots are"
