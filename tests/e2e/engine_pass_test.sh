#!/usr/bin/env bash
# The engine's find-and-close passes through the Win32 layer, against real windows of
# another process: test_windows.exe opens the windows and reports what each receives,
# pass_probe.exe runs the passes with a list file written here, and keeps the record of its
# requests in a log file when given one.
#
# Under a bare Xvfb (no window manager) Wine takes about two seconds to destroy a shown
# top-level window, so the scenarios that count requests over several passes use windows
# that ignore WM_CLOSE, and the one that checks destruction runs a single pass.
# shellcheck disable=SC2119  # the report helpers take their file last, $report by default
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
QUELLIX_SUITE=engine_pass
# shellcheck source=SCRIPTDIR/../../scripts/lib/e2e.sh
source "$root/scripts/lib/e2e.sh"

# status_count I : the count in pass I's status line ("Chiuse <n> finestre moleste.").
status_count() {
  sed -n "s/^pass $1 [0-9]* Chiuse \([0-9]*\) finestre moleste\.\r\{0,1\}\$/\1/p" "$probe_out"
}
pass_ms() { sed -n "s/^pass $1 \([0-9]*\) .*/\1/p" "$probe_out"; }

expect_requests() { # TITLE N
  local got
  got=$(requests "$1")
  ((got == $2)) || note "'$1' asked $got times, expected $2"
}
expect_destroyed() { # TITLE N
  local got
  got=$(destroyed "$1")
  ((got == $2)) || note "'$1' destroyed $got times, expected $2"
}
expect_status() { # PASS N
  local got
  got=$(status_count "$1")
  [[ $got == "$2" ]] || note "pass $1 status count '${got:-no such line}', expected $2"
}

# start_probe NAME PASSES LIST OWNTITLE [LOG] : runs pass_probe.exe in the background; output
# in $probe_out, its pid in probe_pid. With LOG the probe writes the log file there.
start_probe() {
  probe_out=$work/$1.probe
  local list_w log_w=()
  list_w=$(wine_path "$3") || give_up "$1" "winepath failed"
  if [[ -n ${5:-} ]]; then
    log_w=("$(wine_path "$5")") || give_up "$1" "winepath failed"
  fi
  timeout 60 wine "$bin/pass_probe.exe" "$list_w" "$2" "$4" "${log_w[@]}" </dev/null >"$probe_out" \
    2>"$work/$1.probe.log" &
  probe_pid=$!
}

# expect_log FILE LINE... : the log file holds these lines, in any order, each after a time
# of today and before CR LF, and nothing else.
expect_log() {
  local file=$1 today line
  shift
  today=$(date +%F)
  [[ -s $file ]] || { note "no log file $file"; return; }
  grep -qavE "^$today [0-9]{2}:[0-9]{2}:[0-9]{2}"$'\t.*\r$' "$file" &&
    note "log lines without a time of today or CR LF: $(grep -avE "^$today [0-9]{2}:" "$file" | head -c 300)"
  local got expected
  got=$(cut -f2- "$file" | tr -d '\r' | sort)
  expected=$(printf '%s\n' "$@" | sort)
  [[ $got == "$expected" ]] ||
    note "log lines: $(paste -sd '|' <<<"$got"), expected $(paste -sd '|' <<<"$expected")"
}
finish_probe() {
  wait "$probe_pid"
  probe_rc=$?
  ((probe_rc == 0)) || note "pass_probe.exe ended with $probe_rc"
  grep -qx $'done\r\\{0,1\\}' "$probe_out" || note "pass_probe.exe did not print done"
}
e2e_start test_windows.exe pass_probe.exe
mkdir -p "$work/lista con spazi" || give_up setup "cannot make $work/lista con spazi"

list=$work/lista\ con\ spazi/Quellix.list
pubblicita_1252=$'pubblicit\xe0'
write_list "$list" \
  "offerta speciale solo per te" "offerta lampo" "vinci un premio" -- \
  "clicca qui" "hai vinto" "$pubblicita_1252" "aggiungi" -- \
  "finestra pubblicitaria #*" "banner [a-c]#[!x]" -- \
  "clicca qui per l'aiuto"
own=Aggiungi  # matches the WordList entry "aggiungi": the probe must spare its own window

# --- One pass over windows for every list, and some that no rule condemns ----------------
open_windows lists \
  "close:Offerta speciale solo per te" \
  "ignore:Offerta Lampo - Microsoft Internet Explorer" \
  "ignore:   Vinci un premio   " \
  "ignore:Offerta speciale solo per te oggi" \
  "ignore:Clicca QUI per vincere" \
  "close:Clicca qui per l'aiuto" \
  "ignore:PUBBLICITÀ GRATUITA" \
  "close:Hai vinto!" "close:Hai vinto!" \
  "ignore:Finestra pubblicitaria 7 (nuova)" \
  "ignore:Banner c5z" "ignore:Banner b9x" \
  "ignore:Documento senza nome"
log=$work/lists.log
rm -f "$log"
start_probe lists 1 "$list" "$own" "$log"
finish_probe
# shellcheck disable=SC2317  # called through wait_for
lists_done() {
  (($(total_requests) >= 9 && $(destroyed "Hai vinto!") == 2 &&
    $(destroyed "Offerta speciale solo per te") == 1))
}
wait_for 40 lists_done
settle
check probe_runs

