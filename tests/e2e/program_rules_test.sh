#!/usr/bin/env bash
# The rules by program under Wine, against real windows of other processes: copies of
# test_windows.exe under several names open windows with the same titles, and Quellix.prog
# decides among them. A "mai" rule spares a window whose title a list condemns; a "chiudi"
# rule closes every window of one program and none of another with the same titles; a title
# condition closes a title in one program only; the log names "Programma" and the rule; and
# "Mai questo programma" from the Registro leaves the same program's windows alone from then
# on, and "Solo in questo programma" keeps a list entry to the record's program. Quellix.exe
# runs in manual mode: every close comes from a pass asked from the icon.
# shellcheck disable=SC2317,SC2031,SC2119  # scenes run through run_scene; the helpers take $report last
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
QUELLIX_SUITE=program_rules
QUELLIX_GIVE_UP_HINT="(reports, logs and screenshots are in $root/build/e2e/program_rules)"
# shellcheck source=SCRIPTDIR/../../scripts/lib/e2e.sh
source "$root/scripts/lib/e2e.sh"

tab=$'\t'
# write_programs LINE... : Quellix.prog with these lines, each ended by CR LF.
write_programs() { printf '%s\r\n' "$@" >"$prog/Quellix.prog"; }
# logged TEXT : a line of the log file holds TEXT after its time, and ends in CR LF.
logged() { grep -qsaF -- "$1"$'\r' "$prog/Quellix.log"; }
log_text() { tr '\t\r\n' '|~ ' <"$prog/Quellix.log" 2>/dev/null; }
# asked NAME TITLE : the helper NAME's window TITLE was asked to close.
asked() { report_has "close-request $2" "$work/$1.report"; }
# spared NAME TITLE... : none of those windows of NAME was asked to close.
spared() {
  local name=$1 title
  shift
  for title in "$@"; do asked "$name" "$title" && note "$name's '$title' was asked to close"; done
}
a_pass() {
  click_icon 1
  sleep 0.5
}

scene_rules_by_program() {
  fresh_desktop
  only_settings Mode=Manual Interval=60000 "On Top=NO" Min=NO || give_up "$QUELLIX_SCENE" "cannot set the settings"
  write_list "$list" "x" -- "offerta" -- "x" -- "x"
  rm -f "$prog/Quellix.log"
  write_programs "; the scene's rules" "mai${tab}Amico.exe" "chiudi${tab}annunci*" \
    "chiudi${tab}updater.exe${tab}Con la parola${tab}aggiornamento"
  open_windows_as Amico.exe amico "close:Offerta per te"
  open_windows_as Altro.exe altro "close:Offerta speciale"
  open_windows_as annunci2.EXE annunci "close:Documento uno" "close:Documento due"
  open_windows_as Editor.exe editor "close:Documento uno" "close:Documento due" "close:Aggiornamento disponibile"
  open_windows_as updater.exe updater "close:Aggiornamento disponibile"
  start_quellix
  started "$QUELLIX_SCENE"

  a_pass
  wait_for 20 asked altro "Offerta speciale" || note "the list's 'offerta' closed nothing: the pass did not run"
  wait_for 20 asked annunci "Documento uno" || note "annunci2.EXE's 'Documento uno' was not asked to close"
  wait_for 10 asked annunci "Documento due" || note "annunci2.EXE's 'Documento due' was not asked to close"
  wait_for 10 asked updater "Aggiornamento disponibile" || note "updater.exe's update window was not asked to close"
  settle
  spared amico "Offerta per te"
  check mai_spares_what_a_list_condemns
  spared editor "Documento uno" "Documento due"
  check chiudi_closes_one_program_only
  spared editor "Aggiornamento disponibile"
  check a_title_condition_in_one_program_only

  wait_for 10 logged "${tab}Programma${tab}annunci*${tab}Documento uno${tab}annunci2.EXE${tab}chiesta" ||
    note "no line for annunci2.EXE's window: $(log_text)"
  wait_for 10 logged "${tab}Programma${tab}updater.exe, Con la parola: aggiornamento${tab}Aggiornamento disponibile${tab}updater.exe${tab}chiesta" ||
    note "no line for updater.exe's window: $(log_text)"
  logged "${tab}Con la parola${tab}offerta${tab}Offerta speciale${tab}Altro.exe${tab}chiesta" ||
    note "no line for the list's close: $(log_text)"
  [[ $(grep -c . "$prog/Quellix.log" 2>/dev/null) == 4 ]] || note "Quellix.log has not 4 lines: $(log_text)"
  check the_log_names_the_program_rule

  choose Chiudi
  expect_ended "'Chiudi'"
}

