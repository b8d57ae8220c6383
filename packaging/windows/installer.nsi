; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer, built by scripts/windows/build.sh with makensis:
;   makensis -DVERSION=... -DVERSION_DOTS=... -DPUBLISHER=... -DDESCRIPTION=...
;            -DCOPYRIGHT=... -DICON=... -DLICENCE=... -DFILES=... -DREMOVE=...
;            -DOUTFILE=...
; FILES installs the program folder file by file (SetOutPath and File lines, in
; sorted order) and REMOVE deletes exactly those files and their folders, so
; that uninstalling leaves nothing and never removes what it did not install.
; LICENCE is the GPL's text, shown on a page of its own.
; The interface is in the system's language where it is Russian, Ukrainian or
; German, and in English otherwise; /S installs or uninstalls silently, /D=FOLDER picks the folder.
;
; An earlier install, wherever it is, is uninstalled by its own uninstaller
; before the files go in, so that no file of it stays behind in either folder.
; The folders an install creates above its own (C:\Игры for C:\Игры\Pyrlax)
; are named in its entry, and removed with it, each only when empty.
; Neither the installer nor the uninstaller goes on while the game runs from
; the folders they would change: its files cannot be replaced or removed then.
; They say so and offer to try again; a silent run ends with status 2.

Unicode true
; 64-bit stubs and plugins: the program is 64-bit, and so is the Wine it is
; tested under.
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel admin

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include WinMessages.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pyrlax"

Name "Pyrlax"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Pyrlax"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Pyrlax ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; The finish page starts nothing: the installer runs as administrator, and
; what it started (the game, or an editor with the readme) would run so too.

!insertmacro MUI_PAGE_WELCOME
; The GPL grants rights and asks for no consent to install or run the game,
; so the page goes on with Next rather than "I Agree".
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!define MUI_PAGE_HEADER_TEXT "$(LicenceHeader)"
!define MUI_PAGE_HEADER_SUBTEXT "$(LicenceSubheader)"
!define MUI_LICENSEPAGE_TEXT_TOP "$(LicenceTop)"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "$(LicenceBottom)"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW LicenceShow
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one used where the system's is none of these.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Russian"
!insertmacro MUI_LANGUAGE "Ukrainian"
!insertmacro MUI_LANGUAGE "German"

