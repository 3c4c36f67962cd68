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
