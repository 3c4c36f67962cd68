#!/usr/bin/env bash
# Quellix.exe itself under Wine, driven through its real controls on a private X display:
# the target picker dragged with the mouse onto windows of another process, the options
# window (tabs, "Aggiungi" with its input box, OK and Annulla) and the about window.
# What it draws is read from screenshots; what it saves is read from its list file.
#
# Measured under a bare Xvfb: Wine takes about two seconds (sometimes much longer) to
# destroy a shown window, so the script waits for windows to come and go instead of
# sleeping. A drop over Wine's self-drawn caption of a window finds the desktop, so the
# drops aim at client areas. Alt and the letter are pressed and released one at a time:
# without a window manager "alt+o" in one go may release Alt before the letter.
# shellcheck disable=SC2119  # the report helpers take their file last, $report by default
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
QUELLIX_SUITE=quellix_windows
# shellcheck source=SCRIPTDIR/../../scripts/lib/e2e.sh
source "$root/scripts/lib/e2e.sh"

work=$root/build/e2e/quellix_windows/test

# expect_list EQUAL... -- WORD... -- PATTERN... -- NEVER... : the list file holds exactly
# that, at once or within a few seconds.
expect_list() {
  write_list "$work/expected.list" "$@"
  wait_for 10 cmp -s "$work/expected.list" "$list" ||
    note "the list file holds '$(tr '\r\n' ' |' <"$list")', expected '$(tr '\r\n' ' |' <"$work/expected.list")'"
}

# open_form LETTER TITLE W H WHAT : with the pointer away, Alt+LETTER to the panel (which has
# the keyboard first) shows the form TITLE, its client area W x H; fails, noting it, when no
# such form shows.
open_form() {
  pointer_away
  alt_key "$1" "$panel_x11"
  if ! wait_for 30 find_form "$2"; then
    note "Alt+${1^^} showed no $5"
    return 1
  fi
  ((form_w == $3 && form_h == $4)) || note "client ${form_w}x$form_h, expected $3x$4"
}

e2e_start Quellix.exe test_windows.exe window_probe.exe
quellix_folder "$work/cartella programma"

# Mixed case in every list, and a Windows-1252 letter: the options window writes the first
# three lists in lower case and NeverList as it is.
pubblicita=$'Pubblicit\xe0 Gratuita'
write_list "$list" "Offerta LAMPO" "hai vinto" -- "$pubblicita" -- "Banner #*" -- "Blocco Note" "Finestra Amica"
only_settings || give_up setup "cannot clear the settings"
start_quellix
started setup
wait_for 20 x_window_shown '^Quellix!$' || give_up setup "the panel has no visible X window"
panel_x11=$(visible_window '^Quellix!$')
sleep 1  # the first paint

# === The target picker ===========================================================================
# A window that NeverList protects (index 2, at 100,100), and the one to close (index 3, at
# 130,130, above the first).
open_windows picker "close:Finestra Amica" "close:Foo - Microsoft Internet Explorer"
sleep 1

# Dropped where nothing may be taken, the picker adds nothing and closes nothing.
drop_point "Finestra Amica"
refused=(
  "900 200 the desktop"
  "$point_x $point_y a window whose title is a NeverList entry"
)
for entry in "${refused[@]}"; do
  read -r x y what <<<"$entry"
  drag_picker "$x" "$y"
  sleep 1.5
  expect_list "Offerta LAMPO" "hai vinto" -- "$pubblicita" -- "Banner #*" -- "Blocco Note" "Finestra Amica"
  asked=$(report_lines | grep '^close-request' | paste -sd ',')
  [[ -z $asked ]] || note "dropped on $what: $asked"
done
find_form 'Quellix!' || note "the panel is gone"
check picker_refuses_desktop_and_protected_window

drop_point "Foo - Microsoft Internet Explorer" && drag_picker "$point_x" "$point_y"
wait_for 30 report_has "destroyed Foo - Microsoft Internet Explorer" ||
  note "the window was not destroyed: $(report_lines | paste -sd ',')"
report_has "close-request Foo - Microsoft Internet Explorer" || note "the window was not asked to close"
expect_list "Offerta LAMPO" "hai vinto" "foo" -- "$pubblicita" -- "Banner #*" -- "Blocco Note" "Finestra Amica"
(($(requests "Finestra Amica") == 0)) || note "the protected window was asked to close"
check picker_adds_title_and_closes_window

# === The options window ==========================================================================
if ! open_form o '' 264 292 "options window"; then
  check options_open
