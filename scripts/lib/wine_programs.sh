# shellcheck shell=bash
# What the measuring scripts under Wine share besides wine_env.sh and e2e.sh: the CPU time,
# the memory and the processes of a prefix, the list files they measure with, and the
# settings for the scripts that do without e2e.sh (the others write them with
# only_settings). Sourced after wine_env.sh, with WINEPREFIX set.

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

# memory_kb PID : "Private_Clean Private_Dirty Rss" from smaps_rollup, in kB.
memory_kb() {
  awk '/^Private_Clean:/ { c = $2 } /^Private_Dirty:/ { d = $2 } /^Rss:/ { r = $2 }
       END { print c + 0, d + 0, r + 0 }' "/proc/$1/smaps_rollup"
}

# quellix_bench_list FILE N : a list file whose rules match none of the measuring helpers'
# titles ("finestra di prova N"), as the program keeps it: CR LF, four sections (equal,
# word, pattern, never), each a count line " <upper index> " and its entries. N 0: the
# delivered lists' style, two entries or one a list; N 2 or more: N entries in each list,
# those first, then made-up ones in their style.
quellix_bench_list() {
  local file=$1 n=$2 i
  if ((n == 0)); then
    {
      printf ' 1 \r\nofferta speciale solo per te\r\nhai vinto un premio!\r\n'
      printf ' 1 \r\nclicca qui per vincere\r\npubblicit\xe0 gratuita\r\n'
      printf ' 1 \r\nfinestra pubblicitaria #*\r\nannuncio n. [0-9]#\r\n'
      printf ' 0 \r\nreadme.txt - blocco note\r\n'
    } >"$file"
    return
  fi
  {
    printf ' %d \r\nofferta speciale solo per te\r\nhai vinto un premio!\r\n' $((n - 1))
    for ((i = 3; i <= n; i++)); do printf 'offerta %d solo per te\r\n' "$i"; done
    printf ' %d \r\nclicca qui per vincere\r\npubblicit\xe0 gratuita\r\n' $((n - 1))
    for ((i = 3; i <= n; i++)); do printf 'clicca qui per vincere %d\r\n' "$i"; done
    printf ' %d \r\nfinestra pubblicitaria #*\r\nannuncio n. [0-9]#\r\n' $((n - 1))
    for ((i = 3; i <= n; i++)); do
      case $((i % 3)) in
        0) printf 'annuncio %d * gratis*\r\n' "$i" ;;
        1) printf '*promozione %d ##*\r\n' "$i" ;;
        *) printf 'banner [0-9]# numero %d*\r\n' "$i" ;;
      esac
    done
    printf ' %d \r\nreadme.txt - blocco note\r\n' $((n - 1))
    for ((i = 2; i <= n; i++)); do printf 'documento %d - blocco note\r\n' "$i"; done
  } >"$file"
}

# quellix_unmanaged_desktop PREFIX : a private X display and the prefix PREFIX with nothing
# of it running, cleaned up at exit. Wine leaves no window of it to a window manager (X11
# Driver "Managed"="N"): there is none, and without one Wine waits up to two seconds for it
# to take back every captioned window that is hidden.
quellix_unmanaged_desktop() {
  quellix_trap_cleanup
  quellix_xvfb_start || return 1
  quellix_prefix_init "$1" || return 1
  quellix_wine_stop
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
}

# options_probe ARG... : the line of tools/options_probe.exe (from $bin), which gives up after
# OPTIONS_PROBE_LIMIT seconds (default 600); its errors go to $work/probe.log. Through a
# file: a program that it starts keeps its output open, and a pipe would wait for that
# program to end.
# shellcheck disable=SC2154  # bin and work are the calling script's
options_probe() {
  OPTIONS_PROBE_LIMIT=${OPTIONS_PROBE_LIMIT:-600} wine "$bin/options_probe.exe" "$@" >"$work/probe.out" \
    2>>"$work/probe.log" </dev/null
  tr -d '\r' <"$work/probe.out"
}