expect_requests "Offerta speciale solo per te" 1
expect_destroyed "Offerta speciale solo per te" 1
expect_requests "Offerta Lampo - Microsoft Internet Explorer" 1
expect_requests "Offerta speciale solo per te oggi" 0
check equal_list_whole_title
expect_requests "   Vinci un premio   " 1
check title_trimmed_before_matching
expect_requests "Clicca QUI per vincere" 1
expect_requests $'PUBBLICIT\xc0 GRATUITA' 1
check word_list_any_case
expect_requests "Finestra pubblicitaria 7 (nuova)" 1
expect_requests "Banner c5z" 1
expect_requests "Banner b9x" 0
check pattern_list
expect_requests "Clicca qui per l'aiuto" 0
expect_destroyed "Clicca qui per l'aiuto" 0
check never_list_before_word_list
expect_requests "Documento senza nome" 0
asked=$(total_requests)
((asked == 9)) || note "$asked close requests in all, expected 9: $(report_lines | grep -a '^close-request' | sort | uniq -c | sed 's/^ *//' | paste -sd ',')"
check only_condemned_windows_asked
expect_requests "Hai vinto!" 2
expect_destroyed "Hai vinto!" 2
check same_title_each_window_once
# Every request the probe counted reached a window of the helper: none went to its own.
expect_status 1 "$asked"
check own_window_spared
t=$'\t' program=${t}test_windows.exe${t}chiesta
expect_log "$log" \
  "Uguale a${t}offerta speciale solo per te${t}Offerta speciale solo per te$program" \
  "Uguale a${t}offerta lampo${t}Offerta Lampo - Microsoft Internet Explorer$program" \
  "Uguale a${t}vinci un premio${t}   Vinci un premio   $program" \
  "Con la parola${t}clicca qui${t}Clicca QUI per vincere$program" \
  "Con la parola${t}pubblicità${t}PUBBLICITÀ GRATUITA$program" \
  "Con la parola${t}hai vinto${t}Hai vinto!$program" "Con la parola${t}hai vinto${t}Hai vinto!$program" \
  "Simile a${t}finestra pubblicitaria #*${t}Finestra pubblicitaria 7 (nuova)$program" \
  "Simile a${t}banner [a-c]#[!x]${t}Banner c5z$program"
! grep -q '^log-error' "$probe_out" || note "$(grep '^log-error' "$probe_out")"
check log_names_list_entry_title_and_program
fresh_desktop

# --- Several passes over windows that stay -------------------------------------------------
open_windows repeat "ignore:Hai vinto un premio" "ignore:Clicca qui per vincere" "ignore:Clicca qui per vincere"
log=$work/repeat.log
rm -f "$log"
start_probe repeat 4 "$list" "$own" "$log"
wait_for 20 grep -qs '^pass 1 ' "$probe_out"
own_visible=$(xdotool search --onlyvisible --name "^$own\$" 2>/dev/null | wc -l)
finish_probe
# shellcheck disable=SC2317  # called through wait_for
repeat_done() { (($(total_requests) >= 12)); }
wait_for 10 repeat_done
settle
check probe_runs_passes
expect_requests "Hai vinto un premio" 4
for i in 1 2 3 4; do expect_status "$i" $((3 * i)); done
check ignored_request_repeated_each_pass
expect_requests "Clicca qui per vincere" 8
check same_title_each_window_each_pass
((own_visible == 1)) || note "after pass 1 the probe's window '$own' was not shown ($own_visible found)"
check own_window_still_shown
expect_log "$log" "Con la parola${t}hai vinto${t}Hai vinto un premio$program" \
  "Con la parola${t}clicca qui${t}Clicca qui per vincere$program" \
  "Con la parola${t}clicca qui${t}Clicca qui per vincere$program"
check log_line_per_window_not_per_request
fresh_desktop

# --- A hung window that matches, and a log file that cannot be written -----------------------
open_windows hung "hung:Hai vinto! (bloccata)" "ignore:Clicca qui per vincere"
log=$work/hung.log
: >"$log"
chmod a-w "$log"  # read-only for Windows
start_probe hung 3 "$list" "$own" "$log"
finish_probe
# shellcheck disable=SC2317  # called through wait_for
hung_done() { (($(requests "Clicca qui per vincere") >= 3)); }
wait_for 10 hung_done
# A pass that waited on the hung window would never end: each pass must have its line.
for i in 1 2 3; do
  [[ -n $(pass_ms "$i") ]] || note "no line for pass $i"
done
expect_requests "Clicca qui per vincere" 3
# The hung window is asked too (the probe counts it) but never sees its requests.
expect_status 3 6
expect_requests "Hai vinto! (bloccata)" 0
check hung_window_does_not_stall_pass
# Two records, each refused by the file: the passes go on and the failure is told once.
log_errors=$(grep -c '^log-error' "$probe_out")
((log_errors == 1)) || note "$log_errors log-error lines, expected 1"
grep -q '^log-error .*di sola lettura' "$probe_out" || note "the log error does not say read-only: $(grep -m1 '^log-error' "$probe_out")"
[[ ! -s $log ]] || note "the read-only log file was written"
check read_only_log_told_once
fresh_desktop

# --- A list file that ends before its entries ------------------------------------------------
broken=$work/broken.list
printf ' 3 \r\nsolo una\r\n' >"$broken"
start_probe broken 1 "$broken" "$own"
wait "$probe_pid"
probe_rc=$?
((probe_rc == 2)) || note "pass_probe.exe ended with $probe_rc, expected 2"
grep -q '^error .' "$probe_out" || note "no error line: $(head -c 200 "$probe_out")"
! grep -q '^pass ' "$probe_out" || note "passes ran on a broken list file"
check broken_list_file_reported

e2e_finish "the reports and the probe's output are"
