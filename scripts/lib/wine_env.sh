# shellcheck shell=bash
# A private Wine and X display for the end-to-end tests and scripts/run: the prefix lives
# in the build tree, the X server is our own Xvfb, and nothing touches ~/.wine or the
# user's display. Sourced; it defines functions and exports Wine's quiet settings.

QUELLIX_ROOT=${QUELLIX_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}

export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko prompts, and no menu entries or file associations in the user's desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=${WINEARCH:-win64}

QUELLIX_XVFB_PID=${QUELLIX_XVFB_PID:-}
QUELLIX_WINEPREFIX=${QUELLIX_WINEPREFIX:-}

# wait_for SECONDS COMMAND [ARG...] : runs COMMAND every 0.1 s until it succeeds; fails
# when SECONDS (whole seconds) have passed first. The limit is a deadline on the clock, not
# a number of tries, so that a slow COMMAND fails in the same time as a quick one.
wait_for() {
  local deadline=$(($(_e2e_now_ms) + $1 * 1000))
  shift
  while (($(_e2e_now_ms) < deadline)); do
    "$@" && return 0
    sleep 0.1
  done
  "$@"
}
# Milliseconds on bash's own clock, without a process.
_e2e_now_ms() {
  local t=${EPOCHREALTIME/[.,]/}
  printf '%s' "${t:0:${#t}-3}"
}

# wine_path UNIXPATH : the path as a Windows program must be given it.
wine_path() {
  local p
  p=$(winepath -w "$1" 2>/dev/null) || return 1
  p=${p%$'\r'}
  [[ -n $p ]] || return 1
  printf '%s\n' "$p"
}

_quellix_display_ready() { [[ -s $1 && $(tail -c 1 "$1" | od -An -c) == *'\n'* ]]; }

# quellix_xvfb_start : starts a private Xvfb on a free display number and exports DISPLAY.
# The pid is in QUELLIX_XVFB_PID (and in the file QUELLIX_XVFB_PIDFILE names, when set).
quellix_xvfb_start() {
  local fdfile
  fdfile=$(mktemp "${TMPDIR:-/tmp}/quellix-xvfb.XXXXXX") || return 1
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" </dev/null >"$fdfile.log" 2>&1 &
  QUELLIX_XVFB_PID=$!
  [[ -n ${QUELLIX_XVFB_PIDFILE:-} ]] && printf '%s\n' "$QUELLIX_XVFB_PID" >>"$QUELLIX_XVFB_PIDFILE"
  if ! wait_for 20 _quellix_display_ready "$fdfile" || ! kill -0 "$QUELLIX_XVFB_PID" 2>/dev/null; then
    echo "Xvfb did not start:" >&2
    cat "$fdfile.log" >&2
    rm -f "$fdfile" "$fdfile.log"
    return 1
  fi
  local number
  number=$(head -n 1 "$fdfile")
  export DISPLAY=":$number"
  unset WAYLAND_DISPLAY
  rm -f "$fdfile" "$fdfile.log"
}

_quellix_wine32_installed() {
  [[ -x /usr/lib/wine/wine ]] ||
    [[ $(dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null) == "install ok installed" ]]
}

# What the prefix was made with; a prefix made by another Wine, or before the 32-bit side
# was installed, is made anew.
_quellix_prefix_stamp() {
  local win32=no
  _quellix_wine32_installed && win32=yes
  printf '%s win32=%s arch=%s\n' "$(wine --version 2>/dev/null)" "$win32" "$WINEARCH"
}

# What the project's prefixes hold as Windows does: ".txt" files open in Notepad, and the
# Windows core faces, which Wine does not ship, are drawn by their installed metric twins
# (the package fonts-liberation). A prefix marked with another version gets them again.
QUELLIX_PREFIX_SETTINGS_VERSION=1
_quellix_prefix_settings_reg() {
  printf '%s\r\n' 'REGEDIT4' '' \
    '[HKEY_LOCAL_MACHINE\Software\Classes\.txt]' '@="txtfile"' '"Content Type"="text/plain"' '' \
    '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
    '"Courier New"="Liberation Mono"' '"Times New Roman"="Liberation Serif"' '"Arial"="Liberation Sans"' ''
}

