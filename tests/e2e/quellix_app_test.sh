#!/usr/bin/env bash
# Quellix.exe itself under Wine, driven as a user drives it: the panel on the screen, the
# notification icon in Wine's own tray, the tray menu, the panel's Alt keys, the shell's
# "TaskbarCreated" broadcast, and the settings that every way out saves and the next start
# restores. The program runs from a folder of its own with a list file written here;
# test_windows.exe opens the windows that the passes find and reports what they receive.
#
# The test is a row of scenes. Each starts from a state it makes (fresh_quellix: an empty
# desktop, the settings it names and no others, the list file, the windows, the pointer
# away) and ends with its own check lines, so that one failure does not hide the rest.
# Given scene names (quellix_app_test.sh exits restore), it runs only those.
#
# Found by measuring under a bare Xvfb (no window manager):
# - After a click in the tray the X focus alone does not give the panel the keyboard back,
#   so a click on the panel's body comes before its keys (focus_panel); Alt must still be
#   down when the letter is released (alt_key).
# - xdotool keeps listing a hidden panel as visible; window_probe.exe's flag is the truth.
# - A double click on the icon is also two left clicks: it runs passes besides showing.
# shellcheck disable=SC2317,SC2031  # the scenes are called through run_scene, in a subshell
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
QUELLIX_SUITE=quellix_app
QUELLIX_GIVE_UP_HINT="(screenshots and reports are in $root/build/e2e/quellix_app)"
# shellcheck source=SCRIPTDIR/../../scripts/lib/e2e.sh
source "$root/scripts/lib/e2e.sh"

# --- The windows that the passes find ------------------------------------------------------------
# The windows that stay, all ignoring WM_CLOSE: one that a rule of the list file condemns,
# whose requests count the passes, and three that no pass may ask: one only the built-in
# list condemns, one the NeverList spares, one nothing matches.
counter="Clicca qui subito"
default_only="Hai vinto un premio!"
spared="Clicca qui per l'aiuto"
innocent="Documento senza nome"
test_lists=("offerta lampo di prova" -- "clicca qui" -- "banner #*" -- "clicca qui per l'aiuto")

passes() { requests "$counter" "$stay_report"; }
passes_reach() { (($(passes) >= $1)); }
# expect_passes BEFORE N WHAT : N passes ran since the count was BEFORE, and no more.
expect_passes() {
  wait_for 10 passes_reach $(($1 + $2)) || note "$3: $(($(passes) - $1)) passes, expected $2"
  settle
  local got=$(($(passes) - $1))
  ((got <= $2)) || note "$3: $got passes, expected $2"
}
# expect_no_pass BEFORE WHAT : no pass since the count was BEFORE, after a while.
expect_no_pass() {
  sleep 2
  local got=$(($(passes) - $1))
  ((got == 0)) || note "$2: $got passes, expected none"
}
# expect_auto WHAT : passes run by themselves (the interval is 500 ms).
expect_auto() { wait_for 10 passes_reach $(($(passes) + 3)) || note "$1: passes do not run by themselves"; }
# expect_no_auto WHAT : no pass runs by itself (a tick already under way may still end).
expect_no_auto() {
  sleep 0.8
  expect_no_pass "$(passes)" "$1"
}
# expect_never_asked WHEN : the windows that no rule of the list file condemns got nothing.
expect_never_asked() {
  local title got
  for title in "$default_only" "$spared" "$innocent"; do
    got=$(requests "$title" "$stay_report")
    ((got == 0)) || note "$1: '$title' was asked to close $got times"
  done
}

