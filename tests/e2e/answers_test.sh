#!/usr/bin/env bash
# The ways in which Quellix answers a window under Wine, against answer_windows.exe in another
# process: a window that ignores the close request goes on the system menu's Close; a dialog
# that ignores both goes on Cancel only; a window that ignores every way is "ignorata" and
# still asked at every pass, as always; a window busy closing is sent no other way; and Quellix.log has each
# window's line, with the way it went in the outcome field, once its fate is known. Quellix.exe
# runs in automatic mode with a pass every half second.
# shellcheck disable=SC2317,SC2031,SC2119  # scenes run through run_scene; the helpers take $report last
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
QUELLIX_SUITE=answers
QUELLIX_GIVE_UP_HINT="(reports and logs are in $root/build/e2e/answers)"
# shellcheck source=SCRIPTDIR/../../scripts/lib/e2e.sh
source "$root/scripts/lib/e2e.sh"

tab=$'\t'
# logged TEXT : a line of the log file ends with TEXT and its CR LF.
logged() { grep -qsaF -- "$1"$'\r' "$prog/Quellix.log"; }
log_text() { tr '\t\r\n' '|~ ' <"$prog/Quellix.log" 2>/dev/null; }
# answer_windows NAME WINDOW[:TITLE]... : answer_windows.exe with those windows, once they exist.
answer_windows() { _e2e_helper answer_windows.exe 30 "$@"; }
# write_programs LINE... : Quellix.prog with these lines, each ended by CR LF.
write_programs() { printf '%s\r\n' "$@" >"$prog/Quellix.prog"; }
# got LINE [COUNT] : the report has LINE exactly COUNT times (1 by default).
got() { [[ $(report_lines | grep -acFx -- "$1") == "${2:-1}" ]]; }

quellix_auto() {
  fresh_desktop
  only_settings Mode=Auto Interval=500 "On Top=NO" Min=NO || give_up "$QUELLIX_SCENE" "cannot set the settings"
  rm -f "$prog/Quellix.log"
}

scene_close_ways() {
  quellix_auto
  write_list "$list" "x" -- "promemoria" "conferma" "aggiornamento" -- "x" -- "x"
  rm -f "$prog/Quellix.prog"
  answer_windows close stubborn dialog update
  start_quellix
  started "$QUELLIX_SCENE"

  wait_for 20 report_has "destroyed stubborn" || note "the reminder is still open: $(report_lines | tr '\r\n' '  ')"
  report_has "system-close stubborn" || note "the reminder was not sent the system menu's Close"
  report_has "close-request stubborn" || note "the reminder was not asked to close"
  check a_window_that_ignores_the_request_goes_on_the_system_menus_close

  wait_for 20 report_has "destroyed dialog" || note "the dialog is still open: $(report_lines | tr '\r\n' '  ')"
  report_has "close-request dialog" || note "the dialog was not asked to close"
  got "system-close dialog" || note "the dialog was not sent the system menu's Close once"
  got "cancel dialog" || note "the dialog was not sent Cancel once"
  check a_dialog_goes_on_cancel_only

  wait_for 15 logged "${tab}Con la parola${tab}promemoria${tab}Promemoria${tab}answer_windows.exe${tab}chiesta dal menu di sistema" ||
    note "no line for the reminder: $(log_text)"
  wait_for 15 logged "${tab}Con la parola${tab}conferma${tab}Conferma${tab}answer_windows.exe${tab}annullata" ||
    note "no line for the dialog: $(log_text)"
  # The update window ignores the close request and, through it, the system menu's Close;
  # it is no dialog: after both it is "ignorata", and asked at every pass as before.
  wait_for 15 logged "${tab}Aggiornamento disponibile${tab}answer_windows.exe${tab}ignorata" ||
    note "no line for the window that ignores everything: $(log_text)"
  local before
  before=$(requests update)
  sleep 2
  (($(requests update) > before)) || note "the ignoring window is no longer asked ($before requests)"
  [[ $(grep -c . "$prog/Quellix.log" 2>/dev/null) == 3 ]] || note "Quellix.log has not 3 lines: $(log_text)"
  check the_log_says_how_each_window_went

  choose Chiudi
  expect_ended "'Chiudi'"
  end_process "$helper_pid"
}

