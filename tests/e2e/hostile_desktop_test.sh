#!/usr/bin/env bash
# Quellix.exe in automatic mode at a short interval (100 ms) against a hostile desktop made
# by hostile_windows.exe: two thousand windows of another process, titles of 255 to 65,536
# characters, titles outside the ANSI code page, windows made and destroyed in a loop while
# passes run, and windows whose thread has stopped answering. Every scene is a table: a
# window's label, what it does, its title, and whether a pass must ask it to close.
#
# The windows that a pass condemns close at the request, each on a thread of its own:
# Wine takes about two seconds to destroy a shown window, one after the other per thread.
# Checks are what each window received, never how fast.
# shellcheck disable=SC2317,SC2119  # functions called through wait_for; the helpers take their file or folder last
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
QUELLIX_SUITE=hostile_desktop
QUELLIX_GIVE_UP_HINT="(reports and logs are in $root/build/e2e/hostile_desktop)"
# shellcheck source=SCRIPTDIR/../../scripts/lib/e2e.sh
source "$root/scripts/lib/e2e.sh"

# --- The windows: hostile_windows.exe, started by open_desktop --------------------------------
# Each scene's table: "label asked|spared|either behaviour visibility title". A line for the
# helper is made from each row; condemned windows that close are asked once, those that
# ignore the request at every pass.
declare -a rows
windows_from_rows() { # NAME
  local row label verdict behaviour visibility title
  for row in "${rows[@]}"; do
    read -r label verdict behaviour visibility title <<<"$row"
    printf '%s %s %s %s\n' "$behaviour" "$visibility" "$label" "$title"
  done >"$work/$1.windows"
}
# verdicts_hold WHAT : every row marked asked was asked (and a closing one destroyed), no
# row marked spared was asked.
verdicts_hold() {
  local row label verdict behaviour n
  for row in "${rows[@]}"; do
    read -r label verdict behaviour _ <<<"$row"
    n=$(requests "$label")
    if [[ $verdict == either ]]; then
      continue
    elif [[ $verdict == asked ]]; then
      ((n >= 1)) || note "$1: '$label' was not asked to close"
      [[ $behaviour != close ]] || (($(destroyed "$label") == 1)) || note "$1: '$label' was not destroyed"
    else
      ((n == 0)) || note "$1: '$label' was asked to close $n times"
    fi
  done
}
# all_condemned_gone : every closing row marked asked has been destroyed.
# shellcheck disable=SC2317  # called through wait_for
all_condemned_gone() {
  local row label verdict behaviour
  for row in "${rows[@]}"; do
    read -r label verdict behaviour _ <<<"$row"
    [[ $verdict != asked || $behaviour != close ]] || (($(destroyed "$label") == 1)) || return 1
  done
}
expect_running() { ! quellix_ended || note "$1: Quellix.exe ended"; }

# --- Start ---------------------------------------------------------------------------------------
e2e_start Quellix.exe hostile_windows.exe window_probe.exe
quellix_folder "$work/prog"
write_list "$list" "offerta speciale" -- "hai vinto" $'pubblicit\xe0' "ultime parole del titolo" -- \
  "banner #*" "sconto * oggi" -- "hai vinto un premio per gli amici"
only_settings Interval=100 Mode=Auto "On Top=NO" Min=NO || give_up setup "cannot set the settings"
start_quellix
started setup

# === Two thousand windows ============================================================================
# 120 that the lists condemn (60 shown, 60 hidden), each closing on its own thread, and 1,880
# near misses and plain titles that must be left alone, hidden, on one thread. (Every
# thread of Wine's with a window is a client of the X server, which takes 256 at most.)
rows=()
for i in $(seq 1 30); do
  v=shown; ((i % 2)) || v=hidden
  rows+=("equal$i asked close $v Offerta speciale" "word$i asked close $v Hai vinto $i euro"
    "pattern$i asked close $v Banner $i nuovo" "sconto$i asked close $v Sconto $i% oggi")
done
for i in $(seq 1 376); do
  rows+=("near-equal$i spared ignore hidden Offerta speciale $i" "near-pattern$i spared ignore hidden Banner x$i"
    "never$i spared ignore hidden Hai vinto un premio per gli amici" "near-sconto$i spared ignore hidden Sconto $i% domani"
    "plain$i spared ignore hidden Documento $i - Blocco note")
done
windows_from_rows many
open_desktop many
wait_for 120 all_condemned_gone
settle
verdicts_hold "2,000 windows"
expect_running "2,000 windows"
check two_thousand_windows
end_process "$helper_pid"