# fresh_state [NAME=VALUE...] : the state a scene starts from: an empty desktop, no settings
# but those given, the test's list file beside the program, the four windows that stay, and
# the pointer away so that no command is lit at first. fresh_quellix then starts the program.
fresh_state() {
  fresh_desktop
  only_settings "$@" &  # beside the windows' start: both wait for a new wineserver
  local settings_pid=$!
  write_list "$list" "${test_lists[@]}"
  open_windows stay "ignore:$counter" "ignore:$default_only" "ignore:$spared" "ignore:$innocent"
  stay_report=$report
  wait "$settings_pid" || give_up "$QUELLIX_SCENE" "cannot set the settings $*"
  pointer_away || give_up "$QUELLIX_SCENE" "xdotool cannot move the pointer"
}
fresh_quellix() {
  fresh_state "$@"
  start_quellix "$prog"
  started "$QUELLIX_SCENE"
}
# expect_exit WHAT MODE ONTOP MIN : the program ends, leaves those settings and takes its icon.
expect_exit() {
  expect_ended "$1"
  expect_settings "$2" "$3" "$4" "after $1"
  wait_for 10 icon_gone || note "the icon stays after $1"
}
shown_at_start() { wait_for 10 panel_visible_is 1 || note "the panel is not shown: $(panel_state)"; }

# === Start-up =======================================================================================
scene_first_start() {
  fresh_quellix
  shown_at_start
  ((panel_w == 140 && panel_h == 150)) || note "the panel's client area is ${panel_w}x$panel_h, expected 140x150"
  panel_centred || note "the panel is at $panel_x,$panel_y, not centred on ${screen_w}x$screen_h"
  ((panel_topmost == 0)) || note "the panel is topmost"
  only_one_icon
  expect_no_auto "manual by default"
  check first_start

  expect_screen panel "$panel_x" "$panel_y" \
    "70 20 255,255,192 body" "4 100 255,255,192 body" "130 110 255,255,192 body" \
    "2 3 255,255,128 title strip" "70 14 255,255,128 title strip" "137 8 255,255,128 title strip" \
    "70 16 192,0,0 title strip's border" \
    "0 75 255,128,0 frame" "139 75 255,128,0 frame" "70 0 255,128,0 frame" "70 149 255,128,0 frame"
  command_is 0 255,255,192 || note "'Trova e uccidi' is not unlit: $got_colour"
  command_is 4 255,255,192 || note "'Minimizza' is not unlit: $got_colour"
  # The pointer over a command lights it; over another, that one lights instead.
  mouse_to_control frmMain Cmd 0
  wait_for 5 command_is 0 255,192,128 || note "'Trova e uccidi' does not light under the pointer"
  mouse_to_control frmMain Cmd 3
  wait_for 5 command_is 3 255,192,128 || note "'Opzioni' does not light under the pointer"
  command_is 0 255,255,192 "$work/now.png" || note "'Trova e uccidi' after the pointer left it is $got_colour"
  check panel_drawing
}
# command_is I R,G,B [SHOT] : the back of the panel's command I (its label "Cmd" I), left of its
# centred caption, on a fresh screenshot (or SHOT); what it is in got_colour.
command_is() {
  control_point frmMain Cmd "$1" 3 8 || return 1
  [[ -n ${3:-} ]] || shot "$work/now.png" || return 1
  got_colour=$(pixel "${3:-$work/now.png}" "$point_x" "$point_y")
  [[ $got_colour == "$2" ]]
}
# strip_is R,G,B : the title strip (the shape "Title") left of its caption, on a fresh screenshot.
strip_is() { control_point frmMain Title 2 3 && shot "$work/now.png" && [[ $(pixel "$work/now.png" "$point_x" "$point_y") == "$1" ]]; }

