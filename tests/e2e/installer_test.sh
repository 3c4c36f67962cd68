#!/usr/bin/env bash
# The per-user installer, silent, as a package manager runs it: an install into the user's
# programs folder with its shortcuts, its entry among the installed programs and the
# start-with-Windows value; the installed Quellix runs and its tray item "Avvia con Windows"
# turns that value; an update over a running copy ends it with a close request, keeps the
# user's lists byte for byte and puts the new exe in place; a silent uninstall takes everything
# of the program away and leaves the user's files.
#
# A prefix of its own (build/wineprefix-installer): the Run value and the installed programs'
# entry must never reach the prefix that the other tests share. The older copy that the update
# replaces is the same setup built with another version and an exe that differs by a few bytes
# after its end (Windows loads the image alone), so that the new one is known by its bytes.
# shellcheck disable=SC2317  # many of the functions are called through wait_for
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
QUELLIX_SUITE=installer
QUELLIX_GIVE_UP_HINT="(logs are in $root/build/e2e/installer)"
e2e_prefix=$root/build/wineprefix-installer
# shellcheck source=SCRIPTDIR/../../scripts/lib/e2e.sh
source "$root/scripts/lib/e2e.sh"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$root/build/win32/CMakeCache.txt")
setup=$root/build/win32/Quellix-$version-setup.exe
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quellix'