# _quellix_prefix_settings PREFIX : puts the settings into the prefix and marks it.
_quellix_prefix_settings() {
  local prefix=$1 reg=$1/quellix-settings.reg log=$1.log
  _quellix_prefix_settings_reg >"$reg" || return 1
  (
    local reg_w view
    reg_w=$(WINEPREFIX=$prefix wine_path "$reg") || exit 1
    # Both views of the registry, for the 64-bit and the 32-bit programs.
    for view in 64 32; do
      WINEPREFIX=$prefix timeout 120 wine reg import "$reg_w" "/reg:$view" </dev/null >>"$log" 2>&1 || exit 1
    done
    # Saved to the disk when the wineserver ends; a program still running there keeps it.
    WINEPREFIX=$prefix timeout 20 wineserver -w || true
  ) || {
    echo "could not put the settings into the Wine prefix $prefix (log: $log)" >&2
    return 1
  }
  printf '%s\n' "$QUELLIX_PREFIX_SETTINGS_VERSION" >"$prefix/.quellix-settings"
}

_quellix_prefix_make() {
  local prefix=$1 log=$1.log
  local QUELLIX_XVFB_PID='' QUELLIX_WINEPREFIX=$1  # only what this makes is ended here
  rm -rf "$prefix"
  (
    # A display of its own, ended with this subshell, so that wineboot's windows never
    # show on the user's.
    trap quellix_cleanup EXIT
    quellix_xvfb_start || exit 1
    WINEPREFIX=$prefix timeout 300 wineboot -i </dev/null >"$log" 2>&1 || exit 1
    WINEPREFIX=$prefix timeout 120 wineserver -w || exit 1
    exit 0
  ) || {
    echo "wineboot -i failed for $prefix (log: $log)" >&2
    return 1
  }
  if _quellix_wine32_installed && [[ ! -f $prefix/drive_c/windows/syswow64/kernel32.dll ]]; then
    echo "the new prefix $prefix has no 32-bit side (log: $log)" >&2
    return 1
  fi
  _quellix_prefix_settings "$prefix" || return 1
  _quellix_prefix_stamp >"$prefix/.quellix-prefix"
}

# quellix_prefix_init [DIR] : exports WINEPREFIX as DIR (default build/wineprefix), making
# the prefix the first time. A lock keeps parallel callers from making it twice.
quellix_prefix_init() {
  local prefix=${1:-$QUELLIX_ROOT/build/wineprefix}
  mkdir -p "$(dirname "$prefix")" || return 1
  prefix=$(cd "$(dirname "$prefix")" && pwd)/$(basename "$prefix")
  export WINEPREFIX=$prefix
  QUELLIX_WINEPREFIX=$prefix
  (
    if ! flock -w 600 9; then
      echo "timed out waiting for the lock on $prefix" >&2
      exit 1
    fi
    if [[ -f $prefix/.quellix-prefix && $(<"$prefix/.quellix-prefix") == "$(_quellix_prefix_stamp)" ]]; then
      [[ -f $prefix/.quellix-settings && $(<"$prefix/.quellix-settings") == "$QUELLIX_PREFIX_SETTINGS_VERSION" ]] &&
        exit 0
      # A prefix made before these settings existed, or with older ones.
      _quellix_prefix_settings "$prefix" 9>&-
      exit
    fi
    echo "Making the Wine prefix $prefix (about 30 s)" >&2
    # The lock's descriptor stays here: a wineserver or Xvfb that kept it would hold the
    # lock for as long as it runs.
    _quellix_prefix_make "$prefix" 9>&-
  ) 9>"$prefix.lock"
}

# quellix_wine_stop : ends every Windows program of our prefix and its wineserver.
# Safe under set -e, as are the other clean-up functions.
quellix_wine_stop() {
  [[ -n $QUELLIX_WINEPREFIX ]] || return 0
  WINEPREFIX=$QUELLIX_WINEPREFIX wineserver -k >/dev/null 2>&1 || true
  WINEPREFIX=$QUELLIX_WINEPREFIX timeout 20 wineserver -w >/dev/null 2>&1 || true
}

# quellix_cleanup : the EXIT trap of a test: our wineserver, then our Xvfb.
quellix_cleanup() {
  quellix_wine_stop
  if [[ -n $QUELLIX_XVFB_PID ]]; then
    kill "$QUELLIX_XVFB_PID" 2>/dev/null || true
    wait "$QUELLIX_XVFB_PID" 2>/dev/null || true
    QUELLIX_XVFB_PID=
  fi
}

# quellix_trap_cleanup : cleans up at exit, also when interrupted or terminated.
quellix_trap_cleanup() {
  trap quellix_cleanup EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
}
