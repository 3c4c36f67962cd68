#!/usr/bin/env bash
# The Win32 toolkit under Wine: demo_form.exe shows a form made with the toolkit alone on a
# private X display. Its pixels are read from screenshots, and real input from xdotool
# must reach what the form model says it reaches. A second run at 144 dpi checks the
# scaling. Each run has a Wine prefix of its own (the dpi is a setting of the prefix).
#
# Found by measuring under a bare Xvfb: Wine takes a few seconds to destroy a shown window,
# so the tests wait for report lines instead of sleeping; after a click on the "Wine
# System Tray" window the X focus alone does not give the form the keyboard back, so a
# click on the form's body comes before any key.
set -uo pipefail
export LC_ALL=C.UTF-8

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=SCRIPTDIR/../../scripts/lib/wine_env.sh
source "$root/scripts/lib/wine_env.sh"
# shellcheck source=SCRIPTDIR/../../scripts/lib/e2e.sh
QUELLIX_SUITE=toolkit_demo
source "$root/scripts/lib/e2e.sh"

bin=${QUELLIX_WIN32_BIN:-$root/build/win32/bin}
work=$root/build/e2e/toolkit_demo
prefix96=$root/build/wineprefix
prefix144=$root/build/wineprefix-toolkit-144
prefixes=()


