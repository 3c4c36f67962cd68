# shellcheck shell=bash
# What the end-to-end tests share: their result lines, the list file they write and the
# keys they press. Sourced after wine_env.sh; QUELLIX_SUITE names the test in its lines.

QUELLIX_SUITE=${QUELLIX_SUITE:-e2e}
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

# shellcheck disable=SC2154  # bin and work are the test's own
# e2e_start EXE... : the programs in $bin are built, the test has a private display and the shared
# prefix, both ended at exit, and its folder $work is empty.
e2e_start() {
  local exe
  for exe in "$@"; do
    [[ -f $bin/$exe ]] || give_up setup "$bin/$exe is missing (build the win32 preset)"
  done
  quellix_trap_cleanup
  quellix_xvfb_start || give_up setup "no private X display"
  quellix_prefix_init "$QUELLIX_ROOT/build/wineprefix" || give_up setup "no Wine prefix"
  rm -rf "$work"
}

# --- The windows on the screen, as window_probe.exe lists them ----------------------------------
# shellcheck disable=SC2154  # bin is the test's own
probe_list() { wine "$bin/window_probe.exe" list 2>/dev/null | tr -d '\r'; }
# find_form TITLE : whether a shown Quellix form has exactly that title (the options window
# has none); its window rectangle's corner and client size go to form_x form_y form_w form_h.
find_form() {
  local found
  found=$(probe_list | awk -v t="$1" '{
    bar = index($0, "|"); split(substr($0, 1, bar - 1), f, " ")
    if (f[3] == 1 && f[9] == "QuellixForm" && substr($0, bar + 1) == t) { print f[5], f[6], f[7], f[8]; exit }
  }')
  [[ -n $found ]] || return 1
  read -r form_x form_y form_w form_h <<<"$found"
}
# shellcheck disable=SC2317  # called through wait_for
form_gone() { ! probe_list | awk -v t="$1" '{ bar = index($0, "|"); split(substr($0, 1, bar - 1), f, " ")
  if (f[3] == 1 && f[9] == "QuellixForm" && substr($0, bar + 1) == t) found = 1 } END { exit !found }'; }

# --- Quellix.exe run from a folder of its own: its panel, its keys, its message boxes -----------
# (the hostile desktop, bad settings and damaged files tests)
# wait_seconds SECONDS COMMAND [ARG...] : as wait_for, but SECONDS of the clock however
# long COMMAND takes (a Wine probe takes half a second or more a call).
wait_seconds() {
  local end=$((SECONDS + $1))
  shift
  while ((SECONDS < end)); do
    "$@" && return 0
    sleep 0.2
  done
  "$@"
}
# shellcheck disable=SC2154  # bin and work are the test's own
# quellix_launch DIR : starts DIR/Quellix.exe in the background, in DIR; its pid in
# quellix_pid, its output appended to $work/quellix.log.
quellix_launch() {
  (cd "$1" && exec wine "$1/Quellix.exe") </dev/null >>"$work/quellix.log" 2>&1 &
  quellix_pid=$!
}
quellix_running() { kill -0 "$quellix_pid" 2>/dev/null; }
# shellcheck disable=SC2317  # called through wait_for
quellix_ended() { ! quellix_running; }
# shellcheck disable=SC2034  # the tests read them
# panel_find : panel_hwnd, panel_visible, panel_topmost, panel_x, panel_y of the one panel
# (window_probe's flags); fails unless there is exactly one.
panel_find() {
  local lines
  lines=$(probe_list | grep -a ' QuellixForm|Quellix!$')
  panel_hwnd='' panel_visible='' panel_topmost='' panel_x=0 panel_y=0
  [[ -n $lines && $(grep -c . <<<"$lines") == 1 ]] || return 1
  read -r panel_hwnd _ panel_visible panel_topmost panel_x panel_y _ <<<"$lines"
}
# panel_close : the close request of another program to the panel (its way out, which saves
# the settings); fails when the program does not end within 30 s.
panel_close() {
  panel_find && wine "$bin/window_probe.exe" close "$panel_hwnd" >/dev/null 2>&1
  wait_for 30 quellix_ended
}
# panel_alt_key LETTER : a click on the panel's body (without a window manager a window
# takes keys only after a click), then Alt+LETTER.
panel_alt_key() {
  panel_find || return 1
  local id
  id=$(xdotool search --onlyvisible --name '^Quellix!$' 2>/dev/null | head -n 1)
  [[ -n $id ]] && timeout 10 xdotool windowfocus --sync "$id" 2>/dev/null
  xdotool mousemove $((panel_x + 70)) $((panel_y + 20))
  sleep 0.15
  xdotool click 1
  sleep 0.3
  alt_key "$1"
}
# shellcheck disable=SC2034  # the tests read them
# message_box_texts : the texts of the shown "Quellix" message box, joined by " | "; fails
# when none is shown. Its window in message_box_hwnd.
message_box_texts() {
  local lines
  lines=$(wine "$bin/window_probe.exe" texts Quellix 2>/dev/null | tr -d '\r')
  [[ -n $lines ]] || return 1
  message_box_hwnd=${lines%% *}
  message_box_text=$(cut -d' ' -f2- <<<"$lines" | paste -sd '|' | sed 's/|/ | /g')
}
# message_box_dismiss : closes the shown message box and waits for it to go.
message_box_dismiss() {
  message_box_texts || return 0
  wine "$bin/window_probe.exe" close "$message_box_hwnd" >/dev/null 2>&1
  # shellcheck disable=SC2317  # called through wait_for
  message_box_gone() { ! message_box_texts; }
  wait_seconds 20 message_box_gone
}
# picker_drop X Y : the panel's waste-bin held down and carried in steps to the screen point
# X Y, then let go there (a drop over Wine's self-drawn caption finds the desktop: aim at a
# client area).
picker_drop() {
  panel_find || return 1
  local sx=$((panel_x + 129)) sy=$((panel_y + 139)) i
  xdotool mousemove "$sx" "$sy" && sleep 0.3 && xdotool mousedown 1 && sleep 0.3
  for i in 1 2 3 4 5; do
    xdotool mousemove $((sx + ($1 - sx) * i / 5)) $((sy + ($2 - sy) * i / 5)) && sleep 0.3
  done
  xdotool mouseup 1
  sleep 0.3
}