scene_mai_questo_programma() {
  fresh_desktop
  only_settings Mode=Manual Interval=60000 "On Top=NO" Min=NO || give_up "$QUELLIX_SCENE" "cannot set the settings"
  write_list "$list" "x" -- "premio" -- "x" -- "x"
  rm -f "$prog/Quellix.prog" "$prog/Quellix.log"
  open_windows_as Nuovo.exe nuovo "close:Hai vinto un premio"
  start_quellix
  started "$QUELLIX_SCENE"
  a_pass
  wait_for 20 asked nuovo "Hai vinto un premio" || give_up "$QUELLIX_SCENE" "the list's 'premio' closed nothing"

  choose Registro
  wait_for 15 find_form Registro || give_up "$QUELLIX_SCENE" "the tray menu's 'Registro' opened no window"
  settle
  click_first_item frmRegistro list  # the newest line
  click_control frmRegistro NeverProgram
  if wait_for 20 message_box_texts; then
    [[ $message_box_text == *'"Mai: Nuovo.exe"'* ]] || note "the question says: $message_box_text"
    wine "$bin/options_probe.exe" answer yes </dev/null >/dev/null 2>>"$work/probe.log" ||
      note "the question did not take Yes"
  else
    note "no question before 'Mai questo programma'"
  fi
  wait_for 10 grep -qsaxF "mai${tab}Nuovo.exe"$'\r' "$prog/Quellix.prog" ||
    note "Quellix.prog holds: $(tr '\t\r\n' '|~ ' <"$prog/Quellix.prog" 2>/dev/null)"
  shot "$work/registro.png"
  check mai_questo_programma_writes_the_rule

  click_control frmRegistro Chiudi  # the close picture
  wait_for 15 form_gone Registro || note "the Registro window stays after its close picture"
  open_windows_as Nuovo.exe again "close:Hai vinto un premio"
  open_windows_as Altro.exe altro "close:Hai vinto un premio"
  a_pass
  wait_for 20 asked altro "Hai vinto un premio" || note "another program's window was not asked to close"
  settle
  spared again "Hai vinto un premio"
  check the_same_programs_windows_are_left_alone

  choose Chiudi
  expect_ended "'Chiudi'"
}

scene_solo_in_questo_programma() {
  fresh_desktop
  only_settings Mode=Manual Interval=60000 "On Top=NO" Min=NO || give_up "$QUELLIX_SCENE" "cannot set the settings"
  write_list "$list" "x" -- "premio" "offerta" -- "x" -- "x"
  rm -f "$prog/Quellix.prog" "$prog/Quellix.log"
  open_windows_as Vecchio.exe vecchio "close:Un premio per te"
  start_quellix
  started "$QUELLIX_SCENE"
  a_pass
  wait_for 20 asked vecchio "Un premio per te" || give_up "$QUELLIX_SCENE" "the list's 'premio' closed nothing"

  choose Registro
  wait_for 15 find_form Registro || give_up "$QUELLIX_SCENE" "the tray menu's 'Registro' opened no window"
  settle
  click_first_item frmRegistro list
  click_control frmRegistro OnlyInProgram
  if wait_for 20 message_box_texts; then
    [[ $message_box_text == *'"Chiudi: Vecchio.exe, Con la parola: premio"'* ]] || note "the question says: $message_box_text"
    wine "$bin/options_probe.exe" answer yes </dev/null >/dev/null 2>>"$work/probe.log" ||
      note "the question did not take Yes"
  else
    note "no question before 'Solo in questo programma'"
  fi
  wait_for 10 grep -qsaxF "chiudi${tab}Vecchio.exe${tab}Con la parola${tab}premio"$'\r' "$prog/Quellix.prog" ||
    note "Quellix.prog holds: $(tr '\t\r\n' '|~ ' <"$prog/Quellix.prog" 2>/dev/null)"
  grep -qsax $'premio\r' "$list" && note "'premio' is still in its list: $(tr '\r\n' '~|' <"$list")"
  check solo_in_questo_programma_moves_the_entry

  click_control frmRegistro Chiudi
  wait_for 15 form_gone Registro || note "the Registro window stays after its close picture"
  open_windows_as Vecchio.exe again "close:Un premio per te"
  open_windows_as Altro.exe altro "close:Un premio per te"
  a_pass
  wait_for 20 asked again "Un premio per te" || note "the program's window was not asked to close"
  wait_for 10 logged "${tab}Programma${tab}Vecchio.exe, Con la parola: premio${tab}Un premio per te${tab}Vecchio.exe${tab}chiesta" ||
    note "no line for the rule by program: $(log_text)"
  settle
  spared altro "Un premio per te"
  check the_title_closes_in_that_program_only

  choose Chiudi
  expect_ended "'Chiudi'"
}

# ===========================================================================================================
e2e_start Quellix.exe test_windows.exe window_probe.exe options_probe.exe
quellix_folder "$work/prog"
if (($#)); then
  for scene in "$@"; do run_scene "scene_$scene"; done
else
  run_scene scene_rules_by_program
  run_scene scene_mai_questo_programma
  run_scene scene_solo_in_questo_programma
fi
fresh_desktop
forget_settings
e2e_finish "reports, logs and screenshots are"
