#!/usr/bin/env bash
# The form "Regola" under Wine, against answer_windows.exe's update window in another process:
# "Aggiungi" on the page "Programmi" opens the form; its picker, dragged onto the window and
# let go, fills the program, the title and the window's buttons; "Premi il pulsante" and
# "Più tardi" are chosen in the drop-downs with the mouse; the live line says what the rule
# would do now; OK, then the options window's OK, writes the line, and the next pass presses
# that button (the helper's report). "Modifica" then opens the rule, another button is typed
# into the editable drop-down, and the next pass presses that one. The form is laid out by its
# twips at 96 and at 192 dpi, and a screenshot of each stays in build/e2e/rule_form-shots/;
# Enter without a program is told once, the Enter that closes the message asking nothing more.
# Quellix.exe runs in manual mode: every press comes from a pass asked from the panel.
#
#   tests/e2e/rule_form_test.sh [SCENE...]   (rule_from_the_window, dpi192)
# shellcheck disable=SC2317,SC2031,SC2119  # scenes run through run_scene; the helpers take $report last
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
QUELLIX_SUITE=rule_form
QUELLIX_GIVE_UP_HINT="(reports, logs and screenshots are in $root/build/e2e/rule_form)"
# shellcheck source=SCRIPTDIR/../../scripts/lib/e2e.sh
source "$root/scripts/lib/e2e.sh"

shots=$root/build/e2e/rule_form-shots
tab=$'\t'
update="Aggiornamento disponibile"
# answer_windows NAME WINDOW[:TITLE]... : answer_windows.exe with those windows, once they exist.
answer_windows() { _e2e_helper answer_windows.exe 30 "$@"; }
# got LINE [COUNT] : the report has LINE exactly COUNT times (1 by default).
got() { [[ $(report_lines | grep -acFx -- "$1") == "${2:-1}" ]]; }
programs_text() { tr '\t\r\n' '|~ ' <"$prog/Quellix.prog" 2>/dev/null; }
# a_pass : the panel's "Trova e uccidi" (the forms opened over the tray window's corner).
a_pass() {
  click_control frmMain Cmd 0
  sleep 0.5
}
# content_is FORM CONTROL WANT : the control's text (a text box's, a drop-down's) is WANT.
content_is() { control_content "$1" "$2" && [[ $ctl_text == "$3" ]]; }
# item_of FORM COMBO TEXT : the index of the drop-down's item TEXT, in item.
item_of() {
  local i
  control_content "$1" "$2" || return 1
  for i in "${!ctl_items[@]}"; do [[ ${ctl_items[i]} == "$3" ]] && item=$i && return 0; done
  return 1
}

# The form's client size and some of its controls' places, in twips (ui/frm_regola.cpp), for
# expect_layout.
declare -A client_twips=([frmRegola]="5400 5250")
declare -A form_title=([frmRegola]="Regola")
layout=(
  "frmRegola programma - 1500 720 3300 240"
  "frmRegola azione - 1500 1080 3300 240"
  "frmRegola testi - 90 2790 5220 870"
  "frmRegola sel - 5070 330 240 240"
  "frmRegola Cmd 0 3210 4920 1020 240"
)

# open_options_page : the panel's "Opzioni", then the tab "Programmi".
open_options_page() {
  click_control frmMain Cmd 3 # "Opzioni"
  wait_for 20 find_form "" || give_up "$QUELLIX_SCENE" "the options window did not open"
  click_control frmOptions LTab 5
  sleep 0.5
}
# open_rule_form COMMAND : "Aggiungi" or "Modifica" of the page, until the form is shown.
open_rule_form() {
  click_control frmOptions "$1" 5
  wait_for 20 find_form Regola || give_up "$QUELLIX_SCENE" "'$1' opened no form 'Regola'"
  settle
}
# client_corner TITLE : the screen point of the client area's corner of the shown top-level
# window TITLE (its frame and caption measured from its window and client sizes), in corner_x
# corner_y.
client_corner() {
  local line x y w h
  line=$(probe_list | awk -v t="$1" '{ bar = index($0, "|"); split(substr($0, 1, bar - 1), f, " ")
    if (f[3] == 1 && substr($0, bar + 1) == t) { print f[5], f[6], f[7], f[8]; exit } }')
  [[ -n $line ]] || return 1
  read -r x y w h <<<"$line"
  # answer_windows.exe makes its windows 360 by 140 pixels, frame and caption included.
  corner_x=$((x + (360 - w) / 2)) corner_y=$((y + 140 - h - (360 - w) / 2)) corner_w=$w
}
# drag_form_picker X Y : the form's waste bin carried to the screen point and let go there.
drag_form_picker() {
  _e2e_control frmRegola sel || return 1
  drag_screen "$ctl_cx" "$ctl_cy" "$1" "$2" 5
}
# live_has TEXT : the live line under the form's fields holds TEXT.
live_has() { control_content frmRegola ora && [[ $ctl_text == *"$1"* ]]; }

