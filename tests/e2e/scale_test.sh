#!/usr/bin/env bash
# Quellix.exe at 150 % and 200 % under Wine, and a change of scale while its windows are
# open. Each scale has a Wine prefix of its own, its dpi set (HKCU\Control Panel\Desktop,
# LogPixels) before the program starts. The controls' places are asked of the program by
# name and must be the layout's twips at the window's scale; the title strip's pictures must
# be the ones drawn for that scale, and the list box's and the field's own windows must stand
# where their controls are. Then the system's word that the windows are now at another scale
# (WM_DPICHANGED, sent by window_probe.exe with the suggested rectangle) reaches the panel
# and the options window, and everything is where the new scale puts it.
#
# The screenshots stay in build/e2e/scale-shots/, passed or not.
#
#   tests/e2e/scale_test.sh [SCENE...]   (dpi144, dpi192)
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
QUELLIX_SUITE=scale
# shellcheck source=SCRIPTDIR/../../scripts/lib/e2e.sh
source "$root/scripts/lib/e2e.sh"

shots=$root/build/e2e/scale-shots

# The places of the layout tables (ui/*.cpp) in twips, relative to the form: FORM CONTROL
# INDEX LEFT TOP WIDTH HEIGHT (INDEX - for a control of no group). A control inside a page
# is at the page's corner (90, 930) plus its own.
layout=(
  "frmMain Cmd 0 135 360 1845 240"
  "frmMain Cmd 6 135 1635 1845 240"
  "frmMain About - 1530 45 165 165"
  "frmMain MinWin - 1710 45 165 165"
  "frmMain Chiudi - 1890 45 165 165"
  "frmMain OnTop - 60 1785 240 240"
  "frmMain sel - 1815 1965 240 240"
  "frmOptions Chiudi - 3780 45 165 165"
  "frmOptions list 0 165 1200 2250 2175"
  "frmOptions frec - 2235 3765 735 240"
  "frmOptions Cmd 0 1500 4095 1140 240"
)
# The forms' client sizes in twips.
declare -A client_twips=([frmMain]="2100 2250" [frmOptions]="3960 4380")
declare -A form_title=([frmMain]="Quellix!" [frmOptions]="")

# The colours of the button pictures.
orange=255,128,0 shade=16,40,108 blue=42,91,200 white=255,255,255
# expect_pictures FORM DPI WHAT SHOT : the close button of the form's title strip is the drawing
# for the scale: its lit corner, its shaded far corner and the middle of its cross, at the
# corners of its 11 pixels at 100 %, of the 16 of the drawing for 150 %, of the 22 of the
# 11 doubled at 200 %. The on-top picture of the panel is its 24-pixel drawing at 150 % and its
# 16-pixel one doubled at 200 %.
expect_pictures() {
  local form=$1 dpi=$2 what=$3 file=$4 size
  case $dpi in
    144) size=16 ;;
    192) size=22 ;;
    *) size=11 ;;
  esac
  control_rect "$form" Chiudi || {
    note "$what: no close button"
    return 1
  }
  local bevel=$((size / 11)) middle=$(((size - 1) / 2))
  expect_shot "$file" "$ctl_x" "$ctl_y" \
    "0 0 $orange $what: the close button's lit corner" \
    "$((bevel - 1)) $((size - 2 * bevel)) $orange $what: the close button's lit edge, inside its bevel" \
    "$((size - 1)) $((size - 1)) $shade $what: the close button's shaded corner" \
    "$((size - 1)) 0 $shade $what: the close button's top right corner" \
    "$middle $middle $white $what: the middle of the close button's cross" \
    "$((size / 2)) 1 $([[ $bevel == 2 ]] && echo $orange || echo $blue) $what: the close button's top, below its edge"
  [[ $form == frmMain ]] || return 0
  control_rect frmMain OnTop || return 0
  # The front window's top left corner: 5,5 in the 16-pixel drawing, 8,8 in the 24-pixel one.
  case $dpi in
    144) expect_shot "$file" "$ctl_x" "$ctl_y" "8 8 0,0,0 $what: the on-top picture's front window" \
      "9 9 255,216,0 $what: the on-top picture's front title" ;;
    192) expect_shot "$file" "$ctl_x" "$ctl_y" "10 10 0,0,0 $what: the on-top picture's front window, doubled" \
      "11 11 0,0,0 $what: the on-top picture's front window, doubled" \
      "12 12 255,216,0 $what: the on-top picture's front title, doubled" ;;
  esac
}

# expect_edge SHOT X Y DX DY COLOUR WHAT : the screen point X Y is a window's border (not COLOUR)
# and the point DX DY from it, outside the window, is COLOUR.
expect_edge() {
  local on outside
  on=$(pixel "$1" "$2" "$3") outside=$(pixel "$1" $(($2 + $4)) $(($3 + $5)))
  [[ $on != "$6" && $outside == "$6" ]] || note "$7: the border at $2,$3 is $on, outside it $outside (expected $6 there)"
}

