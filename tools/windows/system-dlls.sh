# Strovia ZR4172 — the DLLs a Windows binary of ours may import: Windows' own alone, since
# everything else (the MinGW runtime, zlib, the image codecs, Google Benchmark) is linked
# statically (cmake/mingw-w64-x86_64.cmake). Sourced by the scripts that check a binary.
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash

#   foreign_imports BINARY
# Prints one line for each DLL that BINARY imports and Windows does not ship, or one line when
# no import can be read at all; returns non-zero when it printed anything.
foreign_imports() {
    local binary="$1" imports dll found=0
    imports="$(x86_64-w64-mingw32-objdump -p "$binary" | awk '/DLL Name:/ { print $3 }')"
    if [ -z "$imports" ]; then
        echo "no imports read from $binary"
        return 1
    fi
    while read -r dll; do
        case "${dll,,}" in
            advapi32.dll|comdlg32.dll|dxgi.dll|gdi32.dll|imm32.dll|kernel32.dll|msvcrt.dll|ole32.dll|oleaut32.dll|\
            shell32.dll|shlwapi.dll|user32.dll|version.dll|wininet.dll|winmm.dll|ws2_32.dll|wsock32.dll) ;;
            *) echo "$(basename "$binary") imports $dll"; found=1 ;;
        esac
    done <<< "$imports"
    return "$found"
}
