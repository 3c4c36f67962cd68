#!/usr/bin/env bash
# The options window's "Prova" page under Wine, beside real windows of another process
# (test_windows.exe): its list of the open windows judges each of them by the lists as they
# stand in the window, the condemned first; choosing one puts its title into the tester;
# typing in the tester redraws its verdict; "Aggiungi" asks before an entry that would close
# two of those windows, and No leaves it out. Nothing is ever asked to close: the program
# runs in manual mode, and test_windows.exe reports every close request that it gets.
# What the list boxes and the field hold is read with options_probe.exe; the verdict, which
# the window draws, from screenshots.
# shellcheck disable=SC2317,SC2031,SC2119  # scenes run through run_scene; the helpers take $report last
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
QUELLIX_SUITE=rule_tester
QUELLIX_GIVE_UP_HINT="(screenshots, reports and Quellix.exe's output are in $root/build/e2e/rule_tester)"
# shellcheck source=SCRIPTDIR/../../scripts/lib/e2e.sh
source "$root/scripts/lib/e2e.sh"

probe() { wine "$bin/options_probe.exe" "$@" 2>>"$work/probe.log" </dev/null | tr -d '\r'; }
windows_lines() { probe windows; }
tested() { probe tested; }
# shellcheck disable=SC2317  # called through wait_for
tested_is() { [[ $(tested) == "$1" ]]; }
# The letters of a label that the window draws on the pages' yellow: the verdict of the page
# "Prova", and the hit line of page 0.
verdict_ink() { ink_of '#FFFF80' frmOptions verdetto; }
# shellcheck disable=SC2317  # called through wait_for
verdict_shown() {
  local n
  n=$(verdict_ink) && ((n > 50))
}
# shellcheck disable=SC2317
verdict_empty() { [[ $(verdict_ink) == 0 ]]; }
# shellcheck disable=SC2317
hit_line_shown() {
  local n
  n=$(ink_of '#FFFF80' frmOptions hits 0) && ((n > 50))
}
no_close_request() {
  local asked
  asked=$(report_lines | grep -a '^close-request' | paste -sd ',')
  [[ -z $asked ]] || note "$1: asked to close: $asked"
}

scene_the_open_windows_judged() {
  fresh_desktop
  only_settings Mode=Manual Interval=500 || give_up "$QUELLIX_SCENE" "cannot set the settings"
  write_list "$list" "offerta lampo" -- "vinto" -- "banner #*" -- "vinto un premio" "posta in arrivo"
  open_windows desk "close:Documento - Blocco note" "close:Offerta lampo" "close:Vinto un premio" \
    "close:Banner 12" "close:Notizie del giorno" "close:Notizie sportive"
  start_quellix
  started "$QUELLIX_SCENE"
  pointer_away || give_up "$QUELLIX_SCENE" "xdotool cannot move the pointer"
  wait_for 20 x_window_shown '^Quellix!$' || give_up "$QUELLIX_SCENE" "the panel has no visible X window"
  focus_panel
  alt_key o "$(visible_window '^Quellix!$')"
  wait_for 30 find_form '' || give_up "$QUELLIX_SCENE" "Alt+O showed no options window"
  ((form_w == 264 && form_h == 292)) || note "client ${form_w}x$form_h, expected 264x292"

  probe prova 0 >/dev/null || note "'Prova' filled no list of the open windows"
  local lines
  lines=$(windows_lines)
  printf '%s\n' "$lines" >"$work/windows.txt"
  local line
  # Each line ends with the window's program.
  for line in "Chiusa da «Simile a»: Banner 12" "Chiusa da «Uguale a»: Offerta lampo" "Mai chiusa: Vinto un premio" \
    "Lasciata stare: Documento - Blocco note" "Lasciata stare: Notizie sportive" "Lasciata stare: Notizie del giorno"; do
    grep -qxF -- "$line · test_windows.exe" <<<"$lines" || note "no line '$line' among: $(paste -sd '|' <<<"$lines")"
  done
  # The condemned first; none of the program's own windows.
  local first_other last_condemned
  first_other=$(grep -nv '^Chiusa da ' <<<"$lines" | head -n 1 | cut -d: -f1)
  last_condemned=$(grep -n '^Chiusa da ' <<<"$lines" | tail -n 1 | cut -d: -f1)
  ((${last_condemned:-0} < ${first_other:-1})) || note "a window to close comes after one left alone"
  grep -q ': Quellix!$' <<<"$lines" && note "the panel is listed"
  shot "$work/prova.png"
  check open_windows_judged_condemned_first

  # The second line (the condemned "Offerta lampo" or "Banner 12") goes into the tester.
  local chosen
  chosen=$(sed -n 2p <<<"$lines")
  probe choose 1 || note "no click on the second line"
  chosen=${chosen#*: }
  chosen=${chosen% · *}
  wait_for 10 tested_is "$chosen" || note "the tester holds '$(tested)', not '$chosen'"
  wait_for 10 verdict_shown || note "no verdict drawn for the chosen window"
  check choosing_a_window_tries_its_title

  # Typing: each key is a change of the field; emptied, the verdict goes.
  click_control frmOptions titolo
  xdotool key --delay 30 End
  for _ in $(seq 1 20); do xdotool key BackSpace; done
  wait_for 10 tested_is "" || note "the field holds '$(tested)' after the backspaces"
  wait_for 10 verdict_empty || note "a verdict stays drawn for the empty field ($(verdict_ink) pixels)"
  xdotool type --delay 60 "Hai vinto"
  wait_for 10 tested_is "Hai vinto" || note "the field holds '$(tested)', not 'Hai vinto'"
  wait_for 10 verdict_shown || note "no verdict drawn for the typed title"
  shot "$work/typed.png"
  check typing_redraws_the_verdict

  # One entry selected on page 0: its hit line is drawn beside the list.
  click_control frmOptions LTab 0
  click_first_item frmOptions list 0
  wait_for 10 hit_line_shown || note "no hit line beside the selected entry"
  shot "$work/hits.png"
  check hit_line_of_the_selected_entry

  # "Aggiungi" of "notizie" on tab 1: two open windows would be closed; No leaves it out.
  click_control frmOptions LTab 1
  click_control frmOptions Add 1
  answer_box Aggiungi Return "notizie"
  if wait_for 20 message_box_texts; then
    [[ $message_box_text == *"Questa voce chiuderebbe 2 finestre aperte"* ]] ||
      note "the question says: $message_box_text"
    probe answer no || note "the question did not take No"
  else
    note "no question before 'notizie'"
  fi
  wait_for 10 counts_are "1 1 1 2" || note "the lists hold $(probe counts) after No, not 1 1 1 2"
  check aggiungi_asks_and_no_leaves_it_out

  click_control frmOptions Cmd 2  # Annulla
  wait_for 30 form_gone '' || note "the options window stays after Annulla"
  settle
  no_close_request "after the tester"
  check nothing_asked_to_close
}
# shellcheck disable=SC2317  # called through wait_for
counts_are() { [[ $(probe counts) == "$1" ]]; }

# ===========================================================================================================
e2e_start Quellix.exe test_windows.exe window_probe.exe options_probe.exe
quellix_folder "$work/programma"
scenes=("$@")
((${#scenes[@]})) || scenes=(the_open_windows_judged)
for scene in "${scenes[@]}"; do
  run_scene "scene_$scene"
done

e2e_finish "screenshots, reports and Quellix.exe's output are"