scene_rule_from_the_window() {
  fresh_desktop
  only_settings Mode=Manual Interval=1000 "On Top=NO" Min=NO || give_up "$QUELLIX_SCENE" "cannot set the settings"
  write_list "$list" "x" -- "x" -- "x" -- "x"
  rm -f "$prog/Quellix.prog" "$prog/Quellix.log"
  answer_windows first update
  start_quellix
  started "$QUELLIX_SCENE"
  open_options_page
  open_rule_form Add
  expect_layout frmRegola 96 "the form at 96 dpi"
  check the_form_at_96_dpi

  # The waste bin let go on the window, away from its buttons: its program, title and buttons.
  # The form opens over the options window, which may cover the window's left part: the drop
  # is right of the form, inside the window's client area and below its buttons' row.
  client_corner "$update" || give_up "$QUELLIX_SCENE" "no window '$update'"
  find_form Regola
  local drop_x=$((corner_x + 300))
  ((drop_x > form_x + form_w + 8)) || drop_x=$((form_x + form_w + 8))
  ((drop_x < corner_x + corner_w - 2)) || give_up "$QUELLIX_SCENE" "the form covers the window '$update'"
  drag_form_picker "$drop_x" $((corner_y + 60))
  wait_for 10 content_is frmRegola programma answer_windows.exe ||
    note "the program field holds '$ctl_text'; the status line: $(control_content frmRegola stato && echo "$ctl_text")"
  content_is frmRegola testo "$update" || note "the text field holds '$ctl_text'"
  content_is frmRegola condizione "il titolo è uguale a" || note "the condition is '$ctl_text'"
  item_of frmRegola pulsante "Più tardi" || note "the buttons offered: ${ctl_items[*]}"
  check the_picker_reads_the_window

  # "Premi il pulsante" and "Più tardi" chosen with the mouse; the live line follows.
  item_of frmRegola azione "Premi il pulsante" && pick_item frmRegola azione "$item"
  wait_for 5 content_is frmRegola azione "Premi il pulsante" || note "the verb is '$ctl_text'"
  item_of frmRegola pulsante "Più tardi" && pick_item frmRegola pulsante "$item"
  wait_for 5 content_is frmRegola pulsante "Più tardi" || note "the button is '$ctl_text'"
  wait_for 5 live_has "Ora premerebbe «Più tardi» in 1 finestra: «$update»" || note "the live line says '$ctl_text'"
  pointer_away
  shot "$shots/regola-96.png"
  check the_live_line_tells_the_press

  click_control frmRegola Cmd 0 # OK
  wait_for 10 form_gone Regola || note "the form stays after its OK"
  click_control frmOptions Cmd 0 # OK
  wait_for 10 form_gone "" || { note "the options window stays after its OK"; shot "$work/options-stays.png"; }
  wait_for 10 grep -qsaxF "premi${tab}answer_windows.exe${tab}Uguale a${tab}$update${tab}Più tardi"$'\r' "$prog/Quellix.prog" ||
    note "Quellix.prog holds: $(programs_text)"
  check ok_writes_the_rule

  a_pass
  wait_for 20 report_has "destroyed update" || { note "the update window is still open: $(report_lines | tr '\r\n' '  ')"; shot "$work/no-press.png"; }
  got "pressed Più tardi" || note "'Più tardi' was not pressed once"
  got "pressed Aggiorna ora" 0 || note "'Aggiorna ora' was pressed"
  check the_next_pass_presses_the_button

  # The rule edited: another button typed into the editable drop-down.
  answer_windows again update
  open_options_page
  click_first_item frmOptions list 5
  open_rule_form Modifica
  content_is frmRegola pulsante "Più tardi" || note "the edited rule's button is '$ctl_text'"
  type_in_combo frmRegola pulsante "Aggiorna ora"
  wait_for 5 content_is frmRegola pulsante "Aggiorna ora" || note "the typed button is '$ctl_text'"
  wait_for 5 live_has "«Aggiorna ora» in 1 finestra" || note "the live line says '$ctl_text'"
  click_control frmRegola Cmd 0
  wait_for 10 form_gone Regola || note "the form stays after its OK"
  click_control frmOptions Cmd 0
  wait_for 10 form_gone "" || note "the options window stays after its OK"
  wait_for 10 grep -qsaxF "premi${tab}answer_windows.exe${tab}Uguale a${tab}$update${tab}Aggiorna ora"$'\r' "$prog/Quellix.prog" ||
    note "Quellix.prog holds: $(programs_text)"
  [[ $(grep -c . "$prog/Quellix.prog") == 1 ]] || note "Quellix.prog has more than the one line: $(programs_text)"
  a_pass
  wait_for 20 got "pressed Aggiorna ora" || note "'Aggiorna ora' was not pressed: $(report_lines | tr '\r\n' '  ')"
  got "pressed Più tardi" 0 || note "'Più tardi' was pressed"
  check the_edited_rule_presses_the_other_button

  end_process "$helper_pid"
  choose Chiudi
  expect_ended "'Chiudi'"
}

