# shellcheck shell=bash disable=SC2034,SC2030,SC2031
# What the end-to-end tests and the measuring scripts under Wine share: their result lines and
# scenes, the list file they write, the helper programs and their reports, the windows, the
# mouse, the keys and the screen, and Quellix.exe's panel, message box, notification icon,
# tray menu and settings. Sourced (it loads wine_env.sh when that is not loaded yet);
# QUELLIX_SUITE names the test in its lines and its folder work; bin is the programs'. What a
# function sets is the test's to read; a scene's state stays in its subshell on purpose.

# Wine's ANSI code page is then 1252, as the list files' bytes are, and UTF-8 titles on the
# command line reach the windows as Windows-1252.
export LC_ALL=C.UTF-8

if [[ $(type -t quellix_prefix_init) != function ]]; then
  # shellcheck source=SCRIPTDIR/wine_env.sh
  source "$(dirname "${BASH_SOURCE[0]}")/wine_env.sh"
fi

QUELLIX_SUITE=${QUELLIX_SUITE:-e2e}
# The programs, and the test's folder; a test that wants others sets them after loading this.
bin=$QUELLIX_ROOT/build/win32/bin
work=$QUELLIX_ROOT/build/e2e/$QUELLIX_SUITE
failures=0
problems=()

note() { problems+=("$*"); }