# === The title drag ====================================================================================
# The system's move loop carries the panel and takes the release; the press ends with the
# move, so that the strip is no longer lit and the icon's next click runs a pass at once.
# drag_title DX DY : the strip pressed, carried in four steps, released.
drag_title() {
  read_panel
  local dx=$1 dy=$2 from_x=$panel_x from_y=$panel_y n
  control_rect frmMain TitleBar || give_up "$QUELLIX_SCENE" "no title strip"
  drag_screen "$ctl_cx" "$ctl_cy" $((ctl_cx + dx)) $((ctl_cy + dy)) 4
  moved() { read_panel && ((panel_x == from_x + dx && panel_y == from_y + dy)); }
  wait_for 5 moved || note "the panel is at $panel_x,$panel_y after a drag by $dx,$dy from $from_x,$from_y"
  pointer_away
  wait_for 5 strip_is 255,255,128 || note "the strip stays lit after a drag by $dx,$dy"
  n=$(passes)
  click_icon
  expect_passes "$n" 1 "a click on the icon after a drag by $dx,$dy"
}
scene_title_drag() {
  fresh_quellix
  drag_title 40 32
  drag_title -40 -32
  check title_drag
}

scene_second_instance() {
  fresh_quellix
  local first_hwnd=$panel_hwnd n rc
  n=$(passes)
  timeout 20 wine "$prog/Quellix.exe" </dev/null >>"$work/quellix.log" 2>&1
  rc=$?
  ((rc != 124)) || note "the second instance still ran after 20 s"
  read_panel || note "after the second instance: $(panel_state)"
  [[ $panel_hwnd == "$first_hwnd" && $panel_visible == 1 ]] ||
    note "the panel is now $panel_hwnd (visible $panel_visible), was $first_hwnd"
  quellix_ended && note "the first instance ended"
  icon_shown || note "the icon is gone"
  only_one_icon
  settings_text >/dev/null && note "the second instance saved settings: $(settings_text | tr -s ' \n' ' ')"
  click_icon
  expect_passes "$n" 1 "a click on the icon after it"
  check second_instance
}

# === The notification icon and its menu =================================================================
scene_icon_click_pass() {
  fresh_quellix
  local closing n
  open_windows closing "close:Offerta lampo di prova" "close:Banner 7 nuovo"
  closing=$report
  n=$(passes)
  click_icon
  both_destroyed() {
    (($(destroyed "Offerta lampo di prova" "$closing") == 1 && $(destroyed "Banner 7 nuovo" "$closing") == 1))
  }
  wait_for 20 both_destroyed || note "after a click on the icon: $(report_lines "$closing" | tr '\n' '|')"
  expect_passes "$n" 1 "a click on the icon"
  expect_never_asked "a click on the icon"
  check icon_click_pass
}

scene_tray_menu() {
  fresh_quellix
  local n
  n=$(passes)
  choose "Trova e uccidi"
  expect_passes "$n" 1 "'Trova e uccidi'"
  n=$(passes)
  if open_menu; then
    xdotool key Escape
    wait_for 10 menu_closed || note "Escape leaves the menu open"
  fi
  expect_no_pass "$n" "the menu closed with Escape"
  choose Automatico
  expect_auto "after 'Automatico'"
  choose Manuale
  expect_no_auto "after 'Manuale'"
  quellix_ended && note "Quellix.exe ended"
  expect_never_asked "after the menu's passes"
  check tray_menu
}

# "Opzioni" and "About" open their windows; Alt+F4 closes each as its close image does, and
# the program goes on. A click on the window's body gives it the keyboard after the tray.
# close_with_alt_f4 TITLE X Y WHAT
close_with_alt_f4() {
  if ! wait_for 30 find_form "$1"; then
    note "'$4' showed no window"
    return
  fi
  click_at "$2" "$3"
  sleep 0.1
  alt_key F4
  wait_for 30 form_gone "$1" || note "Alt+F4 leaves the window of '$4'"
  quellix_ended && note "Quellix.exe ended after Alt+F4 on the window of '$4'"
}
scene_tray_menu_windows() {
  fresh_quellix
  choose Opzioni
  close_with_alt_f4 '' 200 100 Opzioni
  # Right after Alt+F4 closed a window, Wine's tray passed a right click on the icon on as
  # its mouse move only (512, never 516 and 517): the click waits a moment.
  sleep 2
  choose About
  close_with_alt_f4 'Informazioni su Quellix!' 20 170 About
  read_panel || note "the panel is gone: $(panel_state)"
  check tray_menu_windows
}