cleanup() {
  local p
  for p in "${prefixes[@]}"; do
    WINEPREFIX=$p wineserver -k >/dev/null 2>&1
    WINEPREFIX=$p timeout 20 wineserver -w >/dev/null 2>&1
  done
  quellix_cleanup
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# --- The report ------------------------------------------------------------------------
report_lines() { tr -d '\r' <"$report" 2>/dev/null; }
line_count() { report_lines | wc -l; }
has_line() { report_lines | grep -qxF -- "$1"; }
# has_line_after N LINE : LINE is among those reported after the first N.
has_line_after() { report_lines | tail -n +$(($1 + 1)) | grep -qxF -- "$2"; }
lines_after() { report_lines | tail -n +$(($1 + 1)); }
# expect N LINE [SECONDS] : waits for LINE among those reported after the first N.
expect() {
  wait_for "${3:-10}" has_line_after "$1" "$2" ||
    note "no '$2' (after it: $(lines_after "$1" | tr '\n' '|'))"
}
# expect_none N PATTERN : after a moment, no line after the first N matches PATTERN.
expect_none() {
  sleep 0.8
  local got
  got=$(lines_after "$1" | grep -E -- "$2" | tr '\n' '|')
  [[ -z $got ]] || note "unexpected: $got"
}

# --- The form on the screen --------------------------------------------------------------
form_left=0
form_top=0
# at X Y : the screen point of a point of the form's client area, in pixels.
at() { printf '%d %d' $((form_left + $1)) $((form_top + $2)); }
click_at() { # X Y [BUTTON]
  # shellcheck disable=SC2046
  xdotool mousemove $(at "$1" "$2")
  sleep 0.15
  xdotool click "${3:-1}"
  sleep 0.15
}
visible_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
window_gone() { [[ -z $(visible_window "$1") ]]; }

shot() { import -window root "$1"; }
# pixels FILE X Y ... : "r,g,b" for each form point, one a line.
pixels() {
  local file=$1 format=""
  shift
  while (($# >= 2)); do
    format+="%[pixel:p{$((form_left + $1)),$((form_top + $2))}]\n"
    shift 2
  done
  convert "$file" -format "$format" info: | sed -E 's/^srgba?\(([0-9]+,[0-9]+,[0-9]+).*/\1/'
}
# expect_pixels FILE "X Y R,G,B WHAT" ... : solid fills at known points.
expect_pixels() {
  local file=$1 entry points=() wanted=() what=() i=0 got parts
  shift
  for entry in "$@"; do
    read -r -a parts <<<"$entry"
    points+=("${parts[0]}" "${parts[1]}")
    wanted+=("${parts[2]}")
    what+=("${parts[*]:3}")
  done
  while IFS= read -r got; do
    [[ $got == "${wanted[i]}" ]] || note "${what[i]} at ${points[2 * i]},${points[2 * i + 1]} is $got, not ${wanted[i]}"
    i=$((i + 1))
  done < <(pixels "$file" "${points[@]}")
  ((i == ${#wanted[@]})) || note "read $i pixels of ${#wanted[@]}"
}
# signature FILE X Y W H : a hash of an area of the screen, to see whether it changed.
signature() { convert "$1" -crop "${4}x${5}+$2+$3" +repage -format '%#' info:; }

# start_demo NAME : runs demo_form.exe in the current prefix and waits until its form is
# shown; sets report, demo_pid, hwnd, tpp, form_left, form_top, form_width, form_height.
start_demo() {
  report=$work/$1.report
  rm -f "$report"
  local report_w
  report_w=$(wine_path "$report") || give_up "$1" "winepath failed"
  wine "$bin/demo_form.exe" "$report_w" </dev/null >"$work/$1.log" 2>&1 &
  demo_pid=$!
  wait_for 30 grep -qs '^ready ' "$report" || give_up "$1" "demo_form.exe never reported ready"
  read -r _ hwnd tpp _ form_left form_top form_width form_height < <(report_lines | grep '^ready ')
  wait_for 10 test -n "$(visible_window '^Quellix demo$')" || give_up "$1" "no visible window 'Quellix demo'"
  sleep 0.5  # the first paint
}

demo_ended() { ! kill -0 "$demo_pid" 2>/dev/null; }

# close_demo : Alt+F4 on the form; the form unloads and the program ends.
close_demo() {
  local n
  n=$(line_count)
  click_at 112 150
  alt_key F4
  expect "$n" close-request
  expect "$n" unloaded
  expect "$n" "loop-ended 0" 20
  if ! wait_for 20 demo_ended; then
    note "demo_form.exe still runs after its last form was unloaded"
  else
    wait "$demo_pid"
    local rc=$?
    ((rc == 0)) || note "demo_form.exe ended with $rc"
  fi
}

[[ -f $bin/demo_form.exe ]] || give_up setup "$bin/demo_form.exe is missing (build the win32 preset)"
for tool in xdotool import convert Xvfb wine; do
  command -v "$tool" >/dev/null || give_up setup "$tool is not installed"
done
rm -rf "$work"
mkdir -p "$work" || give_up setup "cannot make $work"
quellix_xvfb_start || give_up setup "no private X display"
quellix_prefix_init "$prefix96" || give_up setup "no Wine prefix $prefix96"
prefixes+=("$prefix96")
# A setting left by an earlier run must not pass for this one's.
wine reg delete 'HKCU\Software\Quellix\Demo' /f >/dev/null 2>&1

# === 96 dpi ================================================================================
start_demo dpi96

# --- What the toolkit reports before the form shows ----------------------------------------
version=$(sed -nE 's/^project\(Quellix VERSION ([0-9]+\.[0-9]+\.[0-9]+).*/\1/p' "$root/CMakeLists.txt")
has_line "previous 0" || note "the first instance saw a previous one"
has_line "version $version" || note "version: $(report_lines | grep '^version')"
has_line "decimal ." || note "decimal separator: $(report_lines | grep '^decimal')"
has_line "settings perché sì|predefinito" || note "settings: $(report_lines | grep '^settings')"
reg_out=$(wine reg query 'HKCU\Software\Quellix\Demo' /v Parola 2>/dev/null | tr -d '\r')
grep -q 'Parola[[:space:]]*REG_SZ[[:space:]]*perch' <<<"$reg_out" || note "registry holds: $reg_out"
has_line "icon added" || note "the shell refused the notification icon"
check services

# --- The window: size from twips, screen centre, borderless ---------------------------------
((hwnd > 0)) || note "ready reports window handle '$hwnd'"
((tpp == 15)) || note "ready reports $tpp twips per pixel at 96 dpi"
((form_width == 200 && form_height == 160)) || note "window ${form_width}x$form_height, expected 200x160"
((form_left == (1280 - 200) / 2 && form_top == (1024 - 160) / 2)) || note "window at $form_left,$form_top, not centred"
geometry=$(xdotool getwindowgeometry "$(visible_window '^Quellix demo$')" | tr '\n' ' ')
[[ $geometry == *"Position: $form_left,$form_top "* && $geometry == *"Geometry: 200x160"* ]] ||
  note "X sees $geometry"
check window

# --- Drawing ------------------------------------------------------------------------------------
shot "$work/dpi96.png"
expect_pixels "$work/dpi96.png" \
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
n=$(line_count)
click_at 150 15
expect "$n" "click imgBin"
check click_image

n=$(line_count)
click_at 110 70
expect "$n" "formup 1"
expect_none "$n" '^click '
click_at 68 88
expect_none "$n" '^click '
check click_through_shape_and_line

n=$(line_count)
click_at 40 58
expect "$n" "click lblOver"
wait_for 10 test -n "$(visible_window '^Quellix$')" || note "no message box"
box=$(visible_window '^Quellix$')
if [[ -n $box ]]; then
  expect_none "$n" '^msgbox-returned$'  # it waits for the user
  xdotool windowfocus --sync "$box"
  xdotool key Return
  expect "$n" msgbox-returned
  wait_for 10 window_gone '^Quellix$' || note "the message box stays open"
fi
check label_over_shape_and_message_box

# The frame takes a press on its own area and does nothing with it; its label takes its own.
n=$(line_count)
click_at 170 148
expect_none "$n" '^(formup|click) '
click_at 140 136
expect "$n" "click lblInFrame"
check frame

# --- The input box --------------------------------------------------------------------------
n=$(line_count)
click_at 80 25
expect "$n" "click lblInput"
wait_for 10 test -n "$(visible_window '^Domanda$')" || note "no input box titled 'Domanda'"
box=$(visible_window '^Domanda$')
if [[ -n $box ]]; then
  xdotool windowfocus --sync "$box"
  sleep 0.3
  xdotool type --delay 60 'ciao mondo'
  sleep 0.2
  xdotool key Return
  expect "$n" "input ciao mondo"
  wait_for 10 window_gone '^Domanda$' || note "the input box stays open after OK"
fi
n=$(line_count)
click_at 80 25
wait_for 10 test -n "$(visible_window '^Domanda$')" || note "no input box the second time"
box=$(visible_window '^Domanda$')
if [[ -n $box ]]; then
  xdotool windowfocus --sync "$box"
  sleep 0.3
  xdotool key Escape
  expect "$n" "input "
  wait_for 10 window_gone '^Domanda$' || note "the input box stays open after Cancel"
fi
check input_box

# --- Keys: the form sees them first, also those typed in a child window ----------------------
n=$(line_count)
click_at 112 150
alt_key u
expect "$n" "keyup 85 4"
n=$(line_count)
click_at 150 107
xdotool type --delay 80 'abc'
expect "$n" "text abc"
expect "$n" "keyup 65 0"
expect "$n" "keyup 67 0"
check key_preview

# --- A modal form: centred on its owner, which takes no input until it is unloaded -------------
n=$(line_count)
click_at 112 150
xdotool key F2
expect "$n" "keyup 113 0"
expect "$n" "modal-shown $((form_left + 50)) $((form_top + 50)) 100 60"
wait_for 10 test -n "$(visible_window '^Quellix modale$')" || note "no visible modal form"
m=$(line_count)
click_at 112 150
xdotool key x
expect "$m" "modal-keyup 88"
expect_none "$m" '^(formup|keyup) '
# The shell's broadcast reaches both forms; the program hears of it once.
broadcast=$work/broadcast.report
timeout 60 wine "$bin/demo_form.exe" "$(wine_path "$broadcast")" broadcast </dev/null >"$work/broadcast.log" 2>&1
expect "$m" taskbar-created
sleep 0.5
count=$(lines_after "$m" | grep -cx taskbar-created)
((count == 1)) || note "taskbar-created reported $count times"
click_at 80 60  # the modal form's label
expect "$n" modal-returned
wait_for 10 window_gone '^Quellix modale$' || note "the modal form stays"
# The owner has the keyboard again, without a click.
m=$(line_count)
xdotool key F3
expect "$m" "keyup 114 0"
wait_for 5 grep -qs '^doevents ' "$report"
ticks=$(lines_after "$m" | sed -n 's/^doevents //p')
((${ticks:-0} >= 1)) || note "the timer never ticked in a second of DoEvents"
check modal_form_and_do_events

# --- The list box: extended selection reaches the model ----------------------------------------
n=$(line_count)
click_at 60 102
expect "$n" "listsel 0"
xdotool keydown ctrl
sleep 0.1
click_at 60 126
xdotool keyup ctrl
expect "$n" "listsel 0 2"
check list_selection

# --- The picture box keeps the mouse from the press to the release ------------------------------
n=$(line_count)
# shellcheck disable=SC2046
xdotool mousemove $(at 160 48)
sleep 0.15
xdotool mousedown 1
sleep 0.15
# shellcheck disable=SC2046
xdotool mousemove $(at 300 250)
sleep 0.15
xdotool mouseup 1
expect "$n" "pbdown 1 300 240"
expect "$n" "pbmove 1"
expect "$n" "pbup 1 $(((300 - 140) * 15)) $(((250 - 32) * 15))"
expect_none "$n" '^click picDrag$'
n=$(line_count)
click_at 160 48
expect "$n" "click picDrag"
check picture_box_capture

# --- The pop-up menu ----------------------------------------------------------------------------
n=$(line_count)
click_at 112 140 3
expect "$n" "formup 2"
sleep 0.8
xdotool key t  # Terzo's access letter
expect "$n" "menu 3"
n=$(line_count)
click_at 112 140 3
sleep 0.8
xdotool key Escape
expect "$n" "menu -1"
check popup_menu

# --- Tooltips: one over a control drawn by the form, one over a child window --------------------
tooltip_shows() { # X Y : whether the area below the point changes while the pointer rests there
  # shellcheck disable=SC2046
  xdotool mousemove $(at 112 150)
  sleep 0.5
  shot "$work/before.png"
  local sx=$((form_left + $1 - 30)) sy=$((form_top + $2 + 8))
  local before after
  before=$(signature "$work/before.png" "$sx" "$sy" 160 40)
  # shellcheck disable=SC2046
  xdotool mousemove $(at "$(($1 - 2))" "$2")
  sleep 0.1
  # shellcheck disable=SC2046
  xdotool mousemove $(at "$1" "$2")
  sleep 2
  shot "$work/after.png"
  after=$(signature "$work/after.png" "$sx" "$sy" 160 40)
  [[ $before != "$after" ]]
}
tooltip_shows 45 58 || note "no tooltip over the label"
tooltip_shows 150 107 || note "no tooltip over the text box"
check tooltips

# --- The notification icon's callback reaches the form with the message as x -------------------
tray=$(visible_window '^Wine System Tray$')
if [[ -z $tray ]]; then
  note "no Wine System Tray window"
else
  read -r tray_x tray_y < <(xdotool getwindowgeometry "$tray" | sed -nE 's/.*Position: ([0-9]+),([0-9]+).*/\1 \2/p')
  n=$(line_count)
  xdotool mousemove $((tray_x + 10)) $((tray_y + 10))
  sleep 0.2
  xdotool click 1
  expect "$n" "tray 0x201"
  expect "$n" "tray 0x202"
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
quellix_prefix_init "$prefix144" || give_up dpi144 "no Wine prefix $prefix144"
prefixes+=("$prefix144")
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1 ||
  give_up dpi144 "cannot set LogPixels"
start_demo dpi144
((tpp == 10)) || note "ready reports $tpp twips per pixel at 144 dpi"
((form_width == 300 && form_height == 240)) || note "window ${form_width}x$form_height, expected 300x240"
shot "$work/dpi144.png"
expect_pixels "$work/dpi144.png" \
  "168 225 255,255,192 body" "120 38 160,200,255 opaque label's back" "165 105 0,128,0 shape's fill" \
  "108 97 255,160,64 label over the shape" "12 132 255,0,0 line" "192 132 255,0,0 line's last end"
n=$(line_count)
click_at 225 25
expect "$n" "click imgBin"
check dpi144

# --- The end of the session reaches the program once, and it ends ----------------------------
n=$(line_count)
timeout 60 wineboot --end-session >/dev/null 2>&1
expect "$n" end-session
expect "$n" "loop-ended 0" 20
wait_for 20 demo_ended || note "demo_form.exe still runs"
count=$(lines_after "$n" | grep -cx end-session)
((count == 1)) || note "end-session reported $count times"
check end_session

((failures == 0))
