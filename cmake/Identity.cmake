# Strovia ZR4172 — who the product is: the one place its name, maker, version, codes, folder
# names and addresses are written. The plug-in formats, the C++ header
# (processor/PluginIdentity.h.in), the artwork generator, the scripts (<build>/identity.sh) and
# the Windows installer (<build>/identity.nsh) all take them from here, so a new version is this
# file's one line.
# SPDX-License-Identifier: GPL-3.0-or-later

set(ZR4172_VERSION 1.0.1)

set(ZR4172_PRODUCT_NAME "Strovia ZR4172")
set(ZR4172_SHORT_NAME "ZR4172")
set(ZR4172_MAKER_NAME "Varnok")
# Four characters each, one upper-case letter at least in the maker's: hosts key the plug-in's
# settings and projects on them, so they never change.
set(ZR4172_PLUGIN_CODE "Vzr4")
set(ZR4172_MAKER_CODE "VRN_")
# Written into every preset and host state and compared exactly when one is read.
set(ZR4172_PRODUCT_ID "com.varnok.strovia.zr4172")

# The folders and files of the product on the user's disk: "<documents>/Varnok/Presets/
# StroviaZR4172", "<documents>/Varnok/User Manuals/StroviaZR4172 Manual.pdf",
# "<config>/Varnok/StroviaZR4172.settings", and the installer's folders and registry keys on
# Windows. Every version finds the user's presets and settings there, so they stay as they are
# whatever becomes of the names above.
set(ZR4172_MAKER_FOLDER "Varnok")
set(ZR4172_PRODUCT_FOLDER "StroviaZR4172")
set(ZR4172_MANUAL_FILE "${ZR4172_PRODUCT_FOLDER} Manual.pdf")

set(ZR4172_MAKER_WEBSITE "https://varnok.example")
set(ZR4172_MAKER_DOWNLOADS "${ZR4172_MAKER_WEBSITE}/downloads")
set(ZR4172_MAKER_EMAIL "support@varnok.example")
set(ZR4172_LV2_URI "${ZR4172_MAKER_WEBSITE}/plugins/strovia-zr4172")

# VST2 hosts read the version as major x 100 + minor x 10 + patch.
string(REPLACE "." ";" version_parts "${ZR4172_VERSION}")
list(GET version_parts 0 version_major)
list(GET version_parts 1 version_minor)
list(GET version_parts 2 version_patch)
math(EXPR ZR4172_VERSION_NUMBER "${version_major} * 100 + ${version_minor} * 10 + ${version_patch}")
# The framework's own encoding, which its VST2 wrapper answers hosts with.
math(EXPR ZR4172_VERSION_HEX "(${version_major} << 16) | (${version_minor} << 8) | ${version_patch}" OUTPUT_FORMAT HEXADECIMAL)

# Called once project() has set the build folder: the generated header (an INTERFACE library
# publishing it), the scripts' copy and the Windows installer's defines.
function(zr4172_write_identity)
    set(dir "${CMAKE_BINARY_DIR}/generated/identity")
    configure_file("${CMAKE_SOURCE_DIR}/processor/PluginIdentity.h.in" "${dir}/processor/PluginIdentity.h" @ONLY)
    configure_file("${CMAKE_SOURCE_DIR}/cmake/identity.sh.in" "${CMAKE_BINARY_DIR}/identity.sh" @ONLY)
    configure_file("${CMAKE_SOURCE_DIR}/cmake/identity.nsh.in" "${CMAKE_BINARY_DIR}/identity.nsh" @ONLY)
    add_library(zr4172_identity INTERFACE)
    target_include_directories(zr4172_identity INTERFACE "${dir}")
endfunction()