# With the icon removed a click there runs nothing; the shell's TaskbarCreated brings it back,
# once, and the way out takes it.
scene_taskbar_created() {
  fresh_quellix
  local n
  wine "$bin/window_probe.exe" tray-delete "$panel_hwnd" >/dev/null 2>&1 || note "the icon could not be removed"
  wait_for 10 icon_gone || note "the icon stays after it was removed"
  n=$(passes)
  click_icon
  expect_no_pass "$n" "a click where the icon was"
  wine "$bin/window_probe.exe" taskbar-created >/dev/null 2>&1
  wait_for 10 icon_shown || note "no icon after TaskbarCreated"
  only_one_icon
  n=$(passes)
  click_icon
  expect_passes "$n" 1 "a click on the icon that came back"
  wine "$bin/window_probe.exe" taskbar-created >/dev/null 2>&1
  sleep 1
  icon_shown || note "the icon went at a second TaskbarCreated"
  only_one_icon
  # The icon that came back is the one that the way out takes.
  choose Chiudi
  expect_ended "'Chiudi' after TaskbarCreated"
  wait_for 10 icon_gone || note "the icon that came back stays after 'Chiudi'"
  check taskbar_created
}

# === The panel's keys ==================================================================================
scene_panel_keys() {
  fresh_quellix
  local n
  focus_panel
  n=$(passes)
  alt_key u
  expect_passes "$n" 1 "Alt+U"
  alt_key a
  expect_auto "after Alt+A"
  alt_key m
  expect_no_auto "after Alt+M"
  expect_never_asked "after the keys' passes"
  check panel_keys
}

scene_hide_and_show() {
  fresh_quellix
  focus_panel
  alt_key n
  wait_for 10 panel_visible_is 0 || note "Alt+N: $(panel_state)"
  quellix_ended && note "Alt+N ended the program"
  double_click_icon
  wait_for 10 panel_visible_is 1 || note "a double click on the icon: $(panel_state)"
  sleep 1  # the double click's second release runs a pass too
  read_panel
  focus_panel
  alt_key n
  wait_for 10 panel_visible_is 0 || note "Alt+N the second time: $(panel_state)"
  choose "Pannello di controllo"
  wait_for 10 panel_visible_is 1 || note "'Pannello di controllo': $(panel_state)"
  panel_centred || note "shown again at $panel_x,$panel_y"
  check hide_and_show
}

scene_on_top() {
  fresh_quellix
  focus_panel
  alt_key t
  wait_for 5 panel_topmost_is 1 || note "Alt+T: $(panel_state)"
  alt_key t
  wait_for 5 panel_topmost_is 0 || note "Alt+T the second time: $(panel_state)"
  check on_top
}

# === The ways out, and the settings they leave =============================================================
# Each way out starts from settings of its own; once the program has read them they are
# forgotten, so that every value found afterwards is one that this exit wrote.

# Alt+C with the panel shown, in automatic mode and on top.
scene_exit_alt_c() {
  fresh_quellix
  focus_panel
  alt_key a
  alt_key t
  wait_for 5 panel_topmost_is 1 || note "Alt+T before Alt+C: $(panel_state)"
  alt_key c
  expect_exit Alt+C Auto SI NO
  check exit_alt_c
}

scene_restore() {
  fresh_quellix Mode=Auto "On Top=SI" Min=NO
  shown_at_start
  wait_for 10 panel_topmost_is 1 || note "on top was not restored: $(panel_state)"
  expect_auto "automatic mode restored"
  check restore
}

# The tray menu's "Chiudi" with the panel hidden.
scene_exit_menu_hidden() {
  fresh_quellix Mode=Auto "On Top=SI" Min=NO
  forget_settings
  focus_panel
  alt_key n
  wait_for 10 panel_visible_is 0 || note "Alt+N: $(panel_state)"
  choose Chiudi
  expect_exit "'Chiudi' with the panel hidden" Auto SI SI
  check exit_menu_hidden
}

