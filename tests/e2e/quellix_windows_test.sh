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
set -uo pipefail
# Wine's ANSI code page is then 1252, as the list file's bytes are.
export LC_ALL=C.UTF-8

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=SCRIPTDIR/../../scripts/lib/wine_env.sh
source "$root/scripts/lib/wine_env.sh"
# shellcheck source=SCRIPTDIR/../../scripts/lib/e2e.sh
QUELLIX_SUITE=quellix_windows
source "$root/scripts/lib/e2e.sh"

bin=$root/build/win32/bin
work=$root/build/e2e/quellix_windows/test
prog="$work/cartella programma"
list=$prog/Quellix.list


# expect_list EQUAL... -- WORD... -- PATTERN... -- NEVER... : the list file holds exactly
# that, at once or within a few seconds.
expect_list() {
  write_list "$work/expected.list" "$@"
  wait_for 10 cmp -s "$work/expected.list" "$list" ||
    note "the list file holds '$(tr '\r\n' ' |' <"$list")', expected '$(tr '\r\n' ' |' <"$work/expected.list")'"
}

# --- Windows ----------------------------------------------------------------------------------
visible_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
# shellcheck disable=SC2317  # called through wait_for
x_window_shown() { [[ -n $(visible_window "$1") ]]; }
# shellcheck disable=SC2317  # called through wait_for
x_window_gone() { [[ -z $(visible_window "$1") ]]; }

# --- Input ------------------------------------------------------------------------------------
# click_at X Y : a left click at a point of the form found last (form_x, form_y).
click_at() {
  xdotool mousemove $((form_x + $1)) $((form_y + $2))
  sleep 0.2
  xdotool click 1
  sleep 0.2
}
# Out of every window, so that nothing is drawn as under the mouse.
pointer_away() {
  xdotool mousemove 1200 1000
  sleep 0.3
}
# panel_alt_key LETTER : Alt+LETTER to the panel, which has the keyboard first.
panel_alt_key() { alt_key "$1" "$panel_x11"; }
# drag_picker X Y : the waste-bin held down and carried in steps to the screen point X Y.
drag_picker() {
  local sx=$((panel_x + 129)) sy=$((panel_y + 139)) i
  xdotool mousemove "$sx" "$sy"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.3
  for i in 1 2 3 4 5; do
    xdotool mousemove $((sx + ($1 - sx) * i / 5)) $((sy + ($2 - sy) * i / 5))
    sleep 0.3
  done
  xdotool mouseup 1
  sleep 0.3
}
# answer_input_box TEXT|--cancel : types TEXT and Return in the input box "Aggiungi", or
# presses Escape; then waits for it to go.
answer_input_box() {
  wait_for 20 x_window_shown '^Aggiungi$' || {
    note "no input box 'Aggiungi'"
    return 1
  }
  local box
  box=$(visible_window '^Aggiungi$')
  xdotool windowfocus --sync "$box"
  sleep 0.3
  if [[ $1 == --cancel ]]; then
    xdotool key Escape
  else
    xdotool type --delay 60 "$1"
    sleep 0.2
    xdotool key Return
  fi
  wait_for 30 x_window_gone '^Aggiungi$' || note "the input box stays open"
}