scene_dpi192() {
  fresh_desktop
  quellix_prefix_init "$root/build/wineprefix-rule-form-192" || give_up "$QUELLIX_SCENE" "no Wine prefix at 192 dpi"
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1 ||
    give_up "$QUELLIX_SCENE" "cannot set LogPixels"
  quellix_folder "$work/dpi192"
  only_settings Mode=Manual Interval=1000 "On Top=NO" Min=NO || give_up "$QUELLIX_SCENE" "cannot set the settings"
  start_quellix
  wait_for 30 read_panel || give_up "$QUELLIX_SCENE" "no panel: $(panel_state)"
  open_options_page
  open_rule_form Add
  # Enter with no program: the message says so; the Enter that closes it is no second OK.
  click_control frmRegola programma
  xdotool key Return
  if wait_for 10 message_box_texts; then
    [[ $message_box_text == *"Scrivi il nome del programma"* ]] || note "the message says: $message_box_text"
    xdotool key Return
    wait_for 10 _e2e_no_message_box || note "the message stays after its Enter"
    wait_for 3 message_box_texts && note "the Enter that closed the message asked again: $message_box_text"
    dismiss_message_box
  else
    note "no message for an OK without a program"
  fi
  find_form Regola || note "the form went with the message"
  check enter_without_a_program_is_told_once
  item_of frmRegola azione "Premi il pulsante" && pick_item frmRegola azione "$item"
  wait_for 5 content_is frmRegola azione "Premi il pulsante" || note "the verb is '$ctl_text' at 192 dpi"
  pointer_away
  expect_layout frmRegola 192 "the form at 192 dpi"
  shot "$shots/regola-192.png"
  check the_form_at_192_dpi
  click_control frmRegola Cmd 1 # Annulla
  wait_for 10 form_gone Regola || note "the form stays after its Annulla"
  close_panel || note "Quellix.exe did not end"
  quellix_wine_stop
}

# ===========================================================================================================
e2e_start Quellix.exe answer_windows.exe window_probe.exe
mkdir -p "$shots"
quellix_folder "$work/prog"
if (($#)); then
  for scene in "$@"; do run_scene "scene_$scene"; done
else
  run_scene scene_rule_from_the_window
  run_scene scene_dpi192
fi
fresh_desktop
forget_settings
e2e_finish "reports, logs and screenshots are"