scene_start_hidden() {
  fresh_quellix Mode=Auto "On Top=SI" Min=SI
  sleep 1
  read_panel
  ((panel_visible == 0)) || note "the panel shows at the start: $(panel_state)"
  double_click_icon
  wait_for 10 panel_visible_is 1 || note "a double click on the icon: $(panel_state)"
  panel_centred || note "shown at $panel_x,$panel_y"
  check start_hidden
}

# The close image at the right end of the title strip.
scene_exit_close_image() {
  fresh_quellix Mode=Auto "On Top=SI" Min=NO
  forget_settings
  shown_at_start
  click_control frmMain Chiudi
  expect_exit "the close image" Auto SI NO
  check exit_close_image
}

# Passes from the timer, the icon and the keys ask only the window that the list file condemns.
scene_spared_windows() {
  fresh_quellix Mode=Auto
  expect_auto "automatic mode"
  click_icon
  read_panel
  focus_panel
  alt_key u
  settle
  expect_never_asked "after many passes"
  check spared_windows
}

# A rule that matches Wine's own notification area ("wine system tray") leaves it, and the
# program's icon in it, alone.
scene_tray_spared() {
  fresh_state
  write_list "$list" "offerta lampo di prova" -- "clicca qui" "system tray" -- "banner #*" -- "clicca qui per l'aiuto"
  start_quellix "$prog"
  started "$QUELLIX_SCENE"
  local n
  n=$(passes)
  click_icon
  expect_passes "$n" 1 "a click on the icon"
  sleep 2
  icon_shown || note "the notification area went with the pass (see $work/tray.png)"
  check tray_spared
}

# Command 6, clicked, after Alt+M and Alt+T undid what the settings had restored.
scene_exit_command_6() {
  fresh_quellix Mode=Auto "On Top=SI" Min=NO
  forget_settings
  shown_at_start
  focus_panel
  alt_key m
  alt_key t
  wait_for 5 panel_topmost_is 0 || note "Alt+T: $(panel_state)"
  click_control frmMain Cmd 6
  expect_exit "command 6" Manual NO NO
  check exit_command_6
}

# Alt+F4 on the panel.
scene_exit_alt_f4() {
  fresh_quellix
  forget_settings
  shown_at_start
  focus_panel
  alt_key a
  alt_key F4
  expect_exit Alt+F4 Auto NO NO
  check exit_alt_f4
}

# The taskbar's close command, and a close request from another program with the panel
# hidden: both take the panel's way out.
scene_exit_taskbar_close() {
  fresh_quellix Mode=Auto
  forget_settings
  shown_at_start
  focus_panel
  alt_key t
  wait_for 5 panel_topmost_is 1 || note "Alt+T: $(panel_state)"
  wine "$bin/window_probe.exe" taskbar-close "$panel_hwnd" >/dev/null 2>&1 || note "window_probe taskbar-close failed"
  expect_exit "the taskbar's close command" Auto SI NO
  check exit_taskbar_close
}

scene_exit_close_request() {
  fresh_quellix Mode=Auto "On Top=SI" Min=NO
  forget_settings
  shown_at_start
  focus_panel
  alt_key n
  wait_for 10 panel_visible_is 0 || note "Alt+N: $(panel_state)"
  wine "$bin/window_probe.exe" close "$panel_hwnd" >/dev/null 2>&1 || note "window_probe close failed"
  expect_exit "a close request from another program" Auto SI SI
  check exit_close_request
}

# The end of the session, with the panel hidden as it was left.
scene_exit_end_session() {
  fresh_quellix Mode=Auto "On Top=SI" Min=SI
  forget_settings
  sleep 1
  read_panel
  ((panel_visible == 0)) || note "the panel shows at the start: $(panel_state)"
  wine "$bin/window_probe.exe" end-session "$panel_hwnd" >/dev/null 2>&1 || note "the program refused the end of the session"
  expect_exit "the end of the session" Auto SI SI
  check exit_end_session
}