# expect_own_windows WHAT SHOT : the list box's and the field's own windows stand where their
# controls are: their borders on the controls' edges, what lies around them just outside.
page=255,255,128 body=255,255,192
expect_own_windows() {
  local what=$1 file=$2
  if control_rect frmOptions list 0; then
    expect_edge "$file" "$ctl_x" $((ctl_y + 10)) -1 0 "$page" "$what: the list box's left edge"
    expect_edge "$file" $((ctl_x + ctl_w - 1)) $((ctl_y + 10)) 1 0 "$page" "$what: the list box's right edge"
    expect_edge "$file" $((ctl_x + 10)) $((ctl_y + ctl_h - 1)) 0 1 "$page" "$what: the list box's bottom edge"
  else
    note "$what: no list box"
  fi
  if control_rect frmOptions frec; then
    expect_edge "$file" "$ctl_x" $((ctl_y + ctl_h / 2)) -1 0 "$body" "$what: the field's left edge"
    expect_edge "$file" $((ctl_x + ctl_w - 1)) $((ctl_y + ctl_h / 2)) 1 0 "$body" "$what: the field's right edge"
  else
    note "$what: no field"
  fi
}

# tell_dpi FORM DPI : the system's word to the form's window that it is now at DPI, with the
# rectangle that scales its window about its corner.
tell_dpi() {
  local form=$1 dpi=$2 now=$3
  find_form "${form_title[$form]}" || {
    note "no window of $form to tell"
    return 1
  }
  wine "$bin/window_probe.exe" dpi-changed "$form_hwnd" "$dpi" "$form_x" "$form_y" \
    $((form_x + form_w * dpi / now)) $((form_y + form_h * dpi / now)) >/dev/null 2>&1 ||
    note "$form did not take WM_DPICHANGED"
}
# shellcheck disable=SC2317  # called through wait_for
form_size_is() { find_form "${form_title[$1]}" && ((form_w == $2)); }

# one_scale DPI THEN : Quellix.exe in a prefix at DPI: the panel and the options window laid
# out at that scale, then both told that they are at THEN.
one_scale() {
  local dpi=$1 then=$2 name=dpi$1
  fresh_desktop
  quellix_prefix_init "$root/build/wineprefix-scale-$dpi" || give_up "$name" "no Wine prefix at $dpi dpi"
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 ||
    give_up "$name" "cannot set LogPixels"
  quellix_folder "$work/$name"
  start_quellix
  wait_for 30 read_panel || give_up "$name" "no panel: $(panel_state)"
  wait_for 10 panel_visible_is 1 || give_up "$name" "the panel is not shown"
  pointer_away
  sleep 1
  expect_layout frmMain "$dpi" "panel at $dpi dpi"
  shot "$shots/panel-$dpi.png"
  expect_pictures frmMain "$dpi" "panel at $dpi dpi" "$shots/panel-$dpi.png"
  check "${name}_panel"

  click_control frmMain Cmd 3 # "Opzioni"
  wait_for 20 find_form "" || give_up "$name" "the options window did not open"
  pointer_away
  sleep 1
  expect_layout frmOptions "$dpi" "options at $dpi dpi"
  shot "$shots/options-$dpi.png"
  expect_pictures frmOptions "$dpi" "options at $dpi dpi" "$shots/options-$dpi.png"
  expect_own_windows "options at $dpi dpi" "$shots/options-$dpi.png"
  check "${name}_options"

  # Both windows moved to a monitor at another scale.
  tell_dpi frmOptions "$then" "$dpi"
  tell_dpi frmMain "$then" "$dpi"
  wait_for 10 form_size_is frmMain "$(px 2100 "$then")" || note "the panel kept its size"
  pointer_away
  sleep 1
  expect_layout frmMain "$then" "panel after the change to $then dpi"
  expect_layout frmOptions "$then" "options after the change to $then dpi"
  shot "$shots/changed-$dpi-to-$then.png"
  expect_pictures frmMain "$then" "panel after the change to $then dpi" "$shots/changed-$dpi-to-$then.png"
  expect_pictures frmOptions "$then" "options after the change to $then dpi" "$shots/changed-$dpi-to-$then.png"
  expect_own_windows "options after the change to $then dpi" "$shots/changed-$dpi-to-$then.png"
  check "${name}_changed_to_$then"

  close_panel || note "Quellix.exe did not end"
  check "${name}_ends"
  quellix_wine_stop
}

scene_dpi144() { one_scale 144 192; }
scene_dpi192() { one_scale 192 144; }

e2e_start Quellix.exe window_probe.exe
mkdir -p "$shots" || give_up setup "cannot make $shots"
scenes=("$@")
((${#scenes[@]})) || scenes=(dpi144 dpi192)
for scene in "${scenes[@]}"; do run_scene "scene_$scene"; done
e2e_finish "logs are"
