#!/usr/bin/env bash
# The Win32 toolkit under Wine: demo_form.exe shows a form made with the toolkit alone on a
# private X display. Its pixels are read from screenshots, and real input from xdotool
# must reach what the form model says it reaches. A second run at 144 dpi checks the
# scaling, and a third at 192 dpi the drop-downs again. Each run has a Wine prefix of its own
# (the dpi is a setting of the prefix).
#
# Found by measuring under a bare Xvfb: Wine takes a few seconds to destroy a shown window,
# so the tests wait for report lines instead of sleeping; after a click on the "Wine
# System Tray" window the X focus alone does not give the form the keyboard back, so a
# click on the form's body comes before any key.
# shellcheck disable=SC2119  # the report helpers take their file last, $report by default
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
QUELLIX_SUITE=toolkit_demo
# shellcheck source=SCRIPTDIR/../../scripts/lib/e2e.sh
source "$root/scripts/lib/e2e.sh"

bin=${QUELLIX_WIN32_BIN:-$root/build/win32/bin}
prefix144=$root/build/wineprefix-toolkit-144
prefix192=$root/build/wineprefix-toolkit-192

# signature FILE X Y W H : a hash of an area of the screen, to see whether it changed.
# Controls are found by their names in frmDemo (tools/demo_form_layout.cpp), as the form
# answers; the drawing is checked at known pixels, which is what the toolkit must get right.
signature() { convert "$1" -crop "${4}x${5}+$2+$3" +repage -format '%#' info:; }

# start_demo NAME : runs demo_form.exe in the current prefix and waits until its form is
# shown; sets report, demo_pid, hwnd, tpp, form_x, form_y, form_width, form_height.
start_demo() {
  report=$work/$1.report
  rm -f "$report"
  local report_w
  report_w=$(wine_path "$report") || give_up "$1" "winepath failed"
  wine "$bin/demo_form.exe" "$report_w" </dev/null >"$work/$1.log" 2>&1 &
  demo_pid=$!
  wait_for 30 grep -qs '^ready ' "$report" || give_up "$1" "demo_form.exe never reported ready"
  read -r _ hwnd tpp _ form_x form_y form_width form_height < <(report_lines | grep '^ready ')
  wait_for 10 x_window_shown '^Quellix demo$' || give_up "$1" "no visible window 'Quellix demo'"
  sleep 0.5  # the first paint
}

# body_point : a point of the form's own body, where no control lies: between the list box and
# the frame, at the frame's middle height; in body_x body_y.
body_point() {
  control_rect frmDemo lstItems || give_up body "no list box lstItems"
  local right=$((ctl_x + ctl_w))
  control_rect frmDemo fraPage || give_up body "no frame fraPage"
  body_x=$(((right + ctl_x) / 2)) body_y=$ctl_cy
}
# click_body [BUTTON] : a click there.
click_body() { click_screen "$body_x" "$body_y" "${1:-1}"; }

# window_at X Y : the handle and title of the window under a screen point, "HWND TITLE".
window_at() { wine "$bin/window_probe.exe" at "$1" "$2" 2>/dev/null | tr -d '\r' | sed -E 's/\|cursor .*//'; }

# combo_fills_place SCENE : the closed box's window covers cboVerb's place, to its last row,
# and no more.
combo_fills_place() {
  local box
  control_rect frmDemo cboVerb || {
    note "$1: no place of cboVerb"
    return 1
  }
  box=$(window_at "$ctl_cx" "$ctl_cy")
  [[ $box != *" Quellix demo" && $(window_at "$ctl_cx" $((ctl_y + ctl_h - 1))) == "$box" &&
    $(window_at "$ctl_cx" "$ctl_y") == "$box" ]] || note "$1: cboVerb's window ends inside its place"
  [[ $(window_at "$ctl_cx" $((ctl_y + ctl_h))) == *" Quellix demo" ]] || note "$1: cboVerb's window runs below its place"
}

# expect_combo SCENE COMBO SELECTED TEXT : what the form answers that the combo box of frmDemo
# holds (its items then in ctl_items); fails when no form answers.
expect_combo() {
  control_content frmDemo "$2" || {
    note "$1: no answer of what $2 holds"
    return 1
  }
  [[ $ctl_selected == "$3" && $ctl_text == "$4" ]] ||
    note "$1: $2 holds selected '$ctl_selected' text '$ctl_text', not '$3' '$4'"
}