# check NAME : one result line for the problems noted since the last check.
check() {
  if ((${#problems[@]})); then
    local IFS=';'
    printf 'FAIL %s.%s: %s\n' "$QUELLIX_SUITE" "$1" "${problems[*]}"
    failures=$((failures + 1))
  else
    printf 'PASS %s.%s\n' "$QUELLIX_SUITE" "$1"
  fi
  problems=()
}

# give_up NAME WHY : the rest cannot run. QUELLIX_GIVE_UP_HINT, when set, says where to look.
give_up() {
  _e2e_gave_up=1
  printf 'FAIL %s.%s: %s\n' "$QUELLIX_SUITE" "$1" "$2"
  [[ -n ${QUELLIX_GIVE_UP_HINT:-} ]] && printf '%s\n' "$QUELLIX_GIVE_UP_HINT"
  exit 1
}

# write_list FILE EQUAL... -- WORD... -- PATTERN... -- NEVER... : a list file as the
# program keeps it: each section a count line (" <upper index> ") and its entries, CR LF.
write_list() {
  local file=$1
  shift
  local section=()
  : >"$file"
  while :; do
    if (($# == 0)) || [[ $1 == -- ]]; then
      printf ' %d \r\n' $((${#section[@]} - 1)) >>"$file"
      printf '%s\r\n' "${section[@]}" >>"$file"
      section=()
      (($# == 0)) && return 0
    else
      section+=("$1")
    fi
    shift
  done
}

# alt_key LETTER [X11WINDOW] : Alt held around the letter, with pauses, after focusing the
# window when one is given: without a window manager "alt+u" in one go may release Alt
# before the letter.
alt_key() {
  if [[ -n ${2:-} ]]; then
    xdotool windowfocus --sync "$2"
    sleep 0.2
  fi
  xdotool keydown alt
  sleep 0.1
  xdotool keydown "$1"
  sleep 0.1
  xdotool keyup "$1"
  sleep 0.1
  xdotool keyup alt
  sleep 0.2
}

# e2e_start EXE... : the programs in $bin are built and the tools are installed, the test has
# a private display and the shared prefix ($e2e_prefix when set: a measuring script's own),
# both ended at exit, and its folder $work is empty.
e2e_start() {
  local exe tool
  for exe in "$@"; do
    [[ -f $bin/$exe ]] || give_up setup "$bin/$exe is missing (build the win32 preset)"
  done
  for tool in xdotool import convert Xvfb wine; do
    command -v "$tool" >/dev/null || give_up setup "$tool is not installed"
  done
  quellix_trap_cleanup
  quellix_xvfb_start || give_up setup "no private X display"
  quellix_prefix_init "${e2e_prefix:-$QUELLIX_ROOT/build/wineprefix}" || give_up setup "no Wine prefix"
  rm -rf "$work"
  mkdir -p "$work" || give_up setup "cannot make $work"
}

# e2e_finish WHAT : the end of a test: its folder goes when every check passed; otherwise it
# stays, and a line says that WHAT is there.
e2e_finish() {
  if ((failures == 0)); then
    rm -rf "$work"
    exit 0
  fi
  echo "($1 in $work)"
  exit 1
}

# --- The windows on the screen, as window_probe.exe lists them ----------------------------------
probe_list() { wine "$bin/window_probe.exe" list 2>/dev/null | tr -d '\r'; }
# find_form TITLE : whether a shown Quellix form has exactly that title (the options window
# has none); its window rectangle's corner and client size go to form_x form_y form_w form_h,
# its handle to form_hwnd.
find_form() {
  local found
  found=$(probe_list | awk -v t="$1" '{
    bar = index($0, "|"); split(substr($0, 1, bar - 1), f, " ")
    if (f[3] == 1 && f[9] == "QuellixForm" && substr($0, bar + 1) == t) { print f[1], f[5], f[6], f[7], f[8]; exit }
  }')
  [[ -n $found ]] || return 1
  read -r form_hwnd form_x form_y form_w form_h <<<"$found"
}
# shellcheck disable=SC2317  # called through wait_for
form_gone() { ! probe_list | awk -v t="$1" '{ bar = index($0, "|"); split(substr($0, 1, bar - 1), f, " ")
  if (f[3] == 1 && f[9] == "QuellixForm" && substr($0, bar + 1) == t) found = 1 } END { exit !found }'; }
# shellcheck disable=SC2317  # called through wait_for
x_window_shown() { [[ -n $(visible_window "$1") ]]; }
# shellcheck disable=SC2317  # called through wait_for
x_window_gone() { [[ -z $(visible_window "$1") ]]; }
# visible_window NAME : the first X window whose name matches NAME, as xdotool sees it
# (it still lists a window that Windows has hidden: ask window_probe.exe for that).
visible_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }

# --- Scenes ------------------------------------------------------------------------------------
# run_scene FUNCTION : runs one scene of a test in a subshell, so that what it sets and starts
# stays there and a give_up, or an error that ends it early, fails that scene alone. The scene
# makes the state it starts from (fresh_desktop, its list file, its settings) and prints its own
# check lines; QUELLIX_SCENE names it meanwhile (FUNCTION without "scene_"), in the give_up
# lines of the helpers below.
run_scene() {
  if ! declare -F "$1" >/dev/null; then
    printf 'FAIL %s.%s: no such scene\n' "$QUELLIX_SUITE" "${1#scene_}"
    failures=$((failures + 1))
    return
  fi
  if ! (
    QUELLIX_SCENE=${1#scene_} failures=0 problems=() _e2e_gave_up=
    trap '_e2e_scene_left $?' EXIT
    "$1"
    exit $((failures > 0))
  ); then
    failures=$((failures + 1))
  fi
}
_e2e_scene_left() {
  if (($1 != 0 && failures == 0)) && [[ -z $_e2e_gave_up ]]; then
    printf 'FAIL %s.%s: the scene ended (%d) before its checks\n' "$QUELLIX_SUITE" "$QUELLIX_SCENE" "$1"
  fi
}
_e2e_scene() { printf '%s' "${QUELLIX_SCENE:-$1}"; }

# fresh_desktop : every program of the prefix ended, the notification area's too: an empty desktop.
fresh_desktop() { quellix_wine_stop; }

# After the expected result was seen, a moment for anything further that must not come.
settle() { sleep 1.5; }

# --- Reports: the lines that test_windows.exe and demo_form.exe write as things happen -------------
# Each takes the report file last, $report when it is not given. (The others read the file
# through _e2e_lines, so that a test's own report_lines changes none of them.)
_e2e_lines() { { tr -d '\r' <"${1:-$report}"; } 2>/dev/null; }
report_lines() { _e2e_lines "${1:-}"; }
report_count() { _e2e_lines "${1:-}" | wc -l; }
# report_has LINE [REPORT] / report_after N [REPORT] : that line; the lines after the first N.
report_has() { _e2e_lines "${2:-}" | grep -qaxF -- "$1"; }
report_after() { _e2e_after "$1" "${2:-}"; }
_e2e_after() { _e2e_lines "${2:-}" | tail -n +$(($1 + 1)); }
# requests TITLE [REPORT] / destroyed TITLE [REPORT] : how many times the report says so.
requests() { _e2e_lines "${2:-}" | grep -acFx -- "close-request $1"; }
destroyed() { _e2e_lines "${2:-}" | grep -acFx -- "destroyed $1"; }
total_requests() { _e2e_lines "${1:-}" | grep -ac '^close-request '; }
# shellcheck disable=SC2317  # called through wait_for
_e2e_has_after() { _e2e_after "$1" | grep -qaxF -- "$2"; }
# expect_report N LINE [SECONDS] : waits for LINE among those of $report after the first N.
expect_report() {
  wait_for "${3:-10}" _e2e_has_after "$1" "$2" ||
    note "no '$2' (after it: $(_e2e_after "$1" | tr '\n' '|'))"
}
# expect_no_report N PATTERN : after a moment, no line of $report after the first N matches.
expect_no_report() {
  sleep 0.8
  local got
  got=$(_e2e_after "$1" | grep -aE -- "$2" | tr '\n' '|')
  [[ -z $got ]] || note "unexpected: $got"
}

# _e2e_helper EXE SECONDS NAME ARG... : starts the helper program EXE with the report
# $work/NAME.report (in report) and ARG..., its pid in helper_pid, its output in
# $work/NAME.windows.log; then waits SECONDS for its line "ready" (0: not at all).
_e2e_helper() {
  local exe=$1 seconds=$2 name=$3 report_w
  shift 3
  report=$work/$name.report
  rm -f "$report"
  report_w=$(wine_path "$report") || give_up "$(_e2e_scene "$name")" "winepath failed"
  wine "$bin/$exe" "$report_w" "$@" </dev/null >"$work/$name.windows.log" 2>&1 &
  helper_pid=$!
  ((seconds == 0)) || wait_for "$seconds" grep -qs '^ready' "$report" ||
    give_up "$(_e2e_scene "$name")" "$exe never reported ready (see $work/$name.windows.log)"
}
# open_windows NAME BEHAVIOUR:TITLE... : test_windows.exe with those windows (behaviour close,
# ignore or hung), once they exist.
open_windows() { _e2e_helper test_windows.exe 30 "$@"; }
# open_windows_as FILE NAME BEHAVIOUR:TITLE... : as open_windows, from a copy of
# test_windows.exe named FILE ("annunci2.EXE") in $work/programs, so that the windows belong
# to a program of that name.
open_windows_as() {
  local file=$1
  shift
  { mkdir -p "$work/programs" && cp -f "$bin/test_windows.exe" "$work/programs/$file"; } ||
    give_up "$(_e2e_scene "$1")" "cannot copy test_windows.exe as $file"
  bin=$work/programs _e2e_helper "$file" 30 "$@"
}
# open_desktop NAME : hostile_windows.exe with the lines of $work/NAME.windows ("BEHAVIOUR
# shown|hidden LABEL TITLE"), once its windows exist.
open_desktop() { _e2e_helper hostile_windows.exe 120 "$1" "$(wine_path "$work/$1.windows")"; }
# pop_up NAME STEP... : pop_up_windows.exe with those steps, not waited for (its report says
# "ready" once every step has run).
pop_up() { _e2e_helper pop_up_windows.exe 0 "$@"; }
# end_process PID : a program this script started is ended, and waited for.
end_process() {
  kill "$1" 2>/dev/null
  wait "$1" 2>/dev/null
  return 0
}

# --- A control's place, by the names of its form's layout table ------------------------------------
# control_rect FORM CONTROL [INDEX] : where a shown control lies on the screen, as the form itself
# answers (window_probe.exe control), so that a scene never writes a control's pixels a second
# time: ctl_x ctl_y ctl_w ctl_h in screen pixels, its centre ctl_cx ctl_cy. FORM is the form's
# name (frmMain, frmOptions, frmRegistro, frmAbout, demo_form.exe's frmDemo and frmModal);
# CONTROL and INDEX are the control's, as its constructor adds it (Add<Label>("Cmd", 1) is
# "Cmd 1", page.Add<Label>("verdetto") is "verdetto", the pages are "PTab 0" to "PTab 4").
# Fails when no form of that name has the control, or it is hidden, and when the program was
# started without "/probes" (start_quellix passes it), which it then does not answer.
control_rect() {
  local line shown
  line=$(wine "$bin/window_probe.exe" control "$@" 2>/dev/null | tr -d '\r')
  read -r ctl_x ctl_y ctl_w ctl_h shown <<<"$line"
  [[ $shown == 1 ]] || return 1
  ctl_cx=$((ctl_x + ctl_w / 2)) ctl_cy=$((ctl_y + ctl_h / 2))
}
# The same, noting a control that is not there.
_e2e_control() { control_rect "$@" || note "no shown control '$*'"; }
# click_control FORM CONTROL [INDEX] : a click at the control's centre; mouse_to_control FORM
# CONTROL [INDEX] only moves there; both fail, noting it, when the control is not shown.
click_control() { _e2e_control "$@" && click_screen "$ctl_cx" "$ctl_cy"; }
mouse_to_control() {
  _e2e_control "$@" || return 1
  xdotool mousemove "$ctl_cx" "$ctl_cy"
  sleep 0.2
}
# click_first_item FORM LIST [INDEX] : a click on the first line of a list box, 6 pixels below
# its top (inside that line in any font that Wine gives it).
click_first_item() { _e2e_control "$@" && click_screen "$ctl_cx" $((ctl_y + 6)); }
# control_content FORM CONTROL [INDEX] : what a list box, a combo box or a text box holds, as the
# form answers (window_probe.exe content): ctl_selected, the selected items' indexes separated by
# spaces (empty for none; a combo box's chosen item), ctl_text (combo and text boxes) and the
# array ctl_items. Fails when no form answers.
control_content() {
  local lines line
  lines=$(wine "$bin/window_probe.exe" content "$@" 2>/dev/null | tr -d '\r')
  [[ -n $lines ]] || return 1
  ctl_selected='' ctl_text='' ctl_items=()
  while IFS= read -r line; do
    case $line in
      selected*) ctl_selected=${line#selected} ctl_selected=${ctl_selected# } ;;
      "text "*) ctl_text=${line#text } ;;
      "item "*) ctl_items+=("${line#item }") ;;
    esac
  done <<<"$lines"
}
# open_drop_down FORM COMBO [INDEX] : a click on the combo box's arrow, at its right end, and a
# wait for its drop-down: its client area in dropped_x dropped_y dropped_w dropped_h (screen
# pixels), its items' height dropped_ih and its top item dropped_top (window_probe.exe dropped).
open_drop_down() {
  _e2e_control "$@" || return 1
  click_screen $((ctl_x + ctl_w - 4)) "$ctl_cy"
  wait_for 5 _e2e_dropped || {
    note "no drop-down opened for '$*'"
    return 1
  }
}
_e2e_dropped() {
  local line
  line=$(wine "$bin/window_probe.exe" dropped 2>/dev/null | tr -d '\r')
  [[ -n $line ]] && read -r dropped_x dropped_y dropped_w dropped_h dropped_ih dropped_top <<<"$line"
}
# pick_item FORM COMBO [INDEX] ITEM : the mouse opens the drop-down and clicks item ITEM (0-based,
# one that the drop-down shows without scrolling).
pick_item() {
  local item=${*: -1}
  open_drop_down "${@:1:$#-1}" || return 1
  click_screen $((dropped_x + dropped_w / 2)) $((dropped_y + (item - dropped_top) * dropped_ih + dropped_ih / 2))
}
# choose_by_keys FORM COMBO [INDEX] ITEM : the keyboard: a click opens the drop-down and gives the
# box the focus, Home and Down ITEM times walk to the item, Return takes it (and, closing the open list, does not reach the form).
choose_by_keys() {
  local item=${*: -1} keys=(Home)
  open_drop_down "${@:1:$#-1}" || return 1
  for ((; item > 0; item--)); do keys+=(Down); done
  xdotool key --delay 80 "${keys[@]}" Return
}
# type_in_combo FORM COMBO [INDEX] TEXT : a click in the field of an editable combo box (at its
# left end, away from the arrow), its text selected with Home and Shift+End, and TEXT typed over it.
type_in_combo() {
  local text=${*: -1}
  _e2e_control "${@:1:$#-1}" || return 1
  click_screen $((ctl_x + 6)) "$ctl_cy"
  xdotool key --delay 80 Home shift+End
  xdotool type --delay 80 "$text"
}
# ink_of COLOUR FORM CONTROL [INDEX] : how many pixels of the control's area, on a fresh
# screenshot, are not COLOUR (as "#RRGGBB"): the letters of a label that the form draws on
# that back colour; nothing, and failure, when the control is not shown.
ink_of() {
  local colour=$1
  shift
  control_rect "$@" && shot "$work/ink.png" || return 1
  convert "$work/ink.png" -crop "${ctl_w}x$ctl_h+$ctl_x+$ctl_y" +repage txt:- 2>/dev/null | tail -n +2 | grep -vc "$colour"
}
# control_point FORM CONTROL [INDEX] DX DY : a point of a control, DX DY from its corner
# (negative: from its far edges), in screen pixels, in point_x point_y; for a check at a known
# pixel of what the form draws, such as the edge of a lit command.
control_point() {
  local dx=${*: -2:1} dy=${*: -1}
  control_rect "${@:1:$#-2}" || return 1
  ((dx < 0)) && dx=$((ctl_w + dx))
  ((dy < 0)) && dy=$((ctl_h + dy))
  point_x=$((ctl_x + dx)) point_y=$((ctl_y + dy))
}
# at_control FORM CONTROL [INDEX] DX DY : the same point printed as "X Y" ("-1 -1", which no
# screenshot holds, when the control is not shown), for the entries of expect_screen NAME 0 0.
at_control() {
  if control_point "$@"; then echo "$point_x $point_y"; else echo "-1 -1"; fi
}

# px TWIPS DPI : the pixel that holds the twip, as the program rounds.
px() { echo $(($1 * $2 / 1440)); }

# expect_layout FORM DPI WHAT : the form's window is as large as its twips at DPI, and every
# control of the table lies where the twips put it, as the program answers. The script gives
# the table: layout, entries "FORM CONTROL INDEX LEFT TOP WIDTH HEIGHT" in twips (INDEX - for
# a control of no group); client_twips, each form's client "WIDTH HEIGHT"; form_title, each
# form's window title.
# shellcheck disable=SC2154  # client_twips, form_title and layout are the calling script's
expect_layout() {
  local form=$1 dpi=$2 what=$3 entry f c i l t w h want
  read -r w h <<<"${client_twips[$form]}"
  find_form "${form_title[$form]}" || {
    note "$what: no window of $form"
    return 1
  }
  ((form_w == $(px "$w" "$dpi") && form_h == $(px "$h" "$dpi"))) ||
    note "$what: $form is ${form_w}x$form_h, not $(px "$w" "$dpi")x$(px "$h" "$dpi") at $dpi dpi"
  for entry in "${layout[@]}"; do
    read -r f c i l t w h <<<"$entry"
    [[ $f == "$form" ]] || continue
    [[ $i == - ]] && i=
    # shellcheck disable=SC2086  # no index: no argument
    if ! control_rect "$f" "$c" $i; then
      note "$what: no shown control $f $c $i"
      continue
    fi
    want="$((form_x + $(px "$l" "$dpi"))) $((form_y + $(px "$t" "$dpi"))) $(($(px $((l + w)) "$dpi") - $(px "$l" "$dpi"))) $(($(px $((t + h)) "$dpi") - $(px "$t" "$dpi")))"
    [[ "$ctl_x $ctl_y $ctl_w $ctl_h" == "$want" ]] ||
      note "$what: $f $c $i at $ctl_x $ctl_y ${ctl_w}x$ctl_h, not $want (x y w h) at $dpi dpi"
  done
}

# --- The mouse and the keyboard -------------------------------------------------------------------
# click_screen X Y [BUTTON] / click_at X Y [BUTTON] : a click at a screen point, or at a point
# of the form found last (form_x, form_y); mouse_at X Y only moves there.
click_screen() {
  xdotool mousemove "$1" "$2"
  sleep 0.2
  xdotool click "${3:-1}"
  sleep 0.2
}
mouse_at() {
  xdotool mousemove $((form_x + $1)) $((form_y + $2))
  sleep 0.2
}
click_at() { click_screen $((form_x + $1)) $((form_y + $2)) "${3:-1}"; }
# drag_screen X1 Y1 X2 Y2 [STEPS] : the left button held from one screen point to the other,
# carried there in STEPS moves (default 1).
drag_screen() {
  local steps=${5:-1} i
  xdotool mousemove "$1" "$2"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.3
  for ((i = 1; i <= steps; i++)); do
    xdotool mousemove $(($1 + ($3 - $1) * i / steps)) $(($2 + ($4 - $2) * i / steps))
    sleep 0.3
  done
  xdotool mouseup 1
  sleep 0.3
}
# drag_picker X Y : the panel's waste-bin (its picture box "sel") held down and carried in
# steps to the screen point X Y, then let go there (a drop over Wine's self-drawn caption
# finds the desktop: aim at a client area, such as drop_point's).
drag_picker() {
  _e2e_control frmMain sel || return 1
  drag_screen "$ctl_cx" "$ctl_cy" "$1" "$2" 5
}
# drop_point TITLE : a point of the client area of the shown top-level window with that title,
# as test_windows.exe opens them (320x120, each 30 pixels right of and below the one before):
# below its caption and left of the window opened after it; in point_x point_y.
drop_point() {
  local corner
  corner=$(probe_list | awk -v t="$1" '{ bar = index($0, "|"); split(substr($0, 1, bar - 1), f, " ")
    if (f[3] == 1 && substr($0, bar + 1) == t) { print f[5], f[6]; exit } }')
  [[ -n $corner ]] || { note "no shown window '$1'"; return 1; }
  read -r point_x point_y <<<"$corner"
  point_x=$((point_x + 15)) point_y=$((point_y + 80))
}
_e2e_screen_size() { [[ -n ${screen_w:-} ]] || read -r screen_w screen_h < <(xdotool getdisplaygeometry); }
_e2e_pointer_in_corner() {
  xdotool mousemove $((screen_w - 20)) $((screen_h - 20))
  [[ $(xdotool getmouselocation) == "x:$((screen_w - 20)) y:$((screen_h - 20)) "* ]]
}
# pointer_away : the pointer in the screen's far corner, out of every window, so that nothing
# is drawn as under it; fails within a few seconds when it does not get there (on an Xvfb that
# shows no window yet xdotool does not move it). Sets screen_w and screen_h.
pointer_away() {
  _e2e_screen_size
  wait_for 3 _e2e_pointer_in_corner || return 1
  sleep 0.3
}
# answer_box TITLE KEY [TEXT] : in the box titled TITLE (an X window name, matched whole) types
# TEXT, presses KEY and waits for the box to go.
answer_box() {
  wait_for 20 x_window_shown "^$1\$" || {
    note "no box '$1'"
    return 1
  }
  xdotool windowfocus --sync "$(visible_window "^$1\$")"
  sleep 0.3
  if [[ -n ${3:-} ]]; then
    xdotool type --delay 60 "$3"
    sleep 0.2
  fi
  xdotool key "$2"
  wait_for 30 x_window_gone "^$1\$" || note "the box '$1' stays open after $2"
}
# message_box_texts : the texts of the shown message box "Quellix", joined by " | ", in
# message_box_text, its handle in message_box_hwnd; fails when none is shown.
message_box_texts() {
  local lines
  lines=$(wine "$bin/window_probe.exe" texts Quellix 2>/dev/null | tr -d '\r')
  [[ -n $lines ]] || return 1
  message_box_hwnd=${lines%% *}
  message_box_text=$(cut -d' ' -f2- <<<"$lines" | paste -sd '|' | sed 's/|/ | /g')
}
# shellcheck disable=SC2317  # called through wait_for
_e2e_no_message_box() { ! message_box_texts; }
# dismiss_message_box : the shown message box closed (a close request, as its OK), and gone.
dismiss_message_box() {
  message_box_texts || return 0
  wine "$bin/window_probe.exe" close "$message_box_hwnd" >/dev/null 2>&1
  wait_for 20 _e2e_no_message_box
}
# expect_message WHEN [WORD...] : a message box "Quellix" shows, says every WORD and is
# closed; fails, noting it, when none shows.
expect_message() {
  local when=$1 word
  shift
  if ! wait_for 20 message_box_texts; then
    note "$when: no message box"
    return 1
  fi
  for word in "$@"; do
    [[ $message_box_text == *"$word"* ]] || note "$when: the message does not say '$word': $message_box_text"
  done
  dismiss_message_box || note "$when: the message box does not close"
}

# --- The screen -------------------------------------------------------------------------------------
shot() { import -window root "$1"; }
# pixel FILE X Y : "r,g,b" of a screen point of a screenshot.
pixel() { convert "$1" -format "%[pixel:p{$2,$3}]" info: 2>/dev/null | sed -E 's/^srgba?\(([0-9]+,[0-9]+,[0-9]+).*/\1/'; }
# pixel_misses FILE X0 Y0 "X Y R,G,B WHAT"... : the entries whose point (relative to X0 Y0)
# has another colour in the screenshot FILE, one a line.
pixel_misses() {
  local file=$1 x0=$2 y0=$3 entry format="" parts
  shift 3
  local entries=("$@")
  for entry in "${entries[@]}"; do
    read -r -a parts <<<"$entry"
    format+="%[pixel:p{$((x0 + parts[0])),$((y0 + parts[1]))}]\n"
  done
  local i=0 got
  while IFS= read -r got; do
    read -r -a parts <<<"${entries[i]}"
    [[ $got == "${parts[2]}" ]] || echo "${parts[*]:3} at ${parts[0]},${parts[1]} is '$got', not ${parts[2]}"
    i=$((i + 1))
  done < <(convert "$file" -format "$format" info: 2>/dev/null | sed -E 's/^srgba?\(([0-9]+,[0-9]+,[0-9]+).*/\1/')
  ((i == ${#entries[@]})) || echo "read $i pixels of ${#entries[@]} in $file"
}
# expect_screen NAME X0 Y0 "X Y R,G,B WHAT"... : solid fills at points relative to X0 Y0, in
# the screenshot $work/NAME.png. The screen is read again for a few seconds, as a paint may
# come late.
expect_screen() {
  local file=$work/$1.png misses tries=10
  shift
  while :; do
    if shot "$file"; then
      misses=$(pixel_misses "$file" "$@")
    else
      misses="no screenshot"
    fi
    [[ -z $misses ]] && return 0
    ((--tries > 0)) || break
    sleep 0.5
  done
  local line
  while IFS= read -r line; do note "$line"; done <<<"$misses"
  note "(screenshot $file)"
}
# expect_shot FILE X0 Y0 "X Y R,G,B WHAT"... : the same in a screenshot already taken.
expect_shot() {
  local misses line
  misses=$(pixel_misses "$@")
  [[ -z $misses ]] && return 0
  while IFS= read -r line; do note "$line"; done <<<"$misses"
}

# --- Quellix.exe in a folder of its own ---------------------------------------------------------------
# quellix_folder DIR [EXE] : DIR holds a copy of EXE (default the i686 build) and nothing else;
# prog names it and list its list file.
quellix_folder() {
  prog=$1
  list=$prog/Quellix.list
  rm -rf "$prog"
  if ! mkdir -p "$prog" || ! cp "${2:-$bin/Quellix.exe}" "$prog/"; then
    give_up "$(_e2e_scene setup)" "cannot copy ${2:-$bin/Quellix.exe} to $prog"
  fi
}
# start_quellix [DIR [EXE]] : starts DIR/EXE (default $prog/Quellix.exe) in the background,
# from another folder (the list file is found beside the program, not in the current folder),
# with the flags in quellix_flags; its pid in quellix_pid, its output in $work/quellix.log.
# The flags open the answer that control_rect and the clicks on controls ask (window_probe.exe
# control); a test of the program as the user starts it empties them.
quellix_flags=(/probes)
start_quellix() {
  local dir=${1:-$prog}
  (cd "$work" && exec wine "$dir/${2:-Quellix.exe}" "${quellix_flags[@]}") </dev/null >>"$work/quellix.log" 2>&1 &
  quellix_pid=$!
}
quellix_ended() { ! kill -0 "$quellix_pid" 2>/dev/null; }
# expect_ended WHAT : the program ends within a while.
expect_ended() { wait_for 30 quellix_ended || note "$1: Quellix.exe still runs"; }
# started WHAT : the program shows its icon, and read_panel finds its panel; else gives up WHAT.
started() {
  wait_for 30 icon_shown || give_up "$1" "Quellix.exe shows no notification icon"
  wait_for 10 read_panel || give_up "$1" "no panel: $(panel_state)"
}

# --- The panel "Quellix!" -------------------------------------------------------------------------------
# read_panel : panels (how many), and panel_hwnd, panel_visible, panel_topmost, panel_x,
# panel_y, panel_w, panel_h of the one there is; fails unless there is exactly one.
read_panel() {
  local lines
  lines=$(probe_list | grep -a ' QuellixForm|Quellix!$')
  panels=$(grep -c . <<<"$lines")
  panel_hwnd='' panel_visible='' panel_topmost='' panel_x=0 panel_y=0 panel_w=0 panel_h=0
  read -r panel_hwnd _ panel_visible panel_topmost panel_x panel_y panel_w panel_h _ <<<"$lines"
  ((panels == 1))
}
# shellcheck disable=SC2317  # called through wait_for
panel_visible_is() { read_panel && [[ $panel_visible == "$1" ]]; }
# shellcheck disable=SC2317  # called through wait_for
panel_topmost_is() { read_panel && [[ $panel_topmost == "$1" ]]; }
panel_state() { printf '%s panel(s), visible %s, topmost %s' "${panels:-0}" "${panel_visible:-}" "${panel_topmost:-}"; }
# panel_centred : the panel read last is centred on the screen, its client area (140x150) as
# large as the whole window.
panel_centred() {
  _e2e_screen_size
  ((panel_x == (screen_w - 140) / 2 && panel_y == (screen_h - 150) / 2))
}
# focus_panel : the keyboard to the panel read last: the X focus and a click on its body,
# between the title strip and the first command (after a click in the tray the X focus alone
# does not give it back).
focus_panel() {
  local id
  id=$(visible_window '^Quellix!$')
  [[ -n $id ]] && timeout 10 xdotool windowfocus --sync "$id" 2>/dev/null
  click_screen $((panel_x + 70)) $((panel_y + 20))
  sleep 0.1
}

# close_panel : the close request of another program to the panel (its way out, which saves
# the settings); fails when the program has not ended within a while.
close_panel() {
  read_panel && wine "$bin/window_probe.exe" close "$panel_hwnd" >/dev/null 2>&1
  wait_for 30 quellix_ended
}

# --- The notification icon in "Wine System Tray" ---------------------------------------------------------
# With no tray on the display Wine shows that window; its first icon's centre is 10 pixels right
# of and below its corner, and it is hidden when its last icon goes. Quellix's icon is a red
# cross on light yellow.
icon_x=0
icon_y=0
# find_tray : tray_x tray_y of the tray window, icon_x icon_y of its first icon.
find_tray() {
  local id tx ty
  id=$(visible_window '^Wine System Tray$')
  [[ -n $id ]] || return 1
  read -r tx ty < <(xdotool getwindowgeometry "$id" | sed -nE 's/.*Position: (-?[0-9]+),(-?[0-9]+).*/\1 \2/p')
  [[ -n $ty ]] || return 1
  tray_x=$tx tray_y=$ty
  icon_x=$((tx + 10)) icon_y=$((ty + 10))
}
icon_shown() {
  find_tray || return 1
  shot "$work/tray.png" || return 1
  [[ $(pixel "$work/tray.png" "$icon_x" "$icon_y") == 192,0,0 &&
    $(pixel "$work/tray.png" $((icon_x - 5)) $((icon_y - 2))) == 255,255,192 ]]
}
# icon_gone : at the place where the icon was, something else.
icon_gone() {
  shot "$work/tray.png" || return 1
  [[ $(pixel "$work/tray.png" "$icon_x" "$icon_y") != 192,0,0 ]]
}
# only_one_icon : the tray beside the first icon is bare (in the shot of icon_shown).
only_one_icon() {
  local colours
  colours=$(convert "$work/tray.png" -crop "134x16+$((tray_x + 24))+$((tray_y + 2))" +repage -unique-colors txt:- 2>/dev/null |
    grep -c '^[0-9]')
  ((colours == 1)) || note "the tray holds more than one icon (see $work/tray.png)"
}
# click_icon [BUTTON] / double_click_icon : on the first icon (find_tray first).
click_icon() {
  xdotool mousemove "$icon_x" "$icon_y"
  sleep 0.15
  xdotool click "${1:-1}"
}
double_click_icon() {
  xdotool mousemove "$icon_x" "$icon_y"
  sleep 0.15
  xdotool click --repeat 2 --delay 80 1
}

# --- The tray menu -------------------------------------------------------------------------------------
# Its items, below and right of the menu's corner (measured on Wine's menus). It may open a
# second or two after the click, at the pointer as it is then: the items are clicked relative
# to where the menu is, once it is there.
# An item is 16 pixels high, a separator 9.
declare -A menu_item_y=(["Trova e uccidi"]=11 ["Pannello di controllo"]=36 ["Opzioni"]=52 ["Registro"]=68
  ["Automatico"]=93 ["Manuale"]=109 ["Avvia con Windows"]=125 ["Chiudi"]=150 ["About"]=175)
menu_item_x=47
menu_x=0
menu_y=0
menu_open() {
  local line
  line=$(probe_list | grep -a ' #32768|$' | awk '$3 == 1' | head -n 1)
  [[ -n $line ]] || return 1
  read -r _ _ _ _ menu_x menu_y _ <<<"$line"
}
# shellcheck disable=SC2317  # called through wait_for
menu_closed() { ! menu_open; }
# open_menu : a right click on the icon; fails, noting it, when no menu shows.
open_menu() {
  click_icon 3
  wait_for 10 menu_open || {
    note "a right click on the icon opened no menu"
    return 1
  }
  # On a loaded machine the menu's window may be listed before it has its final place:
  # take its corner once it has stopped moving.
  local x y tries=20
  while ((tries-- > 0)); do
    x=$menu_x y=$menu_y
    sleep 0.3
    menu_open || return 1
    ((menu_x == x && menu_y == y)) && break
  done
}
# choose ITEM : opens the menu and clicks ITEM.
choose() {
  open_menu || return 1
  xdotool mousemove $((menu_x + menu_item_x)) $((menu_y + menu_item_y[$1]))
  sleep 0.2
  xdotool click 1
  wait_for 10 menu_closed || note "the menu stays open after '$1'"
}

# --- The settings ---------------------------------------------------------------------------------------
settings_key='HKCU\Software\Quellix\Settings'
# reg_text KEY : the key as reg prints it; nothing, and failure, when there is no key.
reg_text() {
  local text
  text=$(wine reg query "$1" 2>/dev/null) || return 1
  tr -d '\r' <<<"$text"
}
settings_text() { reg_text "$settings_key"; }
# reg_field NAME <<<TEXT : the data of the text value NAME in what reg_text printed, bytes as
# they come (reg prints them in the console's code page), its spaces too (reg puts four
# before the type and four after it).
reg_field() { LC_ALL=C sed -nE "s/^ +$1 {4}REG_SZ {4}(.*)\$/\1/p"; }
# reg_value KEY NAME : the data of one text value.
reg_value() { reg_text "$1" | reg_field "$2"; }
set_setting() { wine reg add "$settings_key" /v "$1" /t REG_SZ /d "$2" /f >/dev/null 2>&1; }
# forget_settings : no settings at all, as before the first start.
forget_settings() { wine reg delete 'HKCU\Software\Quellix' /f >/dev/null 2>&1; }
# import_settings [LINE...] : the program's settings are these value lines of a .reg file
# ("Name"="text", "Name"=dword:..., of any length) and no others (none: no key at all),
# written by one reg import.
import_settings() {
  local file=$work/settings.reg
  {
    printf 'REGEDIT4\r\n\r\n[-HKEY_CURRENT_USER\\Software\\Quellix]\r\n\r\n'
    (($#)) && printf '[HKEY_CURRENT_USER\\Software\\Quellix\\Settings]\r\n' && printf '%s\r\n' "$@"
  } >"$file"
  wine reg import "$(wine_path "$file")" >/dev/null 2>&1
}
# only_settings [NAME=VALUE...] : the same with text values.
only_settings() {
  local setting value lines=()
  for setting in "$@"; do
    value=${setting#*=}
    value=${value//\\/\\\\}
    lines+=("$(printf '"%s"="%s"' "${setting%%=*}" "${value//\"/\\\"}")")
  done
  import_settings ${lines[@]+"${lines[@]}"}
}
# setting_line NAME <<<TEXT : the line of the value NAME, of any type, in what settings_text
# printed; nothing when there is none.
setting_line() { grep -aE "^ +$1 +REG_"; }
# expect_settings MODE ONTOP MIN WHAT [INTERVAL] : the texts the last exit saved; "Interval"
# is as setting_line printed it before (by default none): an exit does not write it.
expect_settings() {
  local text name want got i=0
  text=$(settings_text)
  local -a names=(Mode "On Top" Min) wants=("$1" "$2" "$3")
  for name in "${names[@]}"; do
    want=${wants[i]}
    i=$((i + 1))
    got=$(reg_field "$name" <<<"$text")
    [[ $got == "$want" ]] ||
      note "$4: $name is '$(setting_line "$name" <<<"$text" | sed -E 's/^ +//' | cut -c1-60)', expected REG_SZ '$want'"
  done
  [[ $(setting_line Interval <<<"$text") == "${5:-}" ]] || note "$4: Interval was written"
}
