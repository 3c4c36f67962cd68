; The per-user installer, Quellix-<version>-setup.exe. The build runs makensis with:
;   -DVERSION=a.b.c        the project's version (project() in the top CMakeLists.txt)
;   -DPROGRAM=path         the Quellix.exe just built
;   -DRESOURCES=path       resources/, for the manual and the example lists
;   -DICON=path            the program's icon, drawn by the build from its text
;   -DWEBSITE=address      the address shown in the installed programs' list
;   -DOUTFILE=path         where the setup goes
; It asks for no administrator rights: everything it writes is the current user's.

Unicode true
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!ifndef VERSION | PROGRAM | RESOURCES | ICON | WEBSITE | OUTFILE
  !error "makensis -DVERSION=... -DPROGRAM=... -DRESOURCES=... -DICON=... -DWEBSITE=... -DOUTFILE=... (the build's target quellix_setup passes them)"
!endif

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quellix"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define SETTINGS_KEY "Software\Quellix"
!define UNINSTALLER "Disinstalla.exe"
!define PROGRAM_LINK "$SMPROGRAMS\Quellix.lnk"
!define MANUAL_LINK "$SMPROGRAMS\Manuale di Quellix.lnk"
; The panel's window: a close request to it ends Quellix as another program's close does,
; with its settings saved.
!define PANEL_CLASS "QuellixForm"
!define PANEL_TITLE "Quellix!"

!include MUI2.nsh
!include nsDialogs.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WinMessages.nsh

Name "Quellix"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Quellix"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Quellix ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
Page custom StartupPage StartupPageLeave
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\Quellix.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Avvia Quellix"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Italian"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ITALIAN} "ProductName" "Quellix"
VIAddVersionKey /LANG=${LANG_ITALIAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ITALIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ITALIAN} "FileDescription" "Installazione di Quellix ${VERSION}"
VIAddVersionKey /LANG=${LANG_ITALIAN} "CompanyName" "Quellix"
VIAddVersionKey /LANG=${LANG_ITALIAN} "LegalCopyright" "Quellix"

Var StartWithWindows ; 1: the Run value names the installed exe
Var StartupBox

; --- Shared by the installer and the uninstaller --------------------------------------------
!macro SHARED_FUNCTIONS PREFIX
; A running Quellix is asked to end, and waited for, so that its exe can be replaced or
; removed and its settings are saved. One that does not end leaves the choice to the user;
; silently, the setup gives up.
Function ${PREFIX}CloseRunningQuellix
  retry:
  FindWindow $0 "${PANEL_CLASS}" "${PANEL_TITLE}"
  ${If} $0 = 0
    Return
  ${EndIf}
  DetailPrint "Chiusura di Quellix in esecuzione..."
  System::Call 'user32::GetWindowThreadProcessId(p r0, *i 0 r1)'
  ; SYNCHRONIZE: enough to wait for its end.
  System::Call 'kernel32::OpenProcess(i 0x00100000, i 0, i r1) p .r2'
  System::Call 'user32::PostMessageW(p r0, i ${WM_CLOSE}, p 0, p 0)'
  ; $3: 0 once it has ended (WAIT_OBJECT_0), else 258 (WAIT_TIMEOUT).
  ${If} $2 P<> 0
    System::Call 'kernel32::WaitForSingleObject(p r2, i 30000) i .r3'
    System::Call 'kernel32::CloseHandle(p r2)'
  ${Else}
    ; No handle on the process: its panel's going stands for its end.
    StrCpy $3 258
    StrCpy $4 0
    ${Do}
      Sleep 250
      IntOp $4 $4 + 1
      IsWindow $0 +3 0
      StrCpy $3 0
      ${Break}
    ${LoopUntil} $4 >= 120
  ${EndIf}
  ${If} $3 = 0
    Return
  ${EndIf}
  MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
    "Quellix è ancora in esecuzione e non si è chiuso.$\r$\nChiudetelo (comando $\"Chiudi$\") e premete Riprova." \
    /SD IDCANCEL IDRETRY retry
  Abort "Quellix è ancora in esecuzione."
FunctionEnd

; $0: 1 when the start-with-Windows value names this copy's exe, quoted or not (letters of
; either case), else 0.
Function ${PREFIX}RunValueNamesThisCopy
  ReadRegStr $0 HKCU "${RUN_KEY}" "Quellix"
  ${If} $0 == '"$INSTDIR\Quellix.exe"'
  ${OrIf} $0 == "$INSTDIR\Quellix.exe"
    StrCpy $0 1
  ${Else}
    StrCpy $0 0
  ${EndIf}
FunctionEnd

; The value goes only when it names this copy; one that names another copy is the user's.
Function ${PREFIX}RemoveRunValueOfThisCopy
  Call ${PREFIX}RunValueNamesThisCopy
  ${If} $0 = 1
    DeleteRegValue HKCU "${RUN_KEY}" "Quellix"
  ${EndIf}