LangString LicenceCaption ${LANG_ENGLISH} "$(^SetupCaption): Licence"
LangString LicenceCaption ${LANG_RUSSIAN} "$(^SetupCaption): лицензия"
LangString LicenceCaption ${LANG_UKRAINIAN} "$(^SetupCaption): ліцензія"
LangString LicenceCaption ${LANG_GERMAN} "$(^SetupCaption): Lizenz"
LangString LicenceHeader ${LANG_ENGLISH} "Licence"
LangString LicenceHeader ${LANG_RUSSIAN} "Лицензия"
LangString LicenceHeader ${LANG_UKRAINIAN} "Ліцензія"
LangString LicenceHeader ${LANG_GERMAN} "Lizenz"
LangString LicenceSubheader ${LANG_ENGLISH} "The terms on which Pyrlax may be shared and changed."
LangString LicenceSubheader ${LANG_RUSSIAN} "Условия, на которых Pyrlax можно распространять и изменять."
LangString LicenceSubheader ${LANG_UKRAINIAN} "Умови, на яких Pyrlax можна поширювати та змінювати."
LangString LicenceSubheader ${LANG_GERMAN} "Die Bedingungen, unter denen Pyrlax weitergegeben und verändert werden darf."
LangString LicenceTop ${LANG_ENGLISH} "Pyrlax is free software under the GNU General Public License:"
LangString LicenceTop ${LANG_RUSSIAN} "Pyrlax — свободная программа под GNU General Public License:"
LangString LicenceTop ${LANG_UKRAINIAN} "Pyrlax — вільна програма під GNU General Public License:"
LangString LicenceTop ${LANG_GERMAN} "Pyrlax ist freie Software unter der GNU General Public License:"
LangString LicenceBottom ${LANG_ENGLISH} "You need not accept this licence to install or play Pyrlax. It gives you the right to share and change the game on its terms. $_CLICK"
LangString LicenceBottom ${LANG_RUSSIAN} "Принимать эту лицензию для установки и игры не нужно. Она даёт право распространять и изменять игру на её условиях. $_CLICK"
LangString LicenceBottom ${LANG_UKRAINIAN} "Приймати цю ліцензію для встановлення та гри не потрібно. Вона дає право поширювати та змінювати гру на її умовах. $_CLICK"
LangString LicenceBottom ${LANG_GERMAN} "Um Pyrlax zu installieren oder zu spielen, müssen Sie diese Lizenz nicht annehmen. Sie gibt Ihnen das Recht, das Spiel zu ihren Bedingungen weiterzugeben und zu verändern. $_CLICK"
; $0 is the folder the game runs from.
LangString GameRunning ${LANG_ENGLISH} "Pyrlax is running from $0. Its files cannot be replaced while it runs: close the game, then choose Retry."
LangString GameRunning ${LANG_RUSSIAN} "Pyrlax запущена из папки $0. Пока игра работает, её файлы нельзя заменить: закройте игру и повторите попытку."
LangString GameRunning ${LANG_UKRAINIAN} "Pyrlax запущено з теки $0. Поки гра працює, її файли не можна замінити: закрийте гру та спробуйте знову."
LangString GameRunning ${LANG_GERMAN} "Pyrlax läuft aus dem Ordner $0. Solange das Spiel läuft, lassen sich seine Dateien nicht ersetzen: Beenden Sie das Spiel und wählen Sie dann Wiederholen."
LangString un.GameRunning ${LANG_ENGLISH} "Pyrlax is running from $0. Its files cannot be removed while it runs: close the game, then choose Retry."
LangString un.GameRunning ${LANG_RUSSIAN} "Pyrlax запущена из папки $0. Пока игра работает, её файлы нельзя удалить: закройте игру и повторите попытку."
LangString un.GameRunning ${LANG_UKRAINIAN} "Pyrlax запущено з теки $0. Поки гра працює, її файли не можна видалити: закрийте гру та спробуйте знову."
LangString un.GameRunning ${LANG_GERMAN} "Pyrlax läuft aus dem Ordner $0. Solange das Spiel läuft, lassen sich seine Dateien nicht entfernen: Beenden Sie das Spiel und wählen Sie dann Wiederholen."
; $0 is the earlier install's folder, $1 its uninstaller's exit status.
LangString EarlierStays ${LANG_ENGLISH} "The earlier install of Pyrlax in $0 could not be removed (status $1). Uninstall it from Apps & features, then run this installer again."
LangString EarlierStays ${LANG_RUSSIAN} "Не удалось удалить прежнюю установку Pyrlax в папке $0 (код $1). Удалите её в «Приложениях и возможностях» и запустите установку снова."
LangString EarlierStays ${LANG_UKRAINIAN} "Не вдалося видалити попереднє встановлення Pyrlax у теці $0 (код $1). Видаліть його в «Програмах і засобах» і запустіть встановлення знову."
LangString EarlierStays ${LANG_GERMAN} "Die frühere Installation von Pyrlax in $0 ließ sich nicht entfernen (Status $1). Deinstallieren Sie sie unter „Apps & Features“ und starten Sie diese Installation dann erneut."

VIProductVersion "${VERSION_DOTS}"
VIFileVersion "${VERSION_DOTS}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "Pyrlax"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "Pyrlax ${VERSION} setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "${COPYRIGHT}"

; The folder of an earlier install, from its uninstall entry; empty if none.
Var Earlier
; The highest folder an install created above its own; empty if none.
Var Created

; Removes the folders above $0 up to $1, the highest one an install created,
; each only when empty; nothing when $1 is empty.
!macro RemoveCreatedFunction PREFIX
Function ${PREFIX}RemoveCreated
    ${If} $1 != ""
        ${Do}
            ${GetParent} $0 $0
            ${IfThen} $0 == "" ${|} ${ExitDo} ${|}
            RMDir $0
            ${IfThen} $0 == $1 ${|} ${ExitDo} ${|}
        ${Loop}
    ${EndIf}
FunctionEnd
!macroend
!insertmacro RemoveCreatedFunction ""
!insertmacro RemoveCreatedFunction "un."