# windows_of VARIABLE / unix_of VARIABLE : the folder that a variable of the prefix names,
# as Windows writes it and as a Unix path.
windows_of() {
  local p
  p=$(wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')
  [[ -n $p && $p != "%$1%" ]] || return 1
  printf '%s\n' "$p"
}
unix_of() {
  local p
  p=$(windows_of "$1") || return 1
  winepath -u "$p" 2>/dev/null | sed 's:/$::'
}
# run_setup EXE ARG... : runs an installer or uninstaller and waits for it; its exit code.
run_setup() {
  local exe=$1
  shift
  timeout 120 wine "$exe" "$@" </dev/null >>"$work/setup.log" 2>&1
}
# installed_value NAME : one text value of the Uninstall entry.
installed_value() { reg_value "$uninstall_key" "$1"; }
run_value() { reg_value "$run_key" Quellix; }
no_run_value() { [[ -z $(run_value) ]]; }
run_value_written() { [[ -n $(run_value) ]]; }
dword_value() { reg_text "$uninstall_key" | sed -nE "s/^ +$1 {4}REG_DWORD {4}0x([0-9a-f]+)\$/\1/p"; }
uninstall_entry_gone() { ! reg_text "$uninstall_key" >/dev/null; }
uninstalled() { [[ ! -e $inst/Disinstalla.exe ]] && uninstall_entry_gone; }
# quellix_pid_in DIR : a Quellix.exe process started from that folder.
quellix_pid_in() { pgrep -f -- "$1/Quellix.exe" | head -n 1; }
link_names() { strings -a "$1" 2>/dev/null; strings -a -el "$1" 2>/dev/null; }
# expect_link FILE TARGET : the shortcut exists and names its target's file.
expect_link() {
  if [[ ! -f $1 ]]; then
    note "no shortcut $1"
  elif ! link_names "$1" | grep -iF -- "$2" >/dev/null; then
    note "the shortcut $(basename "$1") does not name $2"
  fi
}

# ====================================================================================================
e2e_start Quellix.exe window_probe.exe
[[ -f $setup ]] || give_up setup "$setup is missing (cmake --build --preset win32 --target quellix_setup)"
command -v makensis >/dev/null || give_up setup "makensis is not installed (Debian's nsis)"

local_appdata=$(unix_of LOCALAPPDATA) || give_up setup "no %LOCALAPPDATA% in the prefix"
start_menu=$(unix_of APPDATA)/Microsoft/Windows/Start\ Menu/Programs
inst=$local_appdata/Programs/Quellix
inst_w=$(windows_of LOCALAPPDATA)'\Programs\Quellix'

# What an earlier run may have left: nothing of Quellix in the prefix.
wine reg delete "$run_key" /v Quellix /f >/dev/null 2>&1
wine reg delete "$uninstall_key" /f >/dev/null 2>&1
forget_settings
fresh_desktop
rm -rf "$inst" "$start_menu/Quellix.lnk" "$start_menu/Manuale di Quellix.lnk"

# The older copy: the same script with another version and an exe a few bytes longer.
old_exe=$work/old/Quellix.exe
old_setup=$work/Quellix-old-setup.exe
mkdir -p "$work/old"
{ cat "$bin/Quellix.exe"; printf 'an older build'; } >"$old_exe"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION=2.5.11 "-DPROGRAM=$old_exe" "-DRESOURCES=$root/resources" \
  "-DICON=$root/build/win32/resources/quellix_icon.ico" -DWEBSITE=https://quellix.example.org \
  "-DOUTFILE=$old_setup" "$root/installer/quellix.nsi" >"$work/makensis.log" 2>&1 ||
  give_up setup "makensis could not build the older setup (see $work/makensis.log)"

# === A silent install ===============================================================================
run_setup "$old_setup" /S || note "the setup ended with $?"
[[ -f $inst/Quellix.exe ]] || give_up install "nothing installed in $inst (see $work/setup.log)"
for f in Quellix.exe ReadMe.txt Quellix.list Disinstalla.exe; do
  [[ -f $inst/$f ]] || note "$f is not in $inst"
done
cmp -s "$inst/Quellix.exe" "$old_exe" || note "Quellix.exe is not the one the setup carries"
cmp -s "$inst/ReadMe.txt" "$root/resources/ReadMe.txt" || note "ReadMe.txt differs from resources/ReadMe.txt"
cmp -s "$inst/Quellix.list" "$root/resources/Quellix.list" || note "Quellix.list is not the example lists"
check files

expect_link "$start_menu/Quellix.lnk" 'Programs\Quellix\Quellix.exe'
expect_link "$start_menu/Manuale di Quellix.lnk" 'Programs\Quellix\ReadMe.txt'
check shortcuts

declare -A want=([DisplayName]=Quellix [DisplayVersion]=2.5.11 [Publisher]=Quellix
  [DisplayIcon]="$inst_w\\Quellix.exe,0" [InstallLocation]="$inst_w"
  [UninstallString]="\"$inst_w\\Disinstalla.exe\"" [QuietUninstallString]="\"$inst_w\\Disinstalla.exe\" /S")
for name in "${!want[@]}"; do
  got=$(installed_value "$name")
  [[ ${got,,} == "${want[$name],,}" ]] || note "$name is '$got', expected '${want[$name]}'"
done
size=$(dword_value EstimatedSize)
kb=$((($(find "$inst" -type f -printf '%s\n' | awk '{ s += $1 } END { print s }') + 1023) / 1024))
if [[ -z $size ]]; then
  note "no EstimatedSize"
elif ((16#$size != kb)); then
  note "EstimatedSize is $((16#$size)) KB, the folder $kb KB"
fi
check uninstall_entry

got=$(run_value)
[[ ${got,,} == "\"${inst_w,,}\\quellix.exe\"" ]] || note "the Run value is '$got', expected the installed exe, quoted"
check run_value

# === The installed copy runs, and its tray item turns the value ======================================
write_list "$inst/Quellix.list" "finestra di prova" -- "offerta" -- "annuncio #" -- "non chiudere"
cp "$inst/Quellix.list" "$work/changed.list"
start_quellix "$inst"
started installed_copy
[[ -n $(quellix_pid_in "$inst") ]] || note "no Quellix.exe runs from $inst"
check starts_from_installed_folder

choose "Avvia con Windows"
wait_for 10 no_run_value || note "after the first click the Run value is '$(run_value)'"
choose "Avvia con Windows"
wait_for 10 run_value_written || note "the second click wrote no Run value"
got=$(run_value)
[[ ${got,,} == "\"${inst_w,,}\\quellix.exe\"" ]] || note "the tray item wrote '$got'"
# Off again, for the update below, which keeps the user's choice.
choose "Avvia con Windows"
wait_for 10 no_run_value || note "after the third click the Run value is '$(run_value)'"
check tray_item_turns_run_value

# === An update over the running copy =================================================================
run_setup "$setup" /S || note "the update ended with $?"
wait_for 30 quellix_ended || note "the running copy did not end"
cmp -s "$inst/Quellix.exe" "$bin/Quellix.exe" || note "Quellix.exe is not the new build"
cmp -s "$inst/Quellix.list" "$work/changed.list" || note "the user's Quellix.list was changed"
[[ $(installed_value DisplayVersion) == "$version" ]] || note "DisplayVersion is '$(installed_value DisplayVersion)'"
[[ -z $(run_value) ]] || note "the update started Quellix with Windows again, though the user had turned it off"
# The close request took the program's own way out, which saves its settings.
settings_text | setting_line Mode >/dev/null || note "the running copy saved no settings: it was not asked to close"
check update_over_running_copy

# === A silent uninstall, with Quellix running =======================================================
wine reg add "$run_key" /v Quellix /t REG_SZ /d "\"$inst_w\\Quellix.exe\"" /f >/dev/null 2>&1
[[ -n $(run_value) ]] || give_up uninstall "no Run value could be written for the uninstaller to remove"
printf 'prog\r\n' >"$inst/Quellix.prog"
printf 'log\n' >"$inst/Quellix.log"
start_quellix "$inst"
started before_uninstall
run_setup "$inst/Disinstalla.exe" /S || note "the uninstaller ended with $?"
# The uninstaller runs from a copy of itself and returns at once.
wait_for 60 uninstalled ||
  give_up uninstall "the uninstaller did not finish (see $work/setup.log)"
wait_for 30 quellix_ended || note "the running copy did not end"
left=$(find "$inst" -mindepth 1 -printf '%f\n' 2>/dev/null | sort | tr '\n' ' ')
[[ $left == "Quellix.list Quellix.log Quellix.prog " ]] || note "the folder holds: $left"
cmp -s "$inst/Quellix.list" "$work/changed.list" || note "the user's Quellix.list was changed"
[[ ! -e $start_menu/Quellix.lnk && ! -e "$start_menu/Manuale di Quellix.lnk" ]] || note "a shortcut is left"
[[ -z $(run_value) ]] || note "the Run value is left: $(run_value)"
uninstall_entry_gone || note "the Uninstall entry is left"
check silent_uninstall

e2e_finish "the setup's log"
