#!/usr/bin/env bash
# What a new user meets first, with Quellix.exe as the build leaves it in build/win32/bin:
# the manual beside it opens in Notepad from the panel's "?", the label buttons are drawn
# in a fixed-pitch face (with the prefix's core-face replacements, and without them by the
# program's own choice of a face of the same kind), a read-only list file is refused by OK
# and by the picker, and scripts/run on a machine without a display says where the icon is
# and leaves a screenshot that shows the panel.
#
# Found by measuring under a bare Xvfb: Notepad's window shows the file's name in its
# title; Wine keeps a file without write permission as read-only, and reports the mark.
# shellcheck disable=SC2317  # many of the functions are called through wait_for
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
QUELLIX_SUITE=first_use
QUELLIX_GIVE_UP_HINT="(screenshots and logs are in $root/build/e2e/first_use)"
# shellcheck source=SCRIPTDIR/../../scripts/lib/e2e.sh
source "$root/scripts/lib/e2e.sh"

# --- The panel -----------------------------------------------------------------------------------
# quellix_up NAME : the program started, its icon and panel shown, the panel's X window in
# panel_x11, after its first paint. (The pointer cannot be moved away before: an Xvfb that
# shows no window does not move it; expect_fixed_pitch moves it before it measures.)
quellix_up() {
  start_quellix "$prog"
  started "$1"
  panel_x11=$(visible_window '^Quellix!$')
  sleep 1  # the first paint
}
stop_quellix() {
  fresh_desktop
  wait_for 20 form_gone 'Quellix!' || true
}
# window_with CLASS TITLE_PART : the handle of a shown top-level window of that class whose
# title holds the text; shown_with says only whether there is one.
window_with() { probe_list | awk -v c="$1" -v t="$2" '{ bar = index($0, "|"); split(substr($0, 1, bar - 1), f, " ")
  if (f[3] == 1 && f[9] == c && index(substr($0, bar + 1), t)) { print f[1]; exit } }'; }
shown_with() { [[ -n $(window_with "$@") ]]; }

# ink_width CONTROL INDEX : the width of the dark pixels (the text) inside one of the panel's
# controls on the screenshot $work/panel.png.
ink_width() {
  control_rect frmMain "$@" || return 1
  convert "$work/panel.png" -crop "${ctl_w}x$ctl_h+$ctl_x+$ctl_y" +repage \
    -colorspace gray -threshold 50% -format '%@' info: 2>/dev/null | sed -nE 's/^([0-9]+)x.*/\1/p'
}
# expect_fixed_pitch WHAT : "&Manuale" and "&Opzioni", seven letters each, take the same width;
# in a proportional face the M and the two i make them differ by several pixels. The panel is
# in automatic mode, so that neither is bold.
expect_fixed_pitch() {
  pointer_away
  sleep 0.5
  import -window root "$work/panel.png"
  cp "$work/panel.png" "$work/panel-$1.png"
  local manuale opzioni trova
  manuale=$(ink_width Cmd 1)
  opzioni=$(ink_width Cmd 3)
  trova=$(ink_width Cmd 0)
  if [[ -z $manuale || -z $opzioni || -z $trova ]] || ((manuale < 30 || opzioni < 30)); then
    note "$1: no text measured (Manuale '$manuale', Opzioni '$opzioni'; see $work/panel-$1.png)"
    return
  fi
  local d=$((manuale - opzioni))
  ((d >= -1 && d <= 1)) || note "$1: 'Manuale' is $manuale pixels wide and 'Opzioni' $opzioni (see $work/panel-$1.png)"
  # Fourteen letters take twice the room of seven, give or take the bearings of the ends.
  d=$((trova - 2 * opzioni))
  ((d >= -3 && d <= 3)) || note "$1: 'Trova e uccidi' is $trova pixels wide, 'Opzioni' $opzioni"
}

# --- The list file ---------------------------------------------------------------------------------
read_only_mark() { wine cmd /c attrib "$(wine_path "$list")" 2>/dev/null | tr -d '\r' | cut -c1-12; }

# ====================================================================================================
e2e_start Quellix.exe window_probe.exe
forget_settings

# === The build leaves the manual and the lists beside the program ======================================
for f in ReadMe.txt Quellix.list; do
  if [[ ! -f $bin/$f ]]; then
    note "$bin/$f is missing"
  elif [[ $f == ReadMe.txt ]] && ! cmp -s "$bin/$f" "$root/resources/$f"; then
    note "$bin/$f differs from resources/$f"
  fi
done
quellix_folder "$work/programma"
cp "$bin/ReadMe.txt" "$prog/" || give_up setup "cannot copy the manual"
cp "$root/resources/Quellix.list" "$list" || give_up setup "cannot copy the list file"
check beside_the_program

