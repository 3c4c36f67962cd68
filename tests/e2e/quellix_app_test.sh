#!/usr/bin/env bash
# Quellix.exe itself under Wine, driven as a user drives it: the panel on the screen, the
# notification icon in Wine's own tray, the tray menu, the panel's Alt keys, the shell's
# "TaskbarCreated" broadcast, and the settings that every way out saves and the next start
# restores. The program runs from a folder of its own with a list file written here;
# test_windows.exe opens the windows that the passes find and reports what they receive.
#
# Found by measuring under a bare Xvfb (no window manager):
# - With no tray on the display Wine shows a window titled "Wine System Tray"; its first
#   icon's centre is 10 pixels right of and below the window's corner. When its last icon
#   goes the window is hidden.
# - After a click in that tray the X focus alone does not give the panel the keyboard back,
#   so a click on the panel's body comes before its keys; Alt must still be down when the
#   letter is released.
# - The tray menu may open a second or two after the click (just after the panel was
#   hidden it did), at the pointer as it is then: the items are clicked relative to where
#   the menu is, once it is there.
# - xdotool keeps listing a hidden panel as visible; window_probe.exe's flag is the truth.
# - A double click on the icon is also two left clicks: it runs passes besides showing.
# shellcheck disable=SC2317  # many of the functions are called through wait_for
set -uo pipefail
export LC_ALL=C.UTF-8

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=SCRIPTDIR/../../scripts/lib/wine_env.sh
source "$root/scripts/lib/wine_env.sh"
# shellcheck source=SCRIPTDIR/../../scripts/lib/e2e.sh
QUELLIX_SUITE=quellix_app
QUELLIX_GIVE_UP_HINT="(screenshots and reports are in $root/build/e2e/quellix_app)"
source "$root/scripts/lib/e2e.sh"

bin=$root/build/win32/bin
work=$root/build/e2e/quellix_app
prog="$work/programma con spazi"  # the program's folder: its list file is read from here



# --- The windows that the passes find ----------------------------------------------------------
# The windows that stay, all ignoring WM_CLOSE: one that a rule of the list file condemns,
# whose requests count the passes, and three that no pass may ask: one only the built-in
# list condemns, one the NeverList spares, one nothing matches.
counter="Clicca qui subito"
default_only="Hai vinto un premio!"
spared="Clicca qui per l'aiuto"
innocent="Documento senza nome"
stay_report=$work/stay.report

report_lines() { tr -d '\r' <"$1" 2>/dev/null; }
# requests TITLE [REPORT] / destroyed TITLE REPORT : how many times the report says so.
requests() { report_lines "${2:-$stay_report}" | grep -acFx -- "close-request $1"; }
destroyed() { report_lines "$2" | grep -acFx -- "destroyed $1"; }
passes() { requests "$counter"; }

# open_windows REPORT BEHAVIOUR:TITLE... : starts test_windows.exe and waits until its windows exist.
open_windows() {
  local report=$1 report_w
  shift
  rm -f "$report"
  report_w=$(wine_path "$report") || give_up setup "winepath failed"
  wine "$bin/test_windows.exe" "$report_w" "$@" </dev/null >"$report.log" 2>&1 &
  wait_for 30 grep -qs '^ready' "$report" || give_up setup "test_windows.exe never reported ready ($report.log)"
}