# A copy started right after the panel was asked to close runs, with the settings the old
# one saved: the old copy gives its single-instance claim up once the settings are saved,
# not when its windows have gone, which under Wine takes seconds.
scene_start_after_exit() {
  fresh_quellix Mode=Manual "On Top=NO" Min=NO
  shown_at_start
  focus_panel
  alt_key a
  local old_pid=$quellix_pid
  wine "$bin/window_probe.exe" close "$panel_hwnd" >/dev/null 2>&1 || note "window_probe close failed"
  start_quellix "$prog"
  local new_pid=$quellix_pid
  quellix_pid=$old_pid
  expect_ended "the copy asked to close"
  quellix_pid=$new_pid
  wait_for 30 icon_shown || note "the copy started right after the exit shows no icon"
  wait_for 10 read_panel || note "not exactly one panel after the restart: $(panel_state)"
  kill -0 "$new_pid" 2>/dev/null || note "the copy started right after the exit has ended"
  expect_auto "the new copy, with the mode the old one saved"
  check start_after_exit
}

# === Where a control lies is told only to a program started for the probes =================================
scene_probes_answer() {
  quellix_flags=()
  fresh_quellix
  control_rect frmMain status && note "started without /probes, the panel told where its status line lies"
  check probes_unanswered_by_default
  quellix_flags=(/probes)
  fresh_quellix
  control_rect frmMain status || note "started with /probes, the panel did not tell where its status line lies"
  check probes_answered_when_asked
}

# === Settings that are not exactly as saved count as missing; a missing list file ===========================
scene_inexact_settings() {
  fresh_state Mode=auto "On Top=si" Min=Si
  rm -f "$list"
  start_quellix "$prog"
  started inexact_settings
  wait_for 10 panel_visible_is 1 || note "the panel is hidden (Min 'Si'): $(panel_state)"
  ((panel_topmost == 0)) || note "the panel is topmost (On Top 'si')"
  expect_no_auto "manual (Mode 'auto')"
  check inexact_settings

  wait_for 10 test -s "$list" || note "no list file was made"
  cmp -s "$list" "$root/resources/Quellix.list" || note "the list file made differs from resources/Quellix.list"
  # Its lists are in force: a pass asks the window that only the built-in list condemns.
  local before
  before=$(requests "$default_only" "$stay_report")
  focus_panel
  alt_key u
  default_asked() { (($(requests "$default_only" "$stay_report") > before)); }
  wait_for 10 default_asked || note "a pass does not ask '$default_only'"
  check default_list
}

# === The x64 build: the same icon record, filled natively ===================================================
scene_x64_icon() {
  local exe64=$root/build/win64/bin/Quellix.exe
  [[ -f $exe64 ]] || give_up x64_icon "$exe64 is missing (build the win64 preset)"
  quellix_folder "$work/x64" "$exe64"
  fresh_quellix
  local n
  n=$(passes)
  click_icon
  expect_passes "$n" 1 "a click on the x64 build's icon"
  choose Chiudi
  expect_ended "'Chiudi' in the x64 build"
  wait_for 10 icon_gone || note "the x64 build's icon stays after 'Chiudi'"
  check x64_icon
}

# ===========================================================================================================
e2e_start Quellix.exe test_windows.exe window_probe.exe
quellix_folder "$work/programma con spazi"
scenes=("$@")
((${#scenes[@]})) || scenes=(first_start title_drag second_instance icon_click_pass tray_menu tray_menu_windows
  taskbar_created panel_keys hide_and_show on_top exit_alt_c restore exit_menu_hidden start_hidden
  exit_close_image spared_windows tray_spared exit_command_6 exit_alt_f4 exit_taskbar_close exit_close_request
  exit_end_session start_after_exit inexact_settings probes_answer x64_icon)
for scene in "${scenes[@]}"; do
  run_scene "scene_$scene"
done

e2e_finish "screenshots, reports and Quellix.exe's output are"