# === Long titles and titles outside the ANSI code page =========================================
# long N TEXT : N characters, TEXT at the end after as many x as it takes.
long() {
  printf '%*s' $(($1 - ${#2})) '' | tr ' ' x
  printf '%s' "$2"
}
rows=()
for n in 255 256 257 4096 65536; do
  rows+=("end-$n asked close shown $(long "$n" "ultime parole del titolo")"
    "pattern-$n asked close hidden Sconto $(long $((n - 7)) " oggi")"
    "plain-$n spared close hidden $(long "$n" "ultime parole del titol")")
done
rows+=(
  "cyrillic-word asked close shown Hai vinto Приз"
  "cjk-pattern asked close shown Sconto 限时特价 oggi"
  "emoji-pattern asked close hidden Banner 7 🎉🎁"
  "ansi-and-cjk asked close hidden PUBBLICITÀ 广告"
  "cyrillic-only spared close shown Привет мир"
  "cjk-only spared close hidden 文档 - 记事本"
  "emoji-only spared close hidden 🎉🎉🎉"
  "emoji-after-never asked close hidden Hai vinto un premio per gli amici 🎉"
  "cyrillic-near spared close hidden Offerta speciale Приз"
)
windows_from_rows titles
open_desktop titles
wait_for 60 all_condemned_gone
settle
verdicts_hold "long and Unicode titles"
expect_running "long and Unicode titles"
check long_and_unicode_titles
end_process "$helper_pid"

# === Windows made and destroyed in a loop while passes run =========================================
# Two stable windows that ignore the request count the passes; churn threads make windows
# that the lists condemn and windows they spare, twenty milliseconds each, over and over.
# A shown one takes Wine seconds to destroy, so it lives few times and a pass may miss it:
# whether it was asked is left open ("either").
rows=(
  "counter asked ignore shown Hai vinto il contatore"
  "bystander spared ignore shown Documento fisso"
  "churn-equal asked churn hidden Offerta speciale"
  "churn-word either churn shown Hai vinto subito"
  "churn-pattern asked churn hidden Banner 9"
  "churn-plain spared churn hidden Documento che va e viene"
  "churn-never spared churn shown Hai vinto un premio per gli amici"
)
windows_from_rows churn
open_desktop churn
churned_enough() { (($(report_lines | grep -ac '^churned churn-plain ') >= 3)); }
wait_for 60 churned_enough || note "the churn threads made few windows: $(report_lines | grep -a '^churned' | tail -n 3 | paste -sd ',')"
before=$(requests counter)
sleep 3
after=$(requests counter)
((after - before >= 5)) || note "passes stopped during the churn: $((after - before)) in 3 s"
verdicts_hold churn
expect_running churn
check churn
end_process "$helper_pid"

# === Hung windows ====================================================================================
# Two windows whose thread pumps nothing, one that the lists condemn and one they spare:
# passes go on, the others close, the panel answers its keys; released, the condemned one
# finds the requests waiting and the other none.
rows=(
  "hung-match asked hung shown Hai vinto (bloccata)"
  "hung-plain spared hung shown Documento bloccato"
  "closing asked close shown Offerta speciale"
  "counter asked ignore shown Hai vinto il contatore"
  "bystander spared ignore shown Documento fisso"
)
windows_from_rows hung
open_desktop hung
wait_for 30 all_condemned_gone || note "the window beside the hung ones was not closed"
before=$(requests counter)
sleep 2
(($(requests counter) > before)) || note "passes stopped beside the hung windows"
# Manual mode (Alt+M), then one pass (Alt+U): the panel answers while the windows hang.
read_panel && focus_panel && alt_key m
sleep 1
n=$(requests counter)
sleep 1.5
(($(requests counter) == n)) || note "Alt+M: passes still run by themselves"
focus_panel
alt_key u
one_more() { (($(requests counter) >= n + 1)); }
wait_for 10 one_more || note "Alt+U ran no pass beside the hung windows"
settle
(($(requests counter) == n + 1)) || note "Alt+U ran $(($(requests counter) - n)) passes"
wine "$bin/hostile_windows.exe" release >/dev/null 2>&1 || note "hostile_windows.exe release failed"
released() { (($(report_lines | grep -ac '^queued-close ') == 2)); }
wait_for 20 released || note "the hung windows did not report: $(report_lines | grep -a '^queued' | paste -sd ',')"
queued() { report_lines | sed -n "s/^queued-close $1 //p"; }
q=$(queued hung-match)
((${q:-0} >= 1)) || note "the hung window that the lists condemn found ${q:-no} close requests waiting"
q=$(queued hung-plain)
[[ $q == 0 ]] || note "the hung window that the lists spare found ${q:-no} close requests waiting"
rows=("${rows[@]:1}")  # the hung window's requests were counted from its queue
verdicts_hold "hung windows"
expect_running "hung windows"
check hung_windows
end_process "$helper_pid"

close_panel || note "Quellix.exe did not end at a close request"
check ends_after_all

e2e_finish "reports and logs are"