# After a pass was seen, a moment for any further pass that should not come.
settle() { sleep 1.5; }
# expect_passes BEFORE N WHAT : N passes ran since the count was BEFORE, and no more.
expect_passes() {
  local want=$(($1 + $2))
  enough() { (($(passes) >= want)); }
  wait_for 10 enough || note "$3: $(($(passes) - $1)) passes, expected $2"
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
expect_auto() {
  local want=$(($(passes) + 3))
  enough() { (($(passes) >= want)); }
  wait_for 10 enough || note "$1: passes do not run by themselves"
}
# expect_no_auto WHAT : no pass runs by itself (a tick already under way may still end).
expect_no_auto() {
  sleep 0.8
  expect_no_pass "$(passes)" "$1"
}
# expect_never_asked WHEN : the windows that no rule of the list file condemns got nothing.
expect_never_asked() {
  local title got
  for title in "$default_only" "$spared" "$innocent"; do
    got=$(requests "$title")
    ((got == 0)) || note "$1: '$title' was asked to close $got times"
  done
}

# --- Windows on the screen ---------------------------------------------------------------------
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
panel_visible_is() { read_panel && [[ $panel_visible == "$1" ]]; }
panel_topmost_is() { read_panel && [[ $panel_topmost == "$1" ]]; }
panel_state() { printf '%s panel(s), visible %s, topmost %s' "$panels" "$panel_visible" "$panel_topmost"; }

# start_quellix : starts the program in the background; its pid in quellix_pid.
start_quellix() {
  wine "$prog/Quellix.exe" </dev/null >>"$work/quellix.log" 2>&1 &
  quellix_pid=$!
}
quellix_ended() { ! kill -0 "$quellix_pid" 2>/dev/null; }
# expect_ended WHAT : the program ends within a while.
expect_ended() { wait_for 30 quellix_ended || note "$1: Quellix.exe still runs"; }
# started WHAT : the program shows its icon, and read_panel finds its panel.
started() {
  wait_for 30 icon_shown || give_up "$1" "Quellix.exe shows no notification icon"
  wait_for 10 read_panel || give_up "$1" "no panel: $(panel_state)"
}

# --- Pixels ----------------------------------------------------------------------------------------
shot() { import -window root "$1"; }
# pixel FILE X Y : "r,g,b" of a screen point.
pixel() { convert "$1" -format "%[pixel:p{$2,$3}]" info: 2>/dev/null | sed -E 's/^srgba?\(([0-9]+,[0-9]+,[0-9]+).*/\1/'; }
# expect_panel_pixels FILE "X Y R,G,B WHAT" ... : solid fills at points of the panel.
expect_panel_pixels() {
  local file=$1 entry parts got
  shift
  for entry in "$@"; do
    read -r -a parts <<<"$entry"
    got=$(pixel "$file" $((panel_x + parts[0])) $((panel_y + parts[1])))
    [[ $got == "${parts[2]}" ]] || note "${parts[*]:3} at ${parts[0]},${parts[1]} is '$got', not ${parts[2]}"
  done
}
# panel_pixel_is X Y R,G,B : on a fresh screenshot.
panel_pixel_is() {
  shot "$work/now.png" && [[ $(pixel "$work/now.png" $((panel_x + $1)) $((panel_y + $2))) == "$3" ]]
}

# --- The notification icon ------------------------------------------------------------------------
# The icon's centre is its red cross; left of it the icon's light yellow.
icon_x=0
icon_y=0
find_tray() {
  local id tx ty
  id=$(xdotool search --onlyvisible --name '^Wine System Tray$' 2>/dev/null | head -n 1)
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
# At the place where the icon was, something else (Wine hides the tray without icons).
icon_gone() {
  shot "$work/tray.png" || return 1
  [[ $(pixel "$work/tray.png" "$icon_x" "$icon_y") != 192,0,0 ]]
}
# only_one_icon : the tray beside the first icon is bare (the shot of icon_shown).
only_one_icon() {
  local colours
  colours=$(convert "$work/tray.png" -crop "134x16+$((tray_x + 24))+$((tray_y + 2))" +repage -unique-colors txt:- 2>/dev/null |
    grep -c '^[0-9]')
  ((colours == 1)) || note "the tray holds more than one icon (see $work/tray.png)"
}
click_icon() { # [BUTTON]
  xdotool mousemove "$icon_x" "$icon_y"
  sleep 0.15
  xdotool click "${1:-1}"
}
double_click_icon() {
  xdotool mousemove "$icon_x" "$icon_y"
  sleep 0.15
  xdotool click --repeat 2 --delay 80 1
}

# --- The tray menu ----------------------------------------------------------------------------------
# Its items, below and right of the menu's corner (measured on Wine's menus).
declare -A menu_item_y=(["Trova e uccidi"]=11 ["Pannello di controllo"]=36 ["Opzioni"]=52
  ["Automatico"]=77 ["Manuale"]=93 ["Chiudi"]=118 ["About"]=143)
menu_item_x=47
menu_x=0
menu_y=0
menu_open() {
  local line
  line=$(probe_list | grep -a ' #32768|$' | awk '$3 == 1' | head -n 1)
  [[ -n $line ]] || return 1
  read -r _ _ _ _ menu_x menu_y _ <<<"$line"
}
menu_closed() { ! menu_open; }
# open_menu : a right click on the icon; fails when no menu shows.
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

# --- The panel's keys ---------------------------------------------------------------------------------
# focus_panel : the keyboard to the panel: the X focus and a click on its body, between the
# title strip and the first command.
focus_panel() {
  local id
  id=$(xdotool search --onlyvisible --name '^Quellix!$' 2>/dev/null | head -n 1)
  [[ -n $id ]] && timeout 10 xdotool windowfocus --sync "$id" 2>/dev/null
  xdotool mousemove $((panel_x + 70)) $((panel_y + 20))
  sleep 0.15
  xdotool click 1
  sleep 0.3
}

# --- The settings ------------------------------------------------------------------------------------------
settings_key='HKCU\Software\Quellix\Settings'
# settings_text : the key as reg prints it; nothing, and failure, when there is no key.
settings_text() {
  local text
  text=$(wine reg query "$settings_key" 2>/dev/null) || return 1
  tr -d '\r' <<<"$text"
}
# expect_settings MODE ONTOP MIN WHAT : the values the last exit saved; no Interval.
expect_settings() {
  local text name want got i=0
  text=$(settings_text)
  local -a names=(Mode "On Top" Min) wants=("$1" "$2" "$3")
  for name in "${names[@]}"; do
    want=${wants[i]}
    i=$((i + 1))
    got=$(sed -nE "s/^ +$name +REG_SZ +(.*[^ ]) *\$/\1/p" <<<"$text")
    [[ $got == "$want" ]] || note "$4: $name is '$got', expected '$want'"
  done
  ! grep -qE '^ +Interval ' <<<"$text" || note "$4: Interval was written"
}
set_setting() { wine reg add "$settings_key" /v "$1" /t REG_SZ /d "$2" /f >/dev/null 2>&1; }

# ===================================================================================================
e2e_start Quellix.exe test_windows.exe window_probe.exe
mkdir -p "$prog" || give_up setup "cannot make $prog"
cp "$bin/Quellix.exe" "$prog/" || give_up setup "cannot copy Quellix.exe"
list=$prog/Quellix.list
write_list "$list" "offerta lampo di prova" -- "clicca qui" -- "banner #*" -- "clicca qui per l'aiuto"
wine reg delete 'HKCU\Software\Quellix' /f >/dev/null 2>&1
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
open_windows "$stay_report" "ignore:$counter" "ignore:$default_only" "ignore:$spared" "ignore:$innocent"
# The pointer away from where the panel shows, so that no command is lit at first. (On an
# Xvfb that shows no window yet, xdotool does not move the pointer.)
pointer_in_corner() {
  xdotool mousemove $((screen_w - 20)) $((screen_h - 20))
  [[ $(xdotool getmouselocation) == "x:$((screen_w - 20)) y:$((screen_h - 20)) "* ]]
}
wait_for 10 pointer_in_corner || give_up setup "xdotool cannot move the pointer"

# === A first start, with no settings ===================================================================
start_quellix
started first_start
wait_for 10 panel_visible_is 1 || note "the panel is not shown: $(panel_state)"
((panel_w == 140 && panel_h == 150)) || note "the panel's client area is ${panel_w}x$panel_h, expected 140x150"
# Centred with a client area as large as the whole window: no border, no caption.
((panel_x == (screen_w - 140) / 2 && panel_y == (screen_h - 150) / 2)) ||
  note "the panel is at $panel_x,$panel_y, not centred on ${screen_w}x$screen_h"
((panel_topmost == 0)) || note "the panel is topmost"
only_one_icon
expect_no_auto "manual by default"
check first_start

shot "$work/panel.png"
expect_panel_pixels "$work/panel.png" \
  "70 20 255,255,192 body" "4 100 255,255,192 body" "130 110 255,255,192 body" \
  "2 3 255,255,128 title strip" "70 14 255,255,128 title strip" "137 8 255,255,128 title strip" \
  "70 16 192,0,0 title strip's border" \
  "0 75 255,128,0 frame" "139 75 255,128,0 frame" "70 0 255,128,0 frame" "70 149 255,128,0 frame" \
  "12 32 255,255,192 'Trova e uccidi' unlit" "12 75 255,255,192 'Minimizza' unlit"
# The pointer over a command lights it; over another, that one lights instead.
xdotool mousemove $((panel_x + 70)) $((panel_y + 32))
wait_for 5 panel_pixel_is 12 32 255,192,128 || note "'Trova e uccidi' does not light under the pointer"
xdotool mousemove $((panel_x + 70)) $((panel_y + 66))
wait_for 5 panel_pixel_is 12 66 255,192,128 || note "'Opzioni' does not light under the pointer"
expect_panel_pixels "$work/now.png" "12 32 255,255,192 'Trova e uccidi' after the pointer left it"
check panel_drawing

# === The title drag ======================================================================================
# The system's move loop carries the panel and takes the release; the press ends with the
# move, so that the strip is no longer lit and the icon's next click runs a pass at once.
# drag_title DX DY : the strip pressed, carried in four steps, released.
drag_title() {
  read_panel
  local dx=$1 dy=$2 from_x=$panel_x from_y=$panel_y
  xdotool mousemove $((panel_x + 60)) $((panel_y + 8))
  sleep 0.2
  xdotool mousedown 1
  sleep 0.3
  for _ in 1 2 3 4; do
    xdotool mousemove_relative -- $((dx / 4)) $((dy / 4))
    sleep 0.15
  done
  xdotool mouseup 1
  moved() { read_panel && ((panel_x == from_x + dx && panel_y == from_y + dy)); }
  wait_for 5 moved || note "the panel is at $panel_x,$panel_y after a drag by $dx,$dy from $from_x,$from_y"
  xdotool mousemove $((screen_w - 20)) $((screen_h - 20))
  wait_for 5 panel_pixel_is 60 8 255,255,128 || note "the strip stays lit after a drag by $dx,$dy"
  local n
  n=$(passes)
  click_icon
  expect_passes "$n" 1 "a click on the icon after a drag by $dx,$dy"
}
drag_title 40 32
drag_title -40 -32  # back where the scenes below expect the panel
check title_drag

# === A second instance =================================================================================
first_hwnd=$panel_hwnd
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

# === The notification icon: a click runs a pass; the menu ==================================================
closing_report=$work/closing.report
open_windows "$closing_report" "close:Offerta lampo di prova" "close:Banner 7 nuovo"
n=$(passes)
click_icon
both_destroyed() {
  (($(destroyed "Offerta lampo di prova" "$closing_report") == 1 && $(destroyed "Banner 7 nuovo" "$closing_report") == 1))
}
wait_for 20 both_destroyed || note "after a click on the icon: $(report_lines "$closing_report" | tr '\n' '|')"
expect_passes "$n" 1 "a click on the icon"
expect_never_asked "a click on the icon"
check icon_click_pass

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
check tray_menu

# "Opzioni" and "About" open their windows; Alt+F4 closes each as its close image does, and
# the program goes on. A click on the window's body gives it the keyboard after the tray.
# close_with_alt_f4 TITLE X Y WHAT
close_with_alt_f4() {
  if ! wait_for 30 find_form "$1"; then
    note "'$4' showed no window"
    return
  fi
  xdotool mousemove $((form_x + $2)) $((form_y + $3))
  sleep 0.2
  xdotool click 1
  sleep 0.3
  alt_key F4
  wait_for 30 form_gone "$1" || note "Alt+F4 leaves the window of '$4'"
  quellix_ended && note "Quellix.exe ended after Alt+F4 on the window of '$4'"
}
choose Opzioni
close_with_alt_f4 '' 200 100 Opzioni
# Right after Alt+F4 closed a window, Wine's tray passed a right click on the icon on as
# its mouse move only (512, never 516 and 517): the click waits a moment.
sleep 2
choose About
close_with_alt_f4 'Informazioni su Quellix!' 20 170 About
read_panel || note "the panel is gone: $(panel_state)"
check tray_menu_windows

# === The panel's keys ==========================================================================================
read_panel
focus_panel
n=$(passes)
alt_key u
expect_passes "$n" 1 "Alt+U"
alt_key a
expect_auto "after Alt+A"
alt_key m
expect_no_auto "after Alt+M"
check panel_keys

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
((panel_x == (screen_w - 140) / 2 && panel_y == (screen_h - 150) / 2)) || note "shown again at $panel_x,$panel_y"
check hide_and_show

read_panel
focus_panel
alt_key t
wait_for 5 panel_topmost_is 1 || note "Alt+T: $(panel_state)"
alt_key t
wait_for 5 panel_topmost_is 0 || note "Alt+T the second time: $(panel_state)"
check on_top

# === The shell's TaskbarCreated brings the icon back ===============================================================
read_panel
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
# With the icon there, the broadcast adds no second one.
wine "$bin/window_probe.exe" taskbar-created >/dev/null 2>&1
sleep 1
icon_shown || note "the icon went at a second TaskbarCreated"
only_one_icon
check taskbar_created

# === The ways out, and the settings they leave ======================================================================
# Alt+C with the panel shown, in automatic mode and on top.
read_panel
focus_panel
alt_key a
alt_key t
wait_for 5 panel_topmost_is 1 || note "Alt+T before Alt+C: $(panel_state)"
alt_key c
expect_ended "Alt+C"
expect_settings Auto SI NO "after Alt+C"
wait_for 10 icon_gone || note "the icon stays after Alt+C"
check exit_alt_c

start_quellix
started restore
wait_for 10 panel_visible_is 1 || note "the panel is not shown: $(panel_state)"
wait_for 10 panel_topmost_is 1 || note "on top was not restored: $(panel_state)"
expect_auto "automatic mode restored"
check restore

# The tray menu's "Chiudi" with the panel hidden.
focus_panel
alt_key n
wait_for 10 panel_visible_is 0 || note "Alt+N: $(panel_state)"
choose Chiudi
expect_ended "'Chiudi'"
expect_settings Auto SI SI "after 'Chiudi' with the panel hidden"
wait_for 10 icon_gone || note "the icon stays after 'Chiudi'"
check exit_menu_hidden

start_quellix
started start_hidden
sleep 1
read_panel
((panel_visible == 0)) || note "the panel shows at the start: $(panel_state)"
double_click_icon
wait_for 10 panel_visible_is 1 || note "a double click on the icon: $(panel_state)"
((panel_x == (screen_w - 140) / 2 && panel_y == (screen_h - 150) / 2)) || note "shown at $panel_x,$panel_y"
check start_hidden

# The close image at the right end of the title strip.
sleep 1
xdotool mousemove $((panel_x + 131)) $((panel_y + 8))
sleep 0.2
xdotool click 1
expect_ended "the close image"
expect_settings Auto SI NO "after the close image"
wait_for 10 icon_gone || note "the icon stays after the close image"
check exit_close_image
expect_never_asked "by the end"
check spared_windows

# Command 6, clicked: the panel comes back in automatic mode and on top, as saved.
start_quellix
started exit_command_6
wait_for 10 panel_visible_is 1 || note "the panel is not shown: $(panel_state)"
focus_panel
alt_key m
alt_key t
wait_for 5 panel_topmost_is 0 || note "Alt+T: $(panel_state)"
xdotool mousemove $((panel_x + 70)) $((panel_y + 117))
sleep 0.2
xdotool click 1
expect_ended "command 6"
expect_settings Manual NO NO "after command 6"
wait_for 10 icon_gone || note "the icon stays after command 6"
check exit_command_6

# Alt+F4 on the panel.
start_quellix
started exit_alt_f4
wait_for 10 panel_visible_is 1 || note "the panel is not shown: $(panel_state)"
focus_panel
alt_key a
alt_key F4
expect_ended "Alt+F4"
expect_settings Auto NO NO "after Alt+F4"
wait_for 10 icon_gone || note "the icon stays after Alt+F4"
check exit_alt_f4

# The taskbar's close command, and a close request from another program with the panel
# hidden: both take the panel's way out.
start_quellix
started exit_taskbar_close
wait_for 10 panel_visible_is 1 || note "the panel is not shown: $(panel_state)"
focus_panel
alt_key t
wait_for 5 panel_topmost_is 1 || note "Alt+T: $(panel_state)"
wine "$bin/window_probe.exe" taskbar-close "$panel_hwnd" >/dev/null 2>&1 || note "window_probe taskbar-close failed"
expect_ended "the taskbar's close command"
expect_settings Auto SI NO "after the taskbar's close command"
wait_for 10 icon_gone || note "the icon stays after the taskbar's close command"
check exit_taskbar_close

start_quellix
started exit_close_request
wait_for 10 panel_visible_is 1 || note "the panel is not shown: $(panel_state)"
focus_panel
alt_key n
wait_for 10 panel_visible_is 0 || note "Alt+N: $(panel_state)"
wine "$bin/window_probe.exe" close "$panel_hwnd" >/dev/null 2>&1 || note "window_probe close failed"
expect_ended "a close request from another program"
expect_settings Auto SI SI "after a close request from another program"
wait_for 10 icon_gone || note "the icon stays after a close request"
check exit_close_request

# The end of the session, with the panel hidden as it was left.
start_quellix
started exit_end_session
sleep 1
read_panel
((panel_visible == 0)) || note "the panel shows at the start: $(panel_state)"
set_setting Mode Manual  # the program's own value must be what the end of the session saves
wine "$bin/window_probe.exe" end-session "$panel_hwnd" >/dev/null 2>&1 || note "the program refused the end of the session"
expect_ended "the end of the session"
expect_settings Auto SI SI "after the end of the session"
wait_for 10 icon_gone || note "the icon stays after the end of the session"
check exit_end_session

# === Settings that are not exactly as saved count as missing; a missing list file ======================================
set_setting Mode auto
set_setting "On Top" si
set_setting Min Si
rm -f "$list"
start_quellix
started defaults
wait_for 10 panel_visible_is 1 || note "the panel is hidden (Min 'Si'): $(panel_state)"
((panel_topmost == 0)) || note "the panel is topmost (On Top 'si')"
expect_no_auto "manual (Mode 'auto')"
check inexact_settings

wait_for 10 test -s "$list" || note "no list file was made"
cmp -s "$list" "$root/resources/Quellix.list" || note "the list file made differs from resources/Quellix.list"
# Its lists are in force: a pass asks the window that only the built-in list condemns.
before=$(requests "$default_only")
read_panel
focus_panel
alt_key u
default_asked() { (($(requests "$default_only") > before)); }
wait_for 10 default_asked || note "a pass does not ask '$default_only'"
check default_list

# === The x64 build: the same icon record, filled natively ==========================================
choose Chiudi
expect_ended "'Chiudi' before the x64 build"
prog64=$work/x64
exe64=$root/build/win64/bin/Quellix.exe
if [[ ! -f $exe64 ]]; then
  note "$exe64 is missing (build the win64 preset)"
elif mkdir -p "$prog64" && cp "$exe64" "$prog64/"; then
  write_list "$prog64/Quellix.list" "offerta lampo di prova" -- "clicca qui" -- "banner #*" -- "clicca qui per l'aiuto"
  wine "$prog64/Quellix.exe" </dev/null >>"$work/quellix64.log" 2>&1 &
  quellix_pid=$!
  started x64_icon
  n=$(passes)
  click_icon
  expect_passes "$n" 1 "a click on the x64 build's icon"
  choose Chiudi
  expect_ended "'Chiudi' in the x64 build"
  wait_for 10 icon_gone || note "the x64 build's icon stays after 'Chiudi'"
else
  note "cannot copy $exe64"
fi
check x64_icon

if ((failures == 0)); then
  rm -rf "$work"
  exit 0
fi
echo "(screenshots, reports and Quellix.exe's output are in $work)"
exit 1
