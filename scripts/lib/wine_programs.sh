# shellcheck shell=bash
# What the measuring scripts under Wine share besides wine_env.sh and e2e.sh: the CPU time of
# the processes of a prefix, and the settings for idle_under_wine.sh, which does without
# e2e.sh (the others write them with only_settings). Sourced after wine_env.sh, with
# WINEPREFIX set.

# quellix_settings MODE INTERVAL : "Mode" and "Interval" as given, the panel shown and not
# always on top, in the registry where Quellix reads them at start.
quellix_settings() {
  local name value
  for name in Mode Interval "On Top" Min; do
    case $name in
      Mode) value=$1 ;;
      Interval) value=$2 ;;
      *) value=NO ;;
    esac
    wine reg add 'HKCU\Software\Quellix\Settings' /v "$name" /t REG_SZ /d "$value" /f >/dev/null 2>&1 || return 1
  done
}

# cpu_ticks PID : utime + stime of the whole process (all its threads), in clock ticks.
cpu_ticks() {
  local stat rest
  stat=$(<"/proc/$1/stat") || return 1
  rest=${stat##*) }  # the fields after "(comm)"; comm may hold spaces
  local -a f
  read -r -a f <<<"$rest"
  # f[0] is field 3 (state): utime is field 14, stime field 15.
  echo $((f[11] + f[12]))
}

# prefix_pids : the processes of our prefix (their WINEPREFIX is ours), one "pid exe" a line.
prefix_pids() {
  local file pid
  grep -lzxF "WINEPREFIX=$WINEPREFIX" /proc/[0-9]*/environ 2>/dev/null | while read -r file; do
    pid=${file#/proc/}
    pid=${pid%/environ}
    printf '%s %s\n' "$pid" "$(readlink "/proc/$pid/exe" 2>/dev/null)"
  done
}
# wineserver_pid : the wineserver of our prefix.
wineserver_pid() { prefix_pids | awk '$2 ~ /\/wineserver[0-9]*$/ { print $1; exit }'; }
