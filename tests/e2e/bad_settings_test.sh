#!/usr/bin/env bash
# Quellix.exe under Wine with settings it cannot take as they stand: each of "Interval",
# "Mode", "On Top" and "Min" of the wrong registry type, empty, a megabyte long or with odd
# text, and the key missing or unreadable. The program starts with the default of every
# value it cannot read, and its exit writes sound values of its own ("Interval" only OK
# writes, so it stays as it was); a key it may not open it leaves as it was.
#
# What the program took is seen from outside: the passes that run by themselves over a
# window that ignores the request (none in manual mode; two a second at the default
# interval of 500 ms, ten at 100 ms), and window_probe's shown and topmost flags of the panel.
# shellcheck disable=SC2317,SC2119  # functions called through wait_for; the helpers take their file or folder last
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
QUELLIX_SUITE=bad_settings
QUELLIX_GIVE_UP_HINT="(logs are in $root/build/e2e/bad_settings)"
# shellcheck source=SCRIPTDIR/../../scripts/lib/e2e.sh
source "$root/scripts/lib/e2e.sh"

# --- The settings, as the value lines of a .reg file (import_settings) ----------------------
megabyte() { head -c 1048576 /dev/zero | tr '\0' "$1"; }
interval_line() { settings_text | setting_line Interval; }

# --- What the program took -----------------------------------------------------------------
passes() { requests "Hai vinto il contatore" "$counter_report"; }
# pace : none, default (about 2 a second) or fast (about 10) from the passes over 2 s.
pace() {
  local before after
  before=$(passes)
  sleep 2
  after=$(passes)
  local n=$((after - before))
  if ((n == 0)); then echo none
  elif ((n >= 2 && n <= 6)); then echo default
  elif ((n >= 12)); then echo fast
  else echo "unclear ($n passes in 2 s)"
  fi
}

started_up() { read_panel && { ((panel_visible == 1)) || (($(passes) > launched_at)); }; }

# Each row: name, the passes (none, default, fast), topmost, shown, then the value lines.
# The values that a row leaves out are absent.
big9=$(megabyte 9)
bigauto=$(megabyte A | sed 's/AAAA/Auto/g')
bigsi=$(megabyte S | sed 's/SS/SI/g')
rows=(
  "missing|none|0|1"
  "wrong_type|default|0|1|\"Interval\"=dword:00000064|\"Mode\"=\"Auto\"|\"On Top\"=dword:00000001|\"Min\"=hex:53,49"
  "wrong_type_mode|none|0|1|\"Mode\"=dword:00000001|\"Interval\"=\"100\""
  "empty|default|0|1|\"Interval\"=\"\"|\"Mode\"=\"Auto\"|\"On Top\"=\"\"|\"Min\"=\"\""
  "empty_mode|none|0|1|\"Mode\"=\"\"|\"Interval\"=\"100\""
  "megabyte|default|0|1|\"Interval\"=\"$big9\"|\"Mode\"=\"Auto\"|\"On Top\"=\"$bigsi\"|\"Min\"=\"$bigsi\""
  "megabyte_mode|none|0|1|\"Mode\"=\"$bigauto\"|\"Interval\"=\"100\""
  "odd_text|fast|0|1|\"Interval\"=\"&H64\"|\"Mode\"=\"Auto\"|\"On Top\"=\"si\"|\"Min\"=\"SI \""
  "odd_text_mode|none|0|1|\"Mode\"=\"Auto \"|\"Interval\"=\" 1 0 0 \"|\"On Top\"=\"S\\\\I\""
  "sound|fast|1|0|\"Interval\"=\" 1 0 0 \"|\"Mode\"=\"Auto\"|\"On Top\"=\"SI\"|\"Min\"=\"SI\""
  "unreadable|none|0|1|\"Interval\"=\"100\"|\"Mode\"=\"Auto\"|\"On Top\"=\"SI\"|\"Min\"=\"SI\""
)
# The key of the row "unreadable" has an empty access list while the program runs: it can
# neither read nor write it, and the values are as they were once the key is readable again.

# --- Start -----------------------------------------------------------------------------------
e2e_start Quellix.exe test_windows.exe window_probe.exe registry_lock.exe
quellix_folder "$work/prog"
write_list "$list" "offerta lampo" -- "hai vinto" -- "banner #*" -- "documento"
# A key that an interrupted run left locked would be in the way of every test.
wine "$bin/registry_lock.exe" unlock 'Software\Quellix\Settings' >/dev/null 2>&1
open_windows counter "ignore:Hai vinto il contatore"
counter_report=$report

for row in "${rows[@]}"; do
  IFS='|' read -r -a f <<<"$row"
  name=${f[0]} want_pace=${f[1]} want_top=${f[2]} want_shown=${f[3]}
  import_settings "${f[@]:4}"
  interval_before=$(interval_line)
  if [[ $name == unreadable ]]; then
    wine "$bin/registry_lock.exe" lock 'Software\Quellix\Settings' || note "registry_lock.exe could not lock the key"
  fi
  launched_at=$(passes)
  start_quellix
  # Start-up has ended when the panel shows, or (when it stays hidden) at the first pass.
  if ! wait_for 60 started_up; then
    note "no panel, or it never showed ($work/quellix.log)"
    end_process "$quellix_pid"
    check "$name"
    continue
  fi
  sleep 0.5
  got=$(pace)
  [[ $got == "$want_pace" ]] || note "passes by themselves: $got, expected $want_pace"
  read_panel
  [[ $panel_topmost == "$want_top" ]] || note "topmost $panel_topmost, expected $want_top"
  [[ $panel_visible == "$want_shown" ]] || note "shown $panel_visible, expected $want_shown"
  close_panel || note "the program did not end at a close request"
  mode=Manual
  [[ $want_pace == none ]] || mode=Auto
  on_top=NO min=NO
  ((want_top)) && on_top=SI
  ((want_shown)) || min=SI
  if [[ $name == unreadable ]]; then
    wine "$bin/registry_lock.exe" unlock 'Software\Quellix\Settings' || note "registry_lock.exe could not unlock the key"
    mode=Auto on_top=SI min=SI
  fi
  expect_settings "$mode" "$on_top" "$min" "after the exit" "$interval_before"
  check "$name"
done

e2e_finish "logs are"
