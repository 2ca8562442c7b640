; Strovia ZR4172 — the Windows installer and uninstaller (NSIS), made by tools/windows/build.sh.
; SPDX-License-Identifier: GPL-3.0-or-later

; Installs the VST3 into Common Files\VST3, the VST2 DLL into a folder the user picks, the app
; with a Start-menu entry, and the factory presets and the manual into the user's Documents
; folder. A preset already there (the user's own, or one the user changed) is never written
; over. The uninstaller removes what the install put in place and keeps every preset that is
; not byte for byte the one it installed.
;
; Paths on the building machine (${PACKAGE}...) use "/", paths on Windows "\".
; Defines given by build.sh: IDENTITY (<build>/identity.nsh, written by the configure from
; cmake/Identity.cmake: the product's name, maker, version and folder names), PACKAGE (the
; folder of files to install), OUTFILE, PRESETS (a generated list of "!insertmacro
; FactoryPreset" lines, one per factory preset) and PRESET_FOLDERS (a generated list of
; "!insertmacro FactoryFolder" lines, one per sub-folder).
; Silent: Setup.exe /S [/VST2DIR=folder] [/D=app folder, last]

; A 64-bit installer: it installs 64-bit plug-ins, and runs where only 64-bit Windows (or Wine) is.
Target amd64-unicode
!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "TextFunc.nsh"
!include "LogicLib.nsh"

!include "${IDENTITY}"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT_FOLDER}"
!define SETTINGS_KEY "Software\${MAKER_FOLDER}\${PRODUCT_FOLDER}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${MAKER_FOLDER}\${PRODUCT}"
RequestExecutionLevel admin
SetCompressor /SOLID lzma

Var Vst2Dir
Var PresetDir
Var ManualDir

!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_LICENSE "${PACKAGE}/LICENSE.md"
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_HEADER_TEXT "VST2 folder"
!define MUI_PAGE_HEADER_SUBTEXT "Where your host looks for VST2 plug-ins."
!define MUI_DIRECTORYPAGE_TEXT_TOP "The VST2 plug-in (${PRODUCT}.dll) goes into this folder."
!define MUI_DIRECTORYPAGE_VARIABLE $Vst2Dir
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
    SetRegView 64
    StrCpy $Vst2Dir "$PROGRAMFILES64\Steinberg\VstPlugins"
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/VST2DIR=" $R1
    ${IfNot} ${Errors}
        StrCpy $Vst2Dir $R1
    ${EndIf}
FunctionEnd

; One factory preset: copied from the install folder's pristine set into the Documents folder
; unless a file of that name is there already, and then listed as the install's.
!macro FactoryPreset FOLDER NAME
    CreateDirectory "$PresetDir\${FOLDER}"
    ${IfNot} ${FileExists} "$PresetDir\${FOLDER}\${NAME}"
        CopyFiles /SILENT "$INSTDIR\factory-presets\${FOLDER}\${NAME}" "$PresetDir\${FOLDER}\${NAME}"
        FileWrite $9 "${FOLDER}\${NAME}$\r$\n"
    ${EndIf}
!macroend

