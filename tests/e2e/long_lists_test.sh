#!/usr/bin/env bash
# Quellix.exe under Wine with 10,000 entries in each list: the options window opens with
# them all, the user selects entries with the mouse and the keyboard and deletes them,
# and OK writes the list file that the deletions leave. What the list boxes hold is read
# with options_probe.exe (their item counts), what OK saved from the list file.
#
# The list boxes take the keyboard after a click on them (without a window manager a
# click is what gives a window the keys); Shift is held with keydown and keyup around its
# key, as alt_key holds Alt.
# shellcheck disable=SC2317,SC2031  # the scenes are called through run_scene, in a subshell
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
QUELLIX_SUITE=long_lists
QUELLIX_GIVE_UP_HINT="(screenshots and Quellix.exe's output are in $root/build/e2e/long_lists)"
# shellcheck source=SCRIPTDIR/../../scripts/lib/e2e.sh
source "$root/scripts/lib/e2e.sh"

per_list=10000

# entries_of NAME FROM TO : "NAME FROM" to "NAME TO", one argument each.
entries_of() {
  local i
  for ((i = $2; i <= $3; i++)); do printf '%s\n' "$1 $i"; done
}
# list_counts : the options window's four list boxes' item counts, "N N N N".
list_counts() { wine "$bin/options_probe.exe" counts 2>/dev/null | tr -d '\r'; }
# shellcheck disable=SC2317  # called through wait_for
counts_are() { [[ $(list_counts) == "$1" ]]; }
# expect_counts COUNTS WHEN : the list boxes hold that many items, at once or soon.
expect_counts() { wait_for 60 counts_are "$1" || note "$2: the list boxes hold $(list_counts), not $1"; }
# with_shift KEY : KEY pressed with Shift held.
with_shift() {
  xdotool keydown shift
  sleep 0.1
  xdotool key "$1"
  sleep 0.1
  xdotool keyup shift
  sleep 0.2
}
press() {
  xdotool key "$1"
  sleep 0.2
}

scene_ten_thousand_entries() {
  fresh_desktop
  only_settings Mode=Manual Interval=500 || give_up "$QUELLIX_SCENE" "cannot set the settings"
  local -a equal word pattern never
  mapfile -t equal < <(entries_of "voce uguale" 1 "$per_list")
  mapfile -t word < <(entries_of "parola" 1 "$per_list")
  mapfile -t pattern < <(entries_of "simile *" 1 "$per_list")
  mapfile -t never < <(entries_of "Mai Chiudere" 1 "$per_list")
  write_list "$list" "${equal[@]}" -- "${word[@]}" -- "${pattern[@]}" -- "${never[@]}"
  start_quellix "$prog"
  started "$QUELLIX_SCENE"
  pointer_away || give_up "$QUELLIX_SCENE" "xdotool cannot move the pointer"
  wait_for 20 x_window_shown '^Quellix!$' || give_up "$QUELLIX_SCENE" "the panel has no visible X window"

  focus_panel
  alt_key o "$(visible_window '^Quellix!$')"
  wait_for 60 find_form '' || give_up "$QUELLIX_SCENE" "Alt+O showed no options window"
  expect_counts "$per_list $per_list $per_list $per_list" "opened"
  check opens_with_every_entry

  # Page 0: a click on the first entry, End to the last, and Shift+Up four times: the last
  # five entries are selected, and "Cancella" removes them.
  click_first_item frmOptions list 0
  press End
  local i
  for i in 1 2 3 4; do with_shift Up; done
  click_control frmOptions Canc 0
  expect_counts "$((per_list - 5)) $per_list $per_list $per_list" "the last five deleted"
  # Page 1: the first entry, Down to the second, Shift+End to the last: all but the first go.
  click_control frmOptions LTab 1
  click_first_item frmOptions list 1
  press Down
  with_shift End
  click_control frmOptions Canc 1
  expect_counts "$((per_list - 5)) 1 $per_list $per_list" "all but the first deleted"
  message_box_texts && note "a message box came: $message_box_text"
  check deletes_the_selection

  click_control frmOptions Cmd 0  # OK
  wait_for 60 form_gone '' || note "the options window stays after OK"
  write_list "$work/expected.list" "${equal[@]:0:per_list-5}" -- "parola 1" -- "${pattern[@]}" -- "${never[@]}"
  wait_for 10 cmp -s "$work/expected.list" "$list" ||
    note "the list file differs from the expected one: $(cmp "$work/expected.list" "$list" 2>&1 | head -n 1)"
  find_form 'Quellix!' || note "the panel is gone"
  check ok_writes_what_is_left
}

# ===========================================================================================================
e2e_start Quellix.exe window_probe.exe options_probe.exe
quellix_folder "$work/programma"
scenes=("$@")
((${#scenes[@]})) || scenes=(ten_thousand_entries)
for scene in "${scenes[@]}"; do
  run_scene "scene_$scene"
done

e2e_finish "screenshots and Quellix.exe's output are"