FunctionEnd
!macroend
!insertmacro SHARED_FUNCTIONS ""
!insertmacro SHARED_FUNCTIONS "un."

; --- The installer ------------------------------------------------------------------------------
Function .onInit
  SetShellVarContext current
  ; A first install starts with Windows; an update keeps what the user chose since, in the
  ; tray menu or on this page.
  StrCpy $StartWithWindows 1
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
    Call RunValueNamesThisCopy
    StrCpy $StartWithWindows $0
  ${EndIf}
FunctionEnd

Function StartupPage
  !insertmacro MUI_HEADER_TEXT "Avvio con Windows" "Scegliete se Quellix deve partire a ogni accesso a Windows."
  nsDialogs::Create 1018
  Pop $0
  ${If} $0 == error
    Abort
  ${EndIf}
  ${NSD_CreateCheckbox} 0 0 100% 12u "Avvia Quellix con Windows"
  Pop $StartupBox
  ${If} $StartWithWindows = 1
    ${NSD_Check} $StartupBox
  ${EndIf}
  ${NSD_CreateLabel} 0 22u 100% 40u "Quellix partirà a ogni accesso e resterà nell'area di notifica. La scelta si può cambiare in ogni momento con la voce $\"Avvia con Windows$\" del menu dell'icona."
  Pop $0
  nsDialogs::Show
FunctionEnd

Function StartupPageLeave
  ${NSD_GetState} $StartupBox $0
  ${If} $0 = ${BST_CHECKED}
    StrCpy $StartWithWindows 1
  ${Else}
    StrCpy $StartWithWindows 0
  ${EndIf}
FunctionEnd

Section "Quellix" SectionProgram
  SectionIn RO
  Call CloseRunningQuellix
  SetOutPath "$INSTDIR"
  SetOverwrite on
  File "/oname=Quellix.exe" "${PROGRAM}"
  File "/oname=ReadMe.txt" "${RESOURCES}/ReadMe.txt"
  ; The user's lists stay as they are ("Quellix.list", "Quellix.prog", "Quellix.log" are
  ; never in this package but the example lists, which only a folder without a list file
  ; gets).
  ${IfNot} ${FileExists} "$INSTDIR\Quellix.list"
    File "/oname=Quellix.list" "${RESOURCES}/Quellix.list"
  ${EndIf}
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  CreateShortcut "${PROGRAM_LINK}" "$INSTDIR\Quellix.exe" "" "$INSTDIR\Quellix.exe" 0
  CreateShortcut "${MANUAL_LINK}" "$INSTDIR\ReadMe.txt"

  ; The same value, in the same form, as the tray menu's "Avvia con Windows" writes.
  ${If} $StartWithWindows = 1
    WriteRegStr HKCU "${RUN_KEY}" "Quellix" '"$INSTDIR\Quellix.exe"'
  ${Else}
    Call RemoveRunValueOfThisCopy
  ${EndIf}

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Quellix"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Quellix"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${WEBSITE}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Quellix.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ; In KB, as the list of installed programs reads it: the folder as it now stands.
  ${GetSize} "$INSTDIR" "/S=0B /G=0" $0 $1 $2
  IntOp $0 $0 + 1023
  IntOp $0 $0 / 1024
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; --- The uninstaller ----------------------------------------------------------------------------
Function un.onInit
  SetShellVarContext current
FunctionEnd

Section "Uninstall"
  Call un.CloseRunningQuellix
  Delete "$INSTDIR\Quellix.exe"
  Delete "$INSTDIR\ReadMe.txt"
  Delete "$INSTDIR\Quellix.list.tmp"
  Delete "$INSTDIR\Quellix.prog.tmp"
  ; The diagnostic trace is the program's own, not the user's.
  Delete "$INSTDIR\Quellix.trace"
  Delete "$INSTDIR\Quellix.trace.1"
  Delete "$INSTDIR\${UNINSTALLER}"
  Delete "${PROGRAM_LINK}"
  Delete "${MANUAL_LINK}"
  Call un.RemoveRunValueOfThisCopy
  DeleteRegKey HKCU "${UNINSTALL_KEY}"

  ; The user's rules, the close record and the settings stay unless the user says otherwise;
  ; silently, they stay.
  MessageBox MB_YESNO|MB_ICONQUESTION \
    "Tenere le vostre liste (Quellix.list, Quellix.prog), il registro delle chiusure (Quellix.log) e le impostazioni di Quellix?$\r$\nSe reinstallate Quellix, li ritroverete." \
    /SD IDYES IDYES kept
    Delete "$INSTDIR\Quellix.list"
    Delete "$INSTDIR\Quellix.list.bak"
    Delete "$INSTDIR\Quellix.prog"
    Delete "$INSTDIR\Quellix.prog.bak"
    Delete "$INSTDIR\Quellix.log"
    Delete "$INSTDIR\Quellix.log.1"
    DeleteRegKey HKCU "${SETTINGS_KEY}"
  kept:
  ; The folder goes only when nothing is left in it.
  RMDir "$INSTDIR"
SectionEnd
