#!/usr/bin/env bash
# Quellix.exe under Wine with list files that are huge, damaged or in the way: 10 MB, random
# bytes, NUL bytes, a UTF-8 byte-order mark, 40,000 entries, a 1 MB line, a directory named
# Quellix.list (a read-only one is first_use_test.sh's). The program starts; it says in
# Italian what failed; the user's file is never truncated or lost; a file it could not read
# is kept as Quellix.list.bak before a write replaces it. The trace is on throughout.
#
# Which lists are in force is seen from outside: automatic mode at 200 ms over two windows
# that ignore the request, one that only the delivered lists condemn and one that only
# the lists written here condemn.
# shellcheck disable=SC2317,SC2119  # functions called through wait_for; the helpers take their file or folder last
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
QUELLIX_SUITE=damaged_files
QUELLIX_GIVE_UP_HINT="(files and logs are in $root/build/e2e/damaged_files)"
# shellcheck source=SCRIPTDIR/../../scripts/lib/e2e.sh
source "$root/scripts/lib/e2e.sh"

kept=$work/original.list  # the user's file as it was before the start

# --- The files ------------------------------------------------------------------------------
# The lists written here: their WordList condemns "Clicca qui subito", nothing of the
# delivered lists' windows.
mine() { write_list "$1" "offerta lampo" -- "clicca qui" -- "banner #*" -- "documento"; }
# Valid lists followed by 10 MB of lines that the reader never reaches.
make_big_tail() { mine "$list" && head -c 10485760 /dev/zero | tr '\0' x | fold -w 98 | sed 's/$/\r/' >>"$list"; }
# 10 MB of random bytes; the first count line holds no number.
make_random() { { printf 'z'; head -c 10485760 /dev/urandom; } >"$list"; }
# NUL bytes in an entry and in a count line: "offerta<NUL>lampo" is not "offerta".
# nul_list FILE COUNT : the file with COUNT as WordList's count line.
nul_list() { printf ' 1 \r\nofferta\0lampo\r\nofferta lampo\r\n%b\r\nclicca qui\r\n 0 \r\nbanner #*\r\n 0 \r\ndocumento\r\n' "$2" >"$1"; }
make_nul() { nul_list "$list" ' 0\0 '; }
# The same lists as mine, saved by an editor as UTF-8 with a byte-order mark.
make_bom() { mine "$work/plain.list" && { printf '\xef\xbb\xbf'; cat "$work/plain.list"; } >"$list"; }
# 40,000 entries, 10,000 a list; the rule that matters is the last of its list.
# forty_thousand FILE [ADDED] : with ADDED after the last entry of EqualList.
forty_thousand() {
  awk -v added="${2:-}" 'BEGIN { ORS = "\r\n"
    for (l = 0; l < 4; l++) { print (l == 0 && added != "" ? " 10000 " : " 9999 ")
      for (i = 1; i < 10000; i++) print "voce " l " numero " i
      print (l == 1 ? "clicca qui" : "ultima voce " l)
      if (l == 0 && added != "") print added } }' >"$1"
}
make_forty_thousand() { forty_thousand "$list"; }
# One list announcing 40,000 entries: more than a count can say.
make_forty_thousand_one_list() {
  awk 'BEGIN { ORS = "\r\n"; print " 39999 "; for (i = 0; i < 40000; i++) print "voce " i
    print " 0 "; print "clicca qui"; print " 0 "; print "banner #*"; print " 0 "; print "documento" }' >"$list"
}
# A 1 MB entry line in EqualList.
make_megabyte_line() {
  { printf ' 1 \r\n'; head -c 1048576 /dev/zero | tr '\0' a; printf '\r\nofferta lampo\r\n'
    printf ' 0 \r\nclicca qui\r\n 0 \r\nbanner #*\r\n 0 \r\ndocumento\r\n'; } >"$list"
}
make_directory() { mkdir -p "$list" && printf 'da non perdere\r\n' >"$list/dentro.txt"; }

# --- The windows ---------------------------------------------------------------------------
delivered_window="Hai vinto un premio!"
mine_window="Clicca qui subito"
# lists_in_force : "delivered", "mine", "both", "none": whose window passes asked in 2 s.
lists_in_force() {
  local d m
  d=$(requests "$delivered_window") m=$(requests "$mine_window")
  sleep 2
  d=$(($(requests "$delivered_window") - d)) m=$(($(requests "$mine_window") - m))
  if ((d && m)); then echo both; elif ((d)); then echo delivered; elif ((m)); then echo mine; else echo none; fi
}

