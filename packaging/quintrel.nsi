; The Windows installer of Quintrel, built by scripts/package-windows with Debian's makensis from
; the folder that `cmake --install` of the Windows build gives (SOURCE). The 64-bit stubs: the
; program is 64-bit, and Debian's Wine, which tests the installer, runs 64-bit programs only.
; Defines from the script: VERSION, SOURCE, OUTFILE, FICHIERS (the Delete lines of the files
; installed, generated from SOURCE so that the uninstaller removes those and nothing else).
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "Sections.nsh"

!define CLE_DESINSTALLATION "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quintrel"
!define TYPE_FICHIER "Quintrel.handling"

Name "Quintrel ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Quintrel"
RequestExecutionLevel admin
BrandingText "Quintrel ${VERSION}"

!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\quintrel.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

Section "Quintrel" SectionProgramme
  SectionIn RO
  SetRegView 64
  SetShellVarContext all
  ; The editor looks up Readme.txt, mini_screen\ and backup\ in its working folder: the
  ; shortcut starts it in its own folder (the output path when the shortcut is made).
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}\*.*"
  WriteUninstaller "$INSTDIR\desinstaller.exe"
  CreateShortcut "$SMPROGRAMS\Quintrel.lnk" "$INSTDIR\quintrel.exe" "" "$INSTDIR\quintrel.exe" 0 \
    SW_SHOWNORMAL "" "Éditeur du fichier handling.dat de Morvane"

  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "DisplayName" "Quintrel"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "DisplayIcon" "$INSTDIR\quintrel.exe"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "UninstallString" '"$INSTDIR\desinstaller.exe"'
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "QuietUninstallString" '"$INSTDIR\desinstaller.exe" /S'
  WriteRegDWORD HKLM "${CLE_DESINSTALLATION}" "NoModify" 1
  WriteRegDWORD HKLM "${CLE_DESINSTALLATION}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${CLE_DESINSTALLATION}" "EstimatedSize" $0
SectionEnd

; Off unless chosen on the components page, or /ASSOCIER on a silent install's command line:
; many programs own .dat files. The previous owner is kept and given back on uninstall.
Section /o "Ouvrir les fichiers .dat avec Quintrel" SectionAssociation
  SetRegView 64
  WriteRegStr HKLM "Software\Classes\${TYPE_FICHIER}" "" "Fichier handling de Morvane"
  WriteRegStr HKLM "Software\Classes\${TYPE_FICHIER}\DefaultIcon" "" "$INSTDIR\quintrel.exe,0"
  WriteRegStr HKLM "Software\Classes\${TYPE_FICHIER}\shell\open\command" "" \
    '"$INSTDIR\quintrel.exe" "%1"'
  ReadRegStr $0 HKLM "Software\Classes\.dat" ""
  StrCmp $0 "${TYPE_FICHIER}" +2
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "AncienTypeDat" $0
  WriteRegStr HKLM "Software\Classes\.dat" "" "${TYPE_FICHIER}"
  WriteRegStr HKLM "Software\Classes\.dat\OpenWithProgids" "${TYPE_FICHIER}" ""
SectionEnd

Function .onInit
  SetRegView 64
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/ASSOCIER" $1
  IfErrors sansAssociation
  !insertmacro SelectSection ${SectionAssociation}
  sansAssociation:
FunctionEnd

Section "Uninstall"
  SetRegView 64
  SetShellVarContext all
  Delete "$SMPROGRAMS\Quintrel.lnk"
  ; The files installed, by name: a folder chosen by the user may hold others.
  !include "${FICHIERS}"
  Delete "$INSTDIR\desinstaller.exe"
  RMDir "$INSTDIR"

  ReadRegStr $0 HKLM "Software\Classes\.dat" ""
  StrCmp $0 "${TYPE_FICHIER}" 0 associationRendue
  ReadRegStr $1 HKLM "${CLE_DESINSTALLATION}" "AncienTypeDat"
  StrCmp $1 "" 0 +3
  DeleteRegValue HKLM "Software\Classes\.dat" ""
  Goto associationRendue
  WriteRegStr HKLM "Software\Classes\.dat" "" $1
  associationRendue:
  DeleteRegValue HKLM "Software\Classes\.dat\OpenWithProgids" "${TYPE_FICHIER}"
  DeleteRegKey /ifempty HKLM "Software\Classes\.dat\OpenWithProgids"
  DeleteRegKey /ifempty HKLM "Software\Classes\.dat"
  DeleteRegKey HKLM "Software\Classes\${TYPE_FICHIER}"
  DeleteRegKey HKLM "${CLE_DESINSTALLATION}"
SectionEnd