Section "Install"
    SetShellVarContext current
    StrCpy $PresetDir "$DOCUMENTS\${MAKER_FOLDER}\Presets\${PRODUCT_FOLDER}"
    StrCpy $ManualDir "$DOCUMENTS\${MAKER_FOLDER}\User Manuals"

    SetOutPath "$INSTDIR"
    File "${PACKAGE}/${PRODUCT}.exe"
    File "${PACKAGE}/LICENSE.md"
    SetOutPath "$INSTDIR\factory-presets"
    File /r "${PACKAGE}/Documents/${MAKER_FOLDER}/Presets/${PRODUCT_FOLDER}/*.*"

    SetOutPath "$COMMONFILES64\VST3"
    File /r "${PACKAGE}/VST3/${PRODUCT}.vst3"
    CreateDirectory "$Vst2Dir"
    SetOutPath "$Vst2Dir"
    File "${PACKAGE}/VST2/${PRODUCT}.dll"
    SetOutPath "$ManualDir"
    File "${PACKAGE}/Documents/${MAKER_FOLDER}/User Manuals/${MANUAL_FILE}"

    CreateDirectory "$PresetDir"
    FileOpen $9 "$INSTDIR\installed-presets.txt" a
    FileSeek $9 0 END
    !include "${PRESETS}"
    FileClose $9

    SetShellVarContext all
    CreateDirectory "$SMPROGRAMS\${MAKER_FOLDER}"
    CreateShortcut "$SMPROGRAMS\${MAKER_FOLDER}\${PRODUCT}.lnk" "$INSTDIR\${PRODUCT}.exe"

    WriteRegStr HKLM "${SETTINGS_KEY}" "Vst2Dir" "$Vst2Dir"
    WriteRegStr HKLM "${SETTINGS_KEY}" "PresetDir" "$PresetDir"
    WriteRegStr HKLM "${SETTINGS_KEY}" "ManualDir" "$ManualDir"
    WriteUninstaller "$INSTDIR\Uninstall.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${MAKER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
SectionEnd

; $R0 = 1 when the two files $R1 and $R2 hold the same bytes, else 0.
!macro FactoryFolder FOLDER
    RMDir "$PresetDir\${FOLDER}"
!macroend

Function un.SameBytes
    StrCpy $R0 0
    ClearErrors
    FileOpen $R3 $R1 r
    IfErrors done
    FileOpen $R4 $R2 r
    IfErrors close1
    ${Do}
        ClearErrors
        FileReadByte $R3 $R5
        ${If} ${Errors}
            ClearErrors
            FileReadByte $R4 $R6
            ${If} ${Errors}
                StrCpy $R0 1
            ${EndIf}
            ${ExitDo}
        ${EndIf}
        FileReadByte $R4 $R6
        ${If} ${Errors}
        ${OrIf} $R5 != $R6
            ${ExitDo}
        ${EndIf}
    ${Loop}
    FileClose $R4
close1:
    FileClose $R3
done:
FunctionEnd

Function un.onInit
    SetRegView 64
FunctionEnd

Section "Uninstall"
    ReadRegStr $Vst2Dir HKLM "${SETTINGS_KEY}" "Vst2Dir"
    ReadRegStr $PresetDir HKLM "${SETTINGS_KEY}" "PresetDir"
    ReadRegStr $ManualDir HKLM "${SETTINGS_KEY}" "ManualDir"

    ; The factory presets this install put in place, unless the user changed them since.
    ClearErrors
    FileOpen $8 "$INSTDIR\installed-presets.txt" r
    ${IfNot} ${Errors}
        ${Do}
            ClearErrors
            FileRead $8 $7
            ${If} ${Errors}
                ${ExitDo}
            ${EndIf}
            ${un.TrimNewLines} $7 $7
            ${If} $7 != ""
                StrCpy $R1 "$PresetDir\$7"
                StrCpy $R2 "$INSTDIR\factory-presets\$7"
                Call un.SameBytes
                ${If} $R0 == 1
                    Delete "$R1"
                ${EndIf}
            ${EndIf}
        ${Loop}
        FileClose $8
    ${EndIf}
    ; Folders left empty go; any holding a preset of the user's stay.
    !include "${PRESET_FOLDERS}"
    RMDir "$PresetDir"

    Delete "$ManualDir\${MANUAL_FILE}"
    RMDir "$ManualDir"
    Delete "$Vst2Dir\${PRODUCT}.dll"
    RMDir /r "$COMMONFILES64\VST3\${PRODUCT}.vst3"
    SetShellVarContext all
    Delete "$SMPROGRAMS\${MAKER_FOLDER}\${PRODUCT}.lnk"
    RMDir "$SMPROGRAMS\${MAKER_FOLDER}"

    RMDir /r "$INSTDIR\factory-presets"
    Delete "$INSTDIR\installed-presets.txt"
    Delete "$INSTDIR\${PRODUCT}.exe"
    Delete "$INSTDIR\LICENSE.md"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${SETTINGS_KEY}"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