# --- Screen -----------------------------------------------------------------------------------
# screen_misses FILE "X Y R,G,B WHAT" ... : the entries whose form point (relative to
# form_x, form_y) does not have that colour in a new screenshot FILE, one a line.
screen_misses() {
  local file=$1 entry format="" parts
  shift
  local entries=("$@")
  import -window root "$file" || {
    echo "no screenshot"
    return
  }
  for entry in "${entries[@]}"; do
    read -r -a parts <<<"$entry"
    format+="%[pixel:p{$((form_x + parts[0])),$((form_y + parts[1]))}]\n"
  done
  local i=0 got
  while IFS= read -r got; do
    read -r -a parts <<<"${entries[i]}"
    [[ $got == "${parts[2]}" ]] || echo "${parts[*]:3} at ${parts[0]},${parts[1]} is $got, not ${parts[2]}"
    i=$((i + 1))
  done < <(convert "$file" -format "$format" info: | sed -E 's/^srgba?\(([0-9]+,[0-9]+,[0-9]+).*/\1/')
  ((i == ${#entries[@]})) || echo "read $i pixels of ${#entries[@]}"
}
# expect_screen NAME "X Y R,G,B WHAT" ... : solid fills at known points of the form found
# last. The screen is read again for a few seconds, as the first paint may come late.
expect_screen() {
  local name=$1 misses tries=10
  shift
  while :; do
    misses=$(screen_misses "$work/$name.png" "$@")
    [[ -z $misses ]] && return 0
    ((--tries > 0)) || break
    sleep 0.5
  done
  local line
  while IFS= read -r line; do note "$line"; done <<<"$misses"
  note "(screenshot $work/$name.png)"
}

# --- Start ------------------------------------------------------------------------------------
e2e_start Quellix.exe test_windows.exe window_probe.exe
mkdir -p "$prog" || give_up setup "cannot make $prog"
cp "$bin/Quellix.exe" "$prog/" || give_up setup "cannot copy Quellix.exe"

# Mixed case in every list, and a Windows-1252 letter: the options window writes the first
# three lists in lower case and NeverList as it is.
pubblicita=$'Pubblicit\xe0 Gratuita'
write_list "$list" "Offerta LAMPO" "hai vinto" -- "$pubblicita" -- "Banner #*" -- "Blocco Note" "Finestra Amica"
wine reg delete 'HKCU\Software\Quellix' /f >/dev/null 2>&1
(cd "$prog" && exec wine "$prog/Quellix.exe") </dev/null >"$work/quellix.log" 2>&1 &
wait_for 60 find_form 'Quellix!' || give_up setup "no panel 'Quellix!' (see $work/quellix.log)"
panel_x=$form_x panel_y=$form_y
wait_for 20 x_window_shown '^Quellix!$' || give_up setup "the panel has no visible X window"
panel_x11=$(visible_window '^Quellix!$')
sleep 1  # the first paint

# === The target picker ===========================================================================
# A window that NeverList protects (index 2, at 100,100), and the one to close (index 3, at
# 130,130, above the first).
report=$work/picker.report
wine "$bin/test_windows.exe" "$(wine_path "$report")" "close:Finestra Amica" \
  "close:Foo - Microsoft Internet Explorer" </dev/null >"$work/windows.log" 2>&1 &
wait_for 30 grep -qs '^ready' "$report" || give_up picker "test_windows.exe never reported ready"
sleep 1
report_has() { tr -d '\r' <"$report" | grep -qxF -- "$1"; }
requests_to() { tr -d '\r' <"$report" | grep -cxF -- "close-request $1"; }

# Dropped where nothing may be taken, the picker adds nothing and closes nothing.
refused=(
  "900 200 the desktop"
  "115 180 a window whose title is a NeverList entry"
)
for entry in "${refused[@]}"; do
  read -r x y what <<<"$entry"
  drag_picker "$x" "$y"
  sleep 1.5
  expect_list "Offerta LAMPO" "hai vinto" -- "$pubblicita" -- "Banner #*" -- "Blocco Note" "Finestra Amica"
  asked=$(tr -d '\r' <"$report" | grep '^close-request' | paste -sd ',')
  [[ -z $asked ]] || note "dropped on $what: $asked"
done
find_form 'Quellix!' || note "the panel is gone"
check picker_refuses_desktop_and_protected_window

drag_picker 280 200
wait_for 30 report_has "destroyed Foo - Microsoft Internet Explorer" ||
  note "the window was not destroyed: $(tr -d '\r' <"$report" | paste -sd ',')"
report_has "close-request Foo - Microsoft Internet Explorer" || note "the window was not asked to close"
expect_list "Offerta LAMPO" "hai vinto" "foo" -- "$pubblicita" -- "Banner #*" -- "Blocco Note" "Finestra Amica"
(($(requests_to "Finestra Amica") == 0)) || note "the protected window was asked to close"
check picker_adds_title_and_closes_window

# === The options window ==========================================================================
pointer_away
panel_alt_key o
if ! wait_for 30 find_form ''; then
  note "Alt+O showed no options window"
  check options_open
else
  ((form_w == 264 && form_h == 274)) || note "client ${form_w}x$form_h, expected 264x274"
  # Tab fills on a row clear of their captions; the wipe line under the selected tab at y 37.
  expect_screen options-tab0 \
    "30 35 255,255,128 tab 0 (selected)" "90 35 255,192,128 tab 1" "145 35 255,192,128 tab 2" \
    "197 35 255,192,128 tab 3" "56 30 255,0,0 tab border" \
    "200 100 255,255,128 panel fill" "250 200 255,255,128 panel fill" "3 100 255,128,0 panel border" \
    "30 37 255,255,128 wipe line under tab 0" "145 37 255,128,0 panel border under tab 2" \
    "100 100 255,192,128 list box" "150 200 255,192,128 list box"
  check options_open

  # The pointer over an unselected tab's caption lights that tab.
  xdotool mousemove $((form_x + 200)) $((form_y + 30))
  expect_screen options-hover "197 35 255,192,192 tab 3 under the mouse" "145 35 255,192,128 tab 2" \
    "30 35 255,255,128 tab 0 (selected)"
  check options_tab_hover

  click_at 135 30  # tab 2's caption
  expect_screen options-tab2 \
    "145 35 255,255,128 tab 2 (selected)" "30 35 255,192,128 tab 0" "90 35 255,192,128 tab 1" \
    "197 35 255,192,128 tab 3 (the mouse left it)" \
    "145 37 255,255,128 wipe line under tab 2" "30 37 255,128,0 panel border under tab 0" \
    "100 100 255,192,128 list box" "200 100 255,255,128 panel fill"
  check options_select_tab

  # Back to tab 0: "Aggiungi" adds the text as typed; a cancelled input box adds nothing.
  click_at 20 30
  expect_screen options-tab0-again "30 35 255,255,128 tab 0 (selected)" "145 35 255,192,128 tab 2"
  click_at 190 70
  answer_input_box "nuova voce"
  click_at 190 70
  answer_input_box --cancel
  click_at 138 263  # OK
  wait_for 30 form_gone '' || note "the options window stays after OK"
  find_form 'Quellix!' || note "the panel is gone"
  expect_list "offerta lampo" "hai vinto" "foo" "nuova voce" -- $'pubblicit\xe0 gratuita' -- "banner #*" -- \
    "Blocco Note" "Finestra Amica"
  check options_add_entry_and_ok

  # Annulla leaves the list file as it was, even after an entry was added.
  cp "$list" "$work/before-annulla.list"
  pointer_away
  panel_alt_key o
  if wait_for 30 find_form ''; then
    click_at 190 70
    answer_input_box "da scartare"
    click_at 222 263  # Annulla
    wait_for 30 form_gone '' || note "the options window stays after Annulla"
    cmp -s "$work/before-annulla.list" "$list" || note "the list file changed: $(tr '\r\n' ' |' <"$list")"
  else
    note "Alt+O showed no options window the second time"
  fi
  check options_cancel
fi

# === The about window ============================================================================
pointer_away
panel_alt_key b
if ! wait_for 30 find_form 'Informazioni su Quellix!'; then
  note "Alt+B showed no about window"
  check about
else
  ((form_w == 188 && form_h == 208)) || note "client ${form_w}x$form_h, expected 188x208"
  ((form_x == panel_x + (140 - 188) / 2 && form_y == panel_y + (150 - 208) / 2)) ||
    note "at $form_x,$form_y: not centred on the panel at $panel_x,$panel_y"
  expect_screen about \
    "0 0 255,0,0 frame" "187 0 255,0,0 frame" "0 207 255,0,0 frame" "187 207 255,0,0 frame" \
    "0 100 255,0,0 frame" "187 100 255,0,0 frame" "93 207 255,0,0 frame" \
    "1 100 255,255,192 body" "180 150 255,255,192 body" "20 170 255,255,192 body" \
    "125 4 255,255,128 title strip" "125 12 255,255,128 title strip" "5 8 255,255,128 title strip"
  check about

  click_at 94 189  # Chiudi
  wait_for 30 form_gone 'Informazioni su Quellix!' || note "the about window stays after Chiudi"
  find_form 'Quellix!' || note "the panel is gone"
  check about_closes
fi

if ((failures == 0)); then
  rm -rf "$work"
  exit 0
fi
echo "(screenshots and logs are in $work)"
exit 1