else
  # Points of the tabs' shapes ("RTab" i), of the panel under them ("Shape1") and of the
  # list box: each tab's fill on a row clear of its caption (13 pixels below the shape's
  # top), and two rows lower the wipe line under the selected tab, the panel's border
  # under the others.
  fill=() wipe=() fill_dx=(27 34 22 29)
  for i in 0 1 2 3; do
    fill[i]=$(at_control frmOptions RTab "$i" "${fill_dx[i]}" 13)
    wipe[i]=$(at_control frmOptions RTab "$i" "${fill_dx[i]}" 15)
  done
  expect_screen options-tab0 0 0 \
    "${fill[0]} 255,255,128 tab 0 (selected)" "${fill[1]} 255,192,128 tab 1" "${fill[2]} 255,192,128 tab 2" \
    "${fill[3]} 255,192,128 tab 3" "$(at_control frmOptions RTab 1 0 8) 255,0,0 tab border" \
    "$(at_control frmOptions Shape1 197 63) 255,255,128 panel fill" \
    "$(at_control frmOptions Shape1 247 163) 255,255,128 panel fill" \
    "$(at_control frmOptions Shape1 0 63) 255,128,0 panel border" \
    "${wipe[0]} 255,255,128 wipe line under tab 0" "${wipe[2]} 255,128,0 panel border under tab 2" \
    "$(at_control frmOptions list 0 89 38) 255,192,128 list box" \
    "$(at_control frmOptions list 0 139 138) 255,192,128 list box"
  check options_open

  # The pointer over an unselected tab's caption lights that tab.
  mouse_to_control frmOptions LTab 3
  expect_screen options-hover 0 0 "${fill[3]} 255,192,192 tab 3 under the mouse" "${fill[2]} 255,192,128 tab 2" \
    "${fill[0]} 255,255,128 tab 0 (selected)"
  check options_tab_hover

  click_control frmOptions LTab 2
  expect_screen options-tab2 0 0 \
    "${fill[2]} 255,255,128 tab 2 (selected)" "${fill[0]} 255,192,128 tab 0" "${fill[1]} 255,192,128 tab 1" \
    "${fill[3]} 255,192,128 tab 3 (the mouse left it)" \
    "${wipe[2]} 255,255,128 wipe line under tab 2" "${wipe[0]} 255,128,0 panel border under tab 0" \
    "$(at_control frmOptions list 2 89 38) 255,192,128 list box" \
    "$(at_control frmOptions Shape1 197 63) 255,255,128 panel fill"
  check options_select_tab

  # Back to tab 0: "Aggiungi" adds the text as typed; a cancelled input box adds nothing.
  click_control frmOptions LTab 0
  expect_screen options-tab0-again 0 0 "${fill[0]} 255,255,128 tab 0 (selected)" "${fill[2]} 255,192,128 tab 2"
  click_control frmOptions Add 0
  answer_box Aggiungi Return "nuova voce"
  click_control frmOptions Add 0
  answer_box Aggiungi Escape
  click_control frmOptions Cmd 0  # OK
  wait_for 30 form_gone '' || note "the options window stays after OK"
  find_form 'Quellix!' || note "the panel is gone"
  expect_list "offerta lampo" "hai vinto" "foo" "nuova voce" -- $'pubblicit\xe0 gratuita' -- "banner #*" -- \
    "Blocco Note" "Finestra Amica"
  check options_add_entry_and_ok

  # Annulla leaves the list file as it was, even after an entry was added.
  cp "$list" "$work/before-annulla.list"
  if open_form o '' 264 292 "options window the second time"; then
    click_control frmOptions Add 0
    answer_box Aggiungi Return "da scartare"
    click_control frmOptions Cmd 2  # Annulla
    wait_for 30 form_gone '' || note "the options window stays after Annulla"
    cmp -s "$work/before-annulla.list" "$list" || note "the list file changed: $(tr '\r\n' ' |' <"$list")"
  fi
  check options_cancel
fi

# === The about window ============================================================================
if ! open_form b 'Informazioni su Quellix!' 188 208 "about window"; then
  check about
else
  ((form_x == panel_x + (140 - 188) / 2 && form_y == panel_y + (150 - 208) / 2)) ||
    note "at $form_x,$form_y: not centred on the panel at $panel_x,$panel_y"
  expect_screen about "$form_x" "$form_y" \
    "0 0 255,0,0 frame" "187 0 255,0,0 frame" "0 207 255,0,0 frame" "187 207 255,0,0 frame" \
    "0 100 255,0,0 frame" "187 100 255,0,0 frame" "93 207 255,0,0 frame" \
    "1 100 255,255,192 body" "180 150 255,255,192 body" "20 170 255,255,192 body" \
    "125 4 255,255,128 title strip" "125 12 255,255,128 title strip" "5 8 255,255,128 title strip"
  check about

  click_control frmAbout OkCommand  # Chiudi
  wait_for 30 form_gone 'Informazioni su Quellix!' || note "the about window stays after Chiudi"
  find_form 'Quellix!' || note "the panel is gone"
  check about_closes
fi

e2e_finish "screenshots and logs are"