# A window still open when Quellix ends has its line then, as it stands.
scene_line_at_the_end() {
  quellix_auto
  write_list "$list" "x" -- "conferma" -- "x" -- "x"
  rm -f "$prog/Quellix.prog"
  only_settings Mode=Auto Interval=60000 "On Top=NO" Min=NO || give_up "$QUELLIX_SCENE" "cannot set the settings"
  start_quellix
  started "$QUELLIX_SCENE"
  answer_windows end dialog  # asked at its creation, then no pass for a minute
  wait_for 15 report_has "close-request dialog" || note "the dialog was not asked to close"
  settle
  [[ ! -s $prog/Quellix.log ]] || note "a line before the dialog's fate is known: $(log_text)"
  choose Chiudi
  expect_ended "'Chiudi'"
  logged "${tab}Conferma${tab}answer_windows.exe${tab}chiesta" || note "no line at the end: $(log_text)"
  check a_line_still_pending_is_written_at_the_end
  end_process "$helper_pid"
}

scene_presses() {
  quellix_auto
  write_list "$list" "x" -- "x" -- "x" -- "x"
  write_programs "premi${tab}answer_windows.exe${tab}Con la parola${tab}aggiornamento disponibile${tab}Più tardi" \
    "premi${tab}answer_windows.exe${tab}Uguale a${tab}periodo di prova${tab}Continua" \
    "premi${tab}answer_windows.exe${tab}Con il testo${tab}periodo di prova è scaduto${tab}OK"
  start_quellix
  started "$QUELLIX_SCENE"
  answer_windows press update countdown expired

  wait_for 20 report_has "destroyed update" || note "the update window is still open: $(report_lines | tr '\r\n' '  ')"
  got "pressed Più tardi" || note "'Più tardi' was not pressed once"
  got "pressed Aggiorna ora" 0 || note "'Aggiorna ora' was pressed"
  check piu_tardi_pressed_and_aggiorna_ora_never

  wait_for 20 report_has "destroyed countdown" || note "the countdown is still open: $(report_lines | tr '\r\n' '  ')"
  got "pressed Continua" || note "'Continua' was not pressed once"
  [[ $(report_lines | grep -aFx -e "enabled Continua" -e "pressed Continua" | tr '\n' '|') == "enabled Continua|pressed Continua|" ]] ||
    note "'Continua' was pressed before it was enabled: $(report_lines | tr '\r\n' '  ')"
  check continua_pressed_once_enabled

  wait_for 20 report_has "destroyed expired" || note "the notice is still open: $(report_lines | tr '\r\n' '  ')"
  got "pressed OK" || note "its 'OK' was not pressed once"
  got "close-request expired" 0 || note "the notice was asked to close"
  check a_window_judged_by_its_static_text

  wait_for 15 logged "${tab}Aggiornamento disponibile${tab}answer_windows.exe${tab}premuto «Più tardi»" ||
    note "no line for the update window: $(log_text)"
  wait_for 15 logged "${tab}Periodo di prova${tab}answer_windows.exe${tab}premuto «Continua»" ||
    note "no line for the countdown: $(log_text)"
  wait_for 15 logged "${tab}Avviso${tab}answer_windows.exe${tab}premuto «OK»" || note "no line for the notice: $(log_text)"
  check the_log_names_each_press

  choose Chiudi
  expect_ended "'Chiudi'"
}

scene_minimise() {
  quellix_auto
  write_list "$list" "x" -- "x" -- "x" -- "x"
  write_programs "riduci${tab}answer_windows.exe"
  start_quellix
  started "$QUELLIX_SCENE"
  answer_windows minimise minimize
  wait_for 15 report_has "minimized minimize" || note "the player was not minimised"
  got "close-request minimize" 0 || note "the player was asked to close"
  wine "$bin/answer_windows.exe" restore Lettore </dev/null >/dev/null 2>&1 || note "the player could not be restored"
  wait_for 10 report_has "restored minimize" || note "the player was not restored"
  sleep 3  # six passes
  got "minimized minimize" || note "the player was minimised again after the user restored it"
  wait_for 10 logged "${tab}Lettore${tab}answer_windows.exe${tab}ridotta a icona" || note "no line for the player: $(log_text)"
  check minimised_once_and_left_restored

  choose Chiudi
  expect_ended "'Chiudi'"
  end_process "$helper_pid"
}

e2e_start Quellix.exe answer_windows.exe window_probe.exe
quellix_folder "$work/prog"
if (($#)); then
  for scene in "$@"; do run_scene "scene_$scene"; done
else
  run_scene scene_close_ways
  run_scene scene_line_at_the_end
  run_scene scene_presses
  run_scene scene_minimise
fi
fresh_desktop
forget_settings
e2e_finish "reports and logs are"
