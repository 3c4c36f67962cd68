#!/usr/bin/env bash
# Takes the pictures of the README: the control panel, the options window and the about
# window of build/win32/bin/Quellix.exe, each cropped to the window, written to
# docs/images/panel.png, options.png and about.png.
#
# It builds nothing: build the win32 preset first (cmake --preset win32 && cmake --build
# --preset win32). Quellix runs with the example lists of resources/Quellix.list and its
# default settings, under Wine in a prefix of its own (build/wineprefix-docs) on a private
# Xvfb display, so neither your desktop nor the end-to-end tests' prefixes are touched.
set -euo pipefail
export LC_ALL=C.UTF-8

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=SCRIPTDIR/../scripts/lib/wine_env.sh
source "$root/scripts/lib/wine_env.sh"
# shellcheck source=SCRIPTDIR/../scripts/lib/e2e.sh
source "$root/scripts/lib/e2e.sh"

bin=$root/build/win32/bin
images=$root/docs/images
work=$root/build/e2e/quellix_windows/docs
prog=$work/programma

die() {
  echo "take_screenshots: $*" >&2
  exit 1
}

for exe in Quellix.exe window_probe.exe; do
  [[ -f $bin/$exe ]] || die "$bin/$exe is missing: build the win32 preset first"
done
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || die "$tool is not installed"
done

quellix_trap_cleanup
quellix_xvfb_start || die "no private X display"
# The pointer starts in the middle of the screen, over the panel's "Minimizza", which would
# then be drawn lit: out of the way before anything opens.
xdotool mousemove 1270 1015
quellix_prefix_init "$root/build/wineprefix-docs" || die "no Wine prefix"
rm -rf "$work"
mkdir -p "$prog" "$images"
cp "$bin/Quellix.exe" "$root/resources/Quellix.list" "$prog/"

# find_form (from e2e.sh) gives the window rectangle of a shown form: Quellix's forms draw
# their own frame, so the client area is the whole window.

# save_form TITLE NAME : once the form has been shown and its picture has settled, its
# crop of the screen as docs/images/NAME.png.
save_form() {
  wait_for 30 find_form "$1" || die "no window '$1' (Quellix's output: $work/quellix.log)"
  local geometry="${form_w}x$form_h+$form_x+$form_y" before="" after tries=20
  while ((tries-- > 0)); do
    sleep 0.5
    import -window root "$work/screen.png"
    after=$(convert "$work/screen.png" -crop "$geometry" +repage -format '%#' info:)
    [[ $after == "$before" ]] && break
    before=$after
  done
  convert "$work/screen.png" -crop "$geometry" +repage -strip \
    -define png:exclude-chunks=date,time "$images/$2.png"
  echo "docs/images/$2.png: $geometry"
}

forget_settings || true
(cd "$prog" && exec wine "$prog/Quellix.exe") </dev/null >"$work/quellix.log" 2>&1 &

save_form 'Quellix!' panel
panel=$(xdotool search --onlyvisible --name '^Quellix!$' | head -n 1)
[[ -n $panel ]] || die "the panel has no visible X window"

alt_key o "$panel"
save_form '' options
# Annulla, at its place in the window (twips 2760,3825 1140x240).
xdotool mousemove $((form_x + 222)) $((form_y + 263)) click 1
wait_for 30 form_gone '' || die "the options window did not close"

alt_key b "$panel"
save_form 'Informazioni su Quellix!' about