# --- The program ---------------------------------------------------------------------------
# expect_start MESSAGE... : the program starts; with MESSAGE words, it shows a message box
# holding each of them first, which is closed; without, it shows none.
expect_start() {
  start_quellix
  (($#)) && expect_message "at the start" "$@"
  # The panel shows once start-up has ended, and with it the choice of the mode.
  wait_for 60 panel_visible_is 1 || { note "no panel shown ($work/quellix.log)"; return 1; }
  (($#)) || expect_no_message "at the start"
}
# expect_no_message WHEN : no message box is shown; one that is, is noted and closed.
expect_no_message() {
  message_box_texts || return 0
  note "a message $1: $message_box_text"
  dismiss_message_box
}
# options_ok MESSAGE... : the options window opened and its OK pressed; with MESSAGE words,
# a message box must say them, and the window is then left with Annulla.
options_ok() {
  read_panel && focus_panel && alt_key o
  wait_for 60 find_form '' || { note "Alt+O showed no options window"; return 1; }
  click_control frmOptions Cmd 0  # OK
  if (($#)); then
    expect_message OK "$@"
    find_form '' && click_control frmOptions Cmd 2  # Annulla
  fi
  wait_for 30 form_gone '' || note "the options window stays open"
  expect_no_message "after OK"
}
expect_lists() { # WHOSE WHEN
  local got
  got=$(lists_in_force)
  [[ $got == "$1" ]] || note "$2: the lists in force are $got, expected $1"
}
expect_kept() { # WHEN : the user's file is as it was
  if [[ -d $kept ]]; then
    if [[ ! -d $list ]] || ! cmp -s "$kept/dentro.txt" "$list/dentro.txt"; then note "$1: the directory Quellix.list changed"; fi
  else
    cmp -s "$kept" "$list" || note "$1: Quellix.list changed ($(stat -c %s "$list" 2>/dev/null || echo no) bytes, was $(stat -c %s "$kept"))"
  fi
}
expect_backup() { # WHEN : the file as it was is beside the new one as Quellix.list.bak
  cmp -s "$kept" "$list.bak" || note "$1: no Quellix.list.bak holding the file as it was"
  if [[ ! -f $list ]] || cmp -s "$kept" "$list"; then note "$1: the list file was not written"; fi
}
stop_program() { close_panel || note "the program did not end at a close request"; }

# Each row: a case, the file it makes, and what the program must do.
run_case() { # NAME
  rm -rf "$list" "$list.bak" "$kept"
  "make_$1"
  cp -a "$list" "$kept"
  case $1 in
    big_tail)
      expect_start && expect_lists mine "10 MB after the lists"
      stop_program && expect_kept "at the exit" ;;
    random)
      expect_start "Quellix.list" "danneggiato" && expect_lists delivered "random bytes"
      expect_kept "after the start"
      options_ok && expect_backup "after OK"
      stop_program ;;
    nul)
      expect_start && expect_lists mine "NUL bytes"
      asked_offerta=$(requests Offerta)
      options_ok
      # The writer writes its own count line; the entry keeps its NUL.
      nul_list "$work/written.list" ' 0 '
      cmp -s "$work/written.list" "$list" || note "after OK the file holds: $(od -An -c "$list" | tr -s ' \n' ' ')"
      (($(requests Offerta) == asked_offerta)) || note "'Offerta' was asked: an entry was cut at its NUL"
      stop_program ;;
    bom)
      expect_start "Quellix.list" "danneggiato" && expect_lists delivered "a byte-order mark"
      stop_program && expect_kept "at the exit" ;;
    forty_thousand)
      expect_start && expect_lists mine "40,000 entries"
      # The picker writes the lists whole, with the title it adds (a window nothing
      # condemns, the first, where the next does not cover it).
      drop_point "Finestra qualunque" && drag_picker "$point_x" "$point_y"
      forty_thousand "$work/written.list" "finestra qualunque"
      wait_for 20 cmp -s "$work/written.list" "$list" || note "after the picker the file is not the 40,001 entries"
      stop_program ;;
    forty_thousand_one_list)
      expect_start "Quellix.list" "32767" && expect_lists delivered "40,000 entries in one list"
      expect_kept "after the start"
      options_ok && expect_backup "after OK"
      stop_program ;;
    megabyte_line)
      expect_start && expect_lists mine "a 1 MB line"
      options_ok && expect_kept "after OK"
      stop_program ;;
    directory)
      # The message quotes the failed call in the system's words, and the trace, which the
      # setting asks for, keeps it with the file's path.
      expect_start "Quellix.list" "Impossibile leggere" ". Errore " && expect_lists delivered "a directory"
      options_ok "Quellix.list" "Impossibile"
      expect_kept "after OK"
      stop_program
      grep -aqE $'\tchiamata non riuscita\t[A-Za-z]+W?: .*Errore [0-9]+\.\t.*Quellix\.list\r$' "$work/prog/Quellix.trace" ||
        note "the trace holds no failed call on Quellix.list: $(cat "$work/prog/Quellix.trace" 2>&1)" ;;
  esac
  # A case that failed half-way may leave the program running.
  quellix_ended || end_process "$quellix_pid"
  check "$1"
}

# --- Start -----------------------------------------------------------------------------------
e2e_start Quellix.exe test_windows.exe window_probe.exe
quellix_folder "$work/prog"
only_settings Interval=200 Mode=Auto "On Top=NO" Min=NO Trace=1 || give_up setup "cannot set the settings"
open_windows counters "ignore:Finestra qualunque" "ignore:Offerta" "ignore:$delivered_window" "ignore:$mine_window"

# A first start finds no list file (and writes one) and no program file: answers that the
# program expects, no failures, so the trace, on, stays empty through the start and the exit.
rm -f "$list" "$prog/Quellix.prog" "$prog/Quellix.trace"
expect_start && stop_program
[[ -f $list ]] || note "the first start wrote no list file"
[[ ! -s $prog/Quellix.trace ]] || note "the trace holds: $(tr '\r\n' '  ' <"$prog/Quellix.trace")"
quellix_ended || end_process "$quellix_pid"
check first_start_traces_nothing

for name in big_tail random nul bom forty_thousand forty_thousand_one_list megabyte_line directory; do
  run_case "$name"
done

e2e_finish "files and logs are"