# check_combos SCENE : the drop-downs as the form holds them, asked by name; the closed boxes
# filling their places; a choice with the mouse and one with the keys in the list, and text
# typed into the editable one. Each reaches the form's handler and the answer by name.
check_combos() {
  local n
  expect_combo "$1" cboVerb 0 chiudi &&
    { [[ "${ctl_items[*]}" == "chiudi riduci premi annulla" ]] || note "$1: cboVerb's items are '${ctl_items[*]}'"; }
  expect_combo "$1" cboWord "" "" && { ((${#ctl_items[@]} == 3)) || note "$1: cboWord's items are '${ctl_items[*]}'"; }
  combo_fills_place "$1"
  n=$(report_count)
  pick_item frmDemo cboVerb 2 && expect_report "$n" "combo cboVerb 2 premi"
  expect_combo "$1" cboVerb 2 premi
  n=$(report_count)
  # The Return that takes the item closes the open list and is no key of the form; the next
  # one, with the list closed, is.
  choose_by_keys frmDemo cboVerb 1 && expect_report "$n" "combo cboVerb 1 riduci" && expect_no_report "$n" "^keyup 13 "
  expect_combo "$1" cboVerb 1 riduci
  n=$(report_count)
  xdotool key Return
  expect_report "$n" "keyup 13 0"
  n=$(report_count)
  type_in_combo frmDemo cboWord beta && expect_report "$n" "combo cboWord 1 beta"
  expect_combo "$1" cboWord 1 beta
  n=$(report_count)
  xdotool key Escape
  expect_report "$n" "keyup 27 0"
  n=$(report_count)
  pick_item frmDemo cboWord 0 && expect_report "$n" "combo cboWord 0 alfa"
}

# shellcheck disable=SC2317  # called through wait_for
demo_ended() { ! kill -0 "$demo_pid" 2>/dev/null; }

# close_demo : Alt+F4 on the form; the form unloads and the program ends.
close_demo() {
  local n
  n=$(report_count)
  click_body
  alt_key F4
  expect_report "$n" close-request
  expect_report "$n" unloaded
  expect_report "$n" "loop-ended 0" 20
  if ! wait_for 20 demo_ended; then
    note "demo_form.exe still runs after its last form was unloaded"
  else
    wait "$demo_pid"
    local rc=$?
    ((rc == 0)) || note "demo_form.exe ended with $rc"
  fi
}

e2e_start demo_form.exe window_probe.exe
# A setting left by an earlier run must not pass for this one's.
wine reg delete 'HKCU\Software\Quellix\Demo' /f >/dev/null 2>&1

# === 96 dpi ================================================================================
start_demo dpi96
body_point

# --- What the toolkit reports before the form shows ----------------------------------------
version=$(sed -nE 's/^project\(Quellix VERSION ([0-9]+\.[0-9]+\.[0-9]+).*/\1/p' "$root/CMakeLists.txt")
report_has "previous 0" || note "the first instance saw a previous one"
report_has "version $version" || note "version: $(report_lines | grep '^version')"
report_has "decimal ." || note "decimal separator: $(report_lines | grep '^decimal')"
report_has "settings perché sì|predefinito" || note "settings: $(report_lines | grep '^settings')"
parola=$(reg_value 'HKCU\Software\Quellix\Demo' Parola)
[[ $parola == perch* ]] || note "the registry holds Parola '$parola'"
report_has "icon added" || note "the shell refused the notification icon"
check services

# --- The window: size from twips, screen centre, borderless ---------------------------------
((hwnd > 0)) || note "ready reports window handle '$hwnd'"
((tpp == 15)) || note "ready reports $tpp twips per pixel at 96 dpi"
((form_width == 200 && form_height == 192)) || note "window ${form_width}x$form_height, expected 200x192"
((form_x == (1280 - 200) / 2 && form_y == (1024 - 192) / 2)) || note "window at $form_x,$form_y, not centred"
geometry=$(xdotool getwindowgeometry "$(visible_window '^Quellix demo$')" | tr '\n' ' ')
[[ $geometry == *"Position: $form_x,$form_y "* && $geometry == *"Geometry: 200x192"* ]] ||
  note "X sees $geometry"
check window

# --- Drawing ------------------------------------------------------------------------------------
expect_screen dpi96 "$form_x" "$form_y" \
  "2 2 255,255,192 body" "112 150 255,255,192 body" \
  "80 25 160,200,255 opaque label's back" \
  "110 70 0,128,0 shape's fill" "8 60 0,0,0 shape's left border" "127 60 0,0,0 shape's right border" \
  "128 60 255,255,192 body beside the shape" \
  "72 65 255,160,64 label over the shape" "16 58 0,0,0 that label's border" \
  "8 88 255,0,0 line's first end" "128 88 255,0,0 line's last end" "129 88 255,255,192 body past the line" \
  "68 87 255,255,192 body above the line" \
  "140 20 0,0,0 image's border" "157 20 0,0,0 image's border" \
  "175 67 128,0,128 picture box's back" \
  "100 148 224,255,224 list box's back" \
  "185 113 255,224,240 text box's back" \
  "170 148 200,200,255 frame's fill" "186 140 200,200,255 frame over a shape listed above it" \
  "196 140 64,64,64 that shape beside the frame" "125 135 255,0,255 label in the frame, placed relative to it" \
  "119 135 200,200,255 frame left of its label" "160 135 200,200,255 frame right of its label"
check drawing

# --- Mouse: the control on top takes the click; shapes and lines pass it through ----------
n=$(report_count)
click_control frmDemo imgBin
expect_report "$n" "click imgBin"
check click_image

# The shape right of the label that lies over it, at its middle height; the line's middle.
n=$(report_count)
control_rect frmDemo lblOver && over_right=$((ctl_x + ctl_w))
control_rect frmDemo shpBox && click_screen $(((over_right + ctl_x + ctl_w) / 2)) "$ctl_cy"
expect_report "$n" "formup 1"
expect_no_report "$n" '^click '
click_control frmDemo linBar
expect_no_report "$n" '^click '
check click_through_shape_and_line

n=$(report_count)
click_control frmDemo lblOver
expect_report "$n" "click lblOver"
if wait_for 10 x_window_shown '^Quellix$'; then
  expect_no_report "$n" '^msgbox-returned$'  # it waits for the user
  answer_box Quellix Return
  expect_report "$n" msgbox-returned
else
  note "no message box"
fi
check label_over_shape_and_message_box

# The frame takes a press on its own area and does nothing with it; its label takes its own.
n=$(report_count)
control_rect frmDemo lblInFrame && label_right=$((ctl_x + ctl_w))
control_rect frmDemo fraPage && click_screen $(((label_right + ctl_x + ctl_w) / 2)) "$ctl_cy"
expect_no_report "$n" '^(formup|click) '
click_control frmDemo lblInFrame
expect_report "$n" "click lblInFrame"
check frame

# --- The input box --------------------------------------------------------------------------
n=$(report_count)
click_control frmDemo lblInput
expect_report "$n" "click lblInput"
answer_box Domanda Return 'ciao mondo' && expect_report "$n" "input ciao mondo"
n=$(report_count)
click_control frmDemo lblInput
answer_box Domanda Escape && expect_report "$n" "input "
check input_box

# --- Keys: the form sees them first, also those typed in a child window ----------------------
n=$(report_count)
click_body
alt_key u
expect_report "$n" "keyup 85 4"
n=$(report_count)
click_control frmDemo txtName
xdotool type --delay 80 'abc'
expect_report "$n" "text abc"
expect_report "$n" "keyup 65 0"
expect_report "$n" "keyup 67 0"
check key_preview

# --- A modal form: centred on its owner, which takes no input until it is unloaded -------------
n=$(report_count)
click_body
xdotool key F2
expect_report "$n" "keyup 113 0"
expect_report "$n" "modal-shown $((form_x + 50)) $((form_y + 66)) 100 60"
wait_for 10 x_window_shown '^Quellix modale$' || note "no visible modal form"
m=$(report_count)
click_body
xdotool key x
expect_report "$m" "modal-keyup 88"
expect_no_report "$m" '^(formup|keyup) '
# The shell's broadcast reaches both forms; the program hears of it once.
broadcast=$work/broadcast.report
timeout 60 wine "$bin/demo_form.exe" "$(wine_path "$broadcast")" broadcast </dev/null >"$work/broadcast.log" 2>&1
expect_report "$m" taskbar-created
sleep 0.5
count=$(report_after "$m" | grep -cx taskbar-created)
((count == 1)) || note "taskbar-created reported $count times"
click_control frmModal lblClose
expect_report "$n" modal-returned
wait_for 10 x_window_gone '^Quellix modale$' || note "the modal form stays"
# The owner has the keyboard again, without a click.
m=$(report_count)
xdotool key F3
expect_report "$m" "keyup 114 0"
wait_for 5 grep -qs '^doevents ' "$report"
ticks=$(report_after "$m" | sed -n 's/^doevents //p')
((${ticks:-0} >= 1)) || note "the timer never ticked in a second of DoEvents"
check modal_form_and_do_events

# --- The list box: extended selection reaches the model ----------------------------------------
# Its first row and its third, 6 and 30 pixels below its top (rows are 12 pixels high at 96 dpi).
n=$(report_count)
control_rect frmDemo lstItems
click_screen "$ctl_cx" $((ctl_y + 6))
expect_report "$n" "listsel 0"
xdotool keydown ctrl
sleep 0.1
click_screen "$ctl_cx" $((ctl_y + 30))
xdotool keyup ctrl
expect_report "$n" "listsel 0 2"
check list_selection

# --- The drop-downs: asked by name, chosen in with the mouse and the keys, typed into ----------
check_combos dpi96
check combo_boxes

# --- The picture box keeps the mouse from the press to the release ------------------------------
# Pressed at its centre and carried out of the form; the mouse's places come relative to it.
n=$(report_count)
control_rect frmDemo picDrag
drag_screen "$ctl_cx" "$ctl_cy" $((ctl_cx + 140)) $((ctl_cy + 200))
expect_report "$n" "pbdown 1 $(((ctl_cx - ctl_x) * tpp)) $(((ctl_cy - ctl_y) * tpp))"
expect_report "$n" "pbmove 1"
expect_report "$n" "pbup 1 $(((ctl_cx + 140 - ctl_x) * tpp)) $(((ctl_cy + 200 - ctl_y) * tpp))"
expect_no_report "$n" '^click picDrag$'
n=$(report_count)
click_control frmDemo picDrag
expect_report "$n" "click picDrag"
check picture_box_capture

# --- The pop-up menu ----------------------------------------------------------------------------
n=$(report_count)
click_body 3
expect_report "$n" "formup 2"
sleep 0.8
xdotool key t  # Terzo's access letter
expect_report "$n" "menu 3"
n=$(report_count)
click_body 3
sleep 0.8
xdotool key Escape
expect_report "$n" "menu -1"
check popup_menu

# --- Tooltips: one over a control drawn by the form, one over a child window --------------------
tooltip_shows() { # CONTROL : whether the area below its centre changes while the pointer rests there
  xdotool mousemove "$body_x" "$body_y"
  sleep 0.5
  shot "$work/before.png"
  control_rect frmDemo "$1" || return 1
  local sx=$((ctl_cx - 30)) sy=$((ctl_cy + 8))
  local before after
  before=$(signature "$work/before.png" "$sx" "$sy" 160 40)
  xdotool mousemove $((ctl_cx - 2)) "$ctl_cy"
  sleep 0.2
  xdotool mousemove "$ctl_cx" "$ctl_cy"
  sleep 2
  shot "$work/after.png"
  after=$(signature "$work/after.png" "$sx" "$sy" 160 40)
  [[ $before != "$after" ]]
}
tooltip_shows lblOver || note "no tooltip over the label"
tooltip_shows txtName || note "no tooltip over the text box"
check tooltips

# --- The notification icon's mouse reaches the form as what it is ------------------------------
if ! find_tray; then
  note "no Wine System Tray window"
else
  n=$(report_count)
  click_icon
  expect_report "$n" "tray left-down"
  expect_report "$n" "tray left-up"
fi
check notify_icon_callback

# --- A second instance sees the first --------------------------------------------------------------
second=$work/second.report
timeout 60 wine "$bin/demo_form.exe" "$(wine_path "$second")" instance </dev/null >"$work/second.log" 2>&1
grep -qx 'previous 1' "$second" 2>/dev/null || note "the second instance reported: $(tr '\n' '|' <"$second" 2>/dev/null)"
check previous_instance

# --- Alt+F4 asks the form; its unload ends the program --------------------------------------------
close_demo
check close_and_end

# --- DoEvents leaves a quit request to the loop that waits outside ----------------------------------
quit=$work/quit.report
timeout 60 wine "$bin/demo_form.exe" "$(wine_path "$quit")" quit </dev/null >"$work/quit.log" 2>&1
rc=$?
grep -qx doevents-returned "$quit" 2>/dev/null || note "DoEvents did not return: $(tr '\n' '|' <"$quit" 2>/dev/null)"
grep -qx 'loop-ended 7' "$quit" 2>/dev/null || note "the message loop did not end with the quit request's code"
((rc == 7)) || note "demo_form.exe quit ended with $rc"
check do_events_keeps_quit

# === 144 dpi ===============================================================================
quellix_wine_stop  # the 96 dpi prefix's; the clean-up at exit ends the one in use
quellix_prefix_init "$prefix144" || give_up dpi144 "no Wine prefix $prefix144"
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1 ||
  give_up dpi144 "cannot set LogPixels"
start_demo dpi144
((tpp == 10)) || note "ready reports $tpp twips per pixel at 144 dpi"
((form_width == 300 && form_height == 288)) || note "window ${form_width}x$form_height, expected 300x288"
expect_screen dpi144 "$form_x" "$form_y" \
  "168 225 255,255,192 body" "120 38 160,200,255 opaque label's back" "165 105 0,128,0 shape's fill" \
  "108 97 255,160,64 label over the shape" "12 132 255,0,0 line" "192 132 255,0,0 line's last end"
# The form answers where a control lies at this scale too: imgBin's twips 2100,120 270x270.
if control_rect frmDemo imgBin; then
  ((ctl_x == form_x + 210 && ctl_y == form_y + 12 && ctl_w == 27 && ctl_h == 27)) ||
    note "imgBin at $ctl_x,$ctl_y ${ctl_w}x$ctl_h at 144 dpi, not $((form_x + 210)),$((form_y + 12)) 27x27"
else
  note "no place of imgBin at 144 dpi"
fi
n=$(report_count)
click_control frmDemo imgBin
expect_report "$n" "click imgBin"
check dpi144
check_combos dpi144
check combo_boxes_144

# --- The end of the session reaches the program once, and it ends ----------------------------
n=$(report_count)
timeout 60 wineboot --end-session >/dev/null 2>&1
expect_report "$n" end-session
expect_report "$n" "loop-ended 0" 20
wait_for 20 demo_ended || note "demo_form.exe still runs"
count=$(report_after "$n" | grep -cx end-session)
((count == 1)) || note "end-session reported $count times"
check end_session

# === 192 dpi: the drop-downs ===============================================================
quellix_wine_stop
quellix_prefix_init "$prefix192" || give_up dpi192 "no Wine prefix $prefix192"
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1 ||
  give_up dpi192 "cannot set LogPixels"
start_demo dpi192
body_point
((form_width == 400 && form_height == 384)) || note "window ${form_width}x$form_height, expected 400x384"
check_combos dpi192
check combo_boxes_192
# The system's word that the window is now at 96 dpi: the box is measured again with the font.
wine "$bin/window_probe.exe" dpi-changed "$hwnd" 96 "$form_x" "$form_y" $((form_x + 200)) $((form_y + 192)) \
  >/dev/null 2>&1 || note "the form did not take WM_DPICHANGED"
sleep 0.5
if ! control_rect frmDemo cboVerb || ((ctl_h != 22)); then
  note "cboVerb ${ctl_h:-?} pixels high at 96 dpi after the change"
fi
combo_fills_place dpi192to96
n=$(report_count)
pick_item frmDemo cboVerb 3 && expect_report "$n" "combo cboVerb 3 annulla"
check combo_boxes_after_scale_change
# Another program's close request ends this run (Alt+F4 is checked at 96 dpi).
n=$(report_count)
wine "$bin/window_probe.exe" close "$hwnd" >/dev/null 2>&1
expect_report "$n" close-request
expect_report "$n" "loop-ended 0" 20
wait_for 20 demo_ended || note "demo_form.exe still runs"
check close_at_192

e2e_finish "screenshots and reports are"