; Returns when pyrlax.exe in the folder $0 is not running, or is not there.
; A running program's file cannot be opened for writing, which replacing or
; removing it needs. While it runs, the user is told why nothing can go on
; and may try again; cancelling, and any silent run, ends the installer or
; uninstaller with status 2.
!macro GameStoppedFunction PREFIX
Function ${PREFIX}GameStopped
    retry:
    IfFileExists "$0\pyrlax.exe" 0 stopped
    ClearErrors
    FileOpen $1 "$0\pyrlax.exe" a
    IfErrors running
    FileClose $1
    Goto stopped
    running:
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(${PREFIX}GameRunning)" /SD IDCANCEL IDRETRY retry
    SetErrorLevel 2
    Quit
    stopped:
FunctionEnd
!macroend
!insertmacro GameStoppedFunction ""
!insertmacro GameStoppedFunction "un."

Function .onInit
    SetShellVarContext all
    SetRegView 64
    ReadRegStr $Earlier HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $Earlier != ""
        StrCpy $0 $Earlier
        Call GameStopped
    ${EndIf}
FunctionEnd

Function LicenceShow
    SendMessage $HWNDPARENT ${WM_SETTEXT} 0 "STR:$(LicenceCaption)"
FunctionEnd

Function un.onInit
    SetShellVarContext all
    SetRegView 64
    ; Run from Windows' temporary folder, as NSIS's copy in ~nsuN.tmp, the
    ; uninstaller cannot remove itself. NSIS has marked the folder and then the
    ; copy for removal at the next start of Windows, which takes them in that
    ; order and so leaves the folder, not yet empty at its turn; marked once
    ; more, it goes after the copy, however the uninstaller ends.
    ${GetFileName} $EXEDIR $0
    StrCpy $0 $0 4
    ${If} $0 == "~nsu"
        RMDir /REBOOTOK $EXEDIR
    ${EndIf}
    StrCpy $0 $INSTDIR
    Call un.GameStopped
FunctionEnd

Section
    ; Again, now that the folder is chosen: the game may have been started
    ; while the pages were shown.
    StrCpy $0 $INSTDIR
    Call GameStopped
    ${If} $Earlier != ""
        StrCpy $0 $Earlier
        Call GameStopped
    ${EndIf}
    ; The earlier install's own uninstaller knows its files. Run in place
    ; (_?=) it waits and leaves itself behind, removed here with its folder.
    ${If} $Earlier != ""
    ${AndIf} ${FileExists} "$Earlier\uninstall.exe"
        ReadRegStr $Created HKLM "${UNINSTALL_KEY}" "CreatedFolder"
        DetailPrint "$Earlier\uninstall.exe /S"
        ClearErrors
        ExecWait '"$Earlier\uninstall.exe" /S _?=$Earlier' $1
        ${If} ${Errors}
        ${OrIf} $1 != 0
            StrCpy $0 $Earlier
            MessageBox MB_OK|MB_ICONSTOP "$(EarlierStays)" /SD IDOK
            SetErrorLevel 2
            Quit
        ${EndIf}
        Delete "$Earlier\uninstall.exe"
        RMDir "$Earlier"
        StrCpy $0 $Earlier
        StrCpy $1 $Created
        Call RemoveCreated
    ${EndIf}
    ; The highest folder above this install's that is not there yet.
    StrCpy $Created ""
    StrCpy $0 $INSTDIR
    ${Do}
        ${GetParent} $0 $0
        ${IfThen} $0 == "" ${|} ${ExitDo} ${|}
        ${IfThen} ${FileExists} "$0\*.*" ${|} ${ExitDo} ${|}
        StrCpy $Created $0
    ${Loop}
    !include "${FILES}"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    SetOutPath "$INSTDIR"
    CreateShortcut "$SMPROGRAMS\Pyrlax.lnk" "$INSTDIR\pyrlax.exe" "" "$INSTDIR\pyrlax.exe" 0

    ; The entry in "Apps & features".
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Pyrlax"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Comments" "${DESCRIPTION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pyrlax.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${If} $Created != ""
        WriteRegStr HKLM "${UNINSTALL_KEY}" "CreatedFolder" "$Created"
    ${EndIf}
    ; The size in KiB, of the folder as installed.
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
    ; The game may have been started while the confirmation page was shown.
    StrCpy $0 $INSTDIR
    Call un.GameStopped
    Delete "$SMPROGRAMS\Pyrlax.lnk"
    !include "${REMOVE}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    StrCpy $0 $INSTDIR
    ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "CreatedFolder"
    Call un.RemoveCreated
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