quellix_up label_buttons_fixed_pitch
alt_key a "$panel_x11"
expect_fixed_pitch replacements
check label_buttons_fixed_pitch

# === The panel's "?" opens the manual in Notepad ========================================================
alt_key m "$panel_x11"  # no automatic passes while other windows come and go
click_control frmMain About
if wait_for 30 shown_with Notepad ReadMe.txt; then
  notepad=$(window_with Notepad ReadMe.txt)
  wine "$bin/window_probe.exe" close "$notepad" >/dev/null 2>&1
  wait_for 20 eval '! shown_with Notepad ReadMe.txt' || note "Notepad does not close"
else
  note "no Notepad window with ReadMe.txt in its title: $(probe_list | awk '$3 == 1' | cut -d' ' -f9- | paste -sd ',')"
fi
check help_opens_the_manual

# === A read-only list file is refused by OK and by the picker ================================================
before=$(cat "$list")
wine cmd /c attrib +r "$(wine_path "$list")" >/dev/null 2>&1
[[ $(read_only_mark) == *R* ]] || note "attrib +r did not mark the list file: '$(read_only_mark)'"

focus_panel
pointer_away
alt_key o "$panel_x11"
if wait_for 30 find_form ''; then
  click_control frmOptions Cmd 0  # OK
  if expect_message OK; then
    find_form '' || note "OK closed the options window"
  fi
  find_form '' && click_control frmOptions Cmd 2  # Annulla
  wait_for 30 form_gone '' || note "the options window does not close"
else
  note "Alt+O showed no options window"
fi
[[ $(cat "$list") == "$before" ]] || note "OK changed the read-only list file"
check read_only_refused_by_ok

# The picker dropped on the panel itself adds "quellix!", which must be written.
control_rect frmMain Cmd 1 && drag_picker "$ctl_cx" "$ctl_cy"
expect_message "the picker"
[[ $(cat "$list") == "$before" ]] || note "the picker changed the read-only list file"
[[ $(read_only_mark) == *R* ]] || note "the list file lost its read-only mark: '$(read_only_mark)'"
[[ -e $list.tmp ]] && note "the temporary file $list.tmp is left"
check read_only_refused_by_the_picker
wine cmd /c attrib -r "$(wine_path "$list")" >/dev/null 2>&1
stop_quellix

# === Without the core-face replacements the program picks a fixed-pitch face itself ======================
# The prefix's mark goes first, so that a run cut short here has the settings put back by
# the next test.
rm -f "$WINEPREFIX/.quellix-settings"
wine reg delete 'HKCU\Software\Wine\Fonts\Replacements' /f >/dev/null 2>&1
quellix_up label_buttons_fixed_pitch_without_replacements
alt_key a "$panel_x11"
expect_fixed_pitch fallback
check label_buttons_fixed_pitch_without_replacements
stop_quellix
_quellix_prefix_settings "$WINEPREFIX" || give_up settings "could not put the prefix's settings back"

# === scripts/run without a display ==================================================================================
# In this prefix, with the program and lists of the build folder; it starts a display of its own.
forget_settings
wineserver -w
run_out=$work/run.out
env -u DISPLAY QUELLIX_RUN_PREFIX="$WINEPREFIX" QUELLIX_LOG_DIR="$work" bash "$root/scripts/run" >"$run_out" 2>&1
rc=$?
run_xvfb=$(sed -nE 's/.*display is a private Xvfb \(pid ([0-9]+)\).*/\1/p' "$run_out")
((rc == 0)) || note "scripts/run ended with $rc: $(tail -n 5 "$run_out" | paste -sd '|')"
grep -q "Wine's tray window at the screen's top left" "$run_out" || note "scripts/run does not say where the icon is"
screenshot=$(sed -nE 's/^A screenshot of the screen: (.*\.png)$/\1/p' "$run_out")
if [[ -z $screenshot || ! -f $screenshot ]]; then
  note "scripts/run names no screenshot that exists ('$screenshot')"
else
  # The panel, centred on the 1280x1024 screen: its title strip and its orange frame.
  strip=$(convert "$screenshot" -format '%[pixel:p{640,451}]' info: 2>/dev/null)
  frame=$(convert "$screenshot" -format '%[pixel:p{570,512}]' info: 2>/dev/null)
  [[ $strip == *"255,255,128"* && $frame == *"255,128,0"* ]] ||
    note "the screenshot shows no panel (strip '$strip', frame '$frame'; $screenshot)"
fi
! grep -q "Built linux\|Built win64" "$run_out" || note "scripts/run built more than the win32 preset"
fresh_desktop
if [[ -n $run_xvfb && $(cat "/proc/$run_xvfb/comm" 2>/dev/null) == Xvfb ]]; then kill "$run_xvfb"; fi
check run_without_a_display

e2e_finish "screenshots and logs are"
