# Strovia ZR4172 — binaries that run on Linux systems other than the one that built them: the
# image libraries and the C++ runtime linked in statically, nothing exported but the plug-in
# format's entry points, and no C library symbol newer than it must be. Every Linux build is
# made this way (make demo's and the tests' alike), so that what the tests load is what a
# release ships.
# SPDX-License-Identifier: GPL-3.0-or-later

if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux" OR WIN32)
    return()
endif()

# zlib, libpng and libjpeg-turbo from the pinned Debian sources, built once per machine into the
# user's cache (the pins decide when they are built again).
set(ZR4172_LINUX_LIBRARIES "" CACHE PATH "Folder for the static image libraries (default: below the user's cache folder)")
if(ZR4172_LINUX_LIBRARIES)
    set(libraries_dir "${ZR4172_LINUX_LIBRARIES}")
elseif(IS_ABSOLUTE "$ENV{XDG_CACHE_HOME}")
    set(libraries_dir "$ENV{XDG_CACHE_HOME}/strovia-zr4172/linux-libraries")
else()
    set(libraries_dir "$ENV{HOME}/.cache/strovia-zr4172/linux-libraries")
endif()
execute_process(COMMAND bash "${CMAKE_SOURCE_DIR}/tools/build-linux-libraries.sh" "${libraries_dir}"
                RESULT_VARIABLE built)
if(NOT built EQUAL 0)
    message(FATAL_ERROR "The static image libraries could not be built into ${libraries_dir} (see its build-*.log)")
endif()
set(prefix "${libraries_dir}/prefix")
# The release takes their licences from the sources they were built from.
file(WRITE "${CMAKE_BINARY_DIR}/linux-libraries-folder" "${libraries_dir}\n")

foreach(library z png16 jpeg)
    add_library(zr4172_static_${library} STATIC IMPORTED)
    set_target_properties(zr4172_static_${library} PROPERTIES
        IMPORTED_LOCATION "${prefix}/lib/lib${library}.a"
        INTERFACE_INCLUDE_DIRECTORIES "${prefix}/include")
endforeach()
set_target_properties(zr4172_static_png16 PROPERTIES INTERFACE_LINK_LIBRARIES "zr4172_static_z;m")

# The framework's core links the system's zlib by name: the static one instead.
get_target_property(core_links juce_core INTERFACE_LINK_LIBRARIES)
list(TRANSFORM core_links REPLACE "^z$" zr4172_static_z)
set_target_properties(juce_core PROPERTIES INTERFACE_LINK_LIBRARIES "${core_links}")

# The framework's image code links what pkg-config names (the system's shared libraries): the
# static ones instead, with their headers.
set_target_properties(pkgconfig_JUCE_IMG_LINUX_DEPS PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${prefix}/include"
    INTERFACE_LINK_LIBRARIES "zr4172_static_png16;zr4172_static_jpeg;zr4172_static_z"
    INTERFACE_LINK_OPTIONS ""
    INTERFACE_COMPILE_OPTIONS "")

# The entry points each plug-in format's host looks up, from the rules the release check holds
# every binary to; a linker version script makes everything else local.
set(rules "${CMAKE_SOURCE_DIR}/tools/release/portable-binaries.txt")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${rules}")
file(STRINGS "${rules}" export_lines REGEX "^exports ")
foreach(line IN LISTS export_lines)
    string(REPLACE " " ";" words "${line}")
    list(POP_FRONT words keyword format)
    set(ZR4172_ENTRY_POINTS_${format} ${words})
endforeach()

# Makes a binary portable: for a plug-in format (VST3, LV2, VST), only its entry points
# exported; for a program, nothing named. The C++ runtime and everything of the static
# libraries stay inside, hidden. libgcc's unwinder stays the system's libgcc_s.so.1, which every
# glibc system has (glibc loads it itself to cancel threads): GCC 12's static copy looks objects
# up with _dl_find_object, which would raise the glibc the binaries need to 2.35.
function(zr4172_portable target)
    set(format "${ARGN}")
    target_link_options(${target} PRIVATE -static-libstdc++ LINKER:--exclude-libs,ALL LINKER:--as-needed)
    set(baseline "${CMAKE_SOURCE_DIR}/cmake/portable/GlibcBaseline.cpp")
    target_sources(${target} PRIVATE "${baseline}")
    set_source_files_properties("${baseline}" TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -fno-builtin)
    if(format)
        set(script "${CMAKE_BINARY_DIR}/portable/${format}.map")
        list(JOIN ZR4172_ENTRY_POINTS_${format} "; " names)
        file(CONFIGURE OUTPUT "${script}" CONTENT "{\n    global: ${names};\n    local: *;\n};\n")
        target_link_options(${target} PRIVATE "LINKER:--version-script=${script}")
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${script}")
    endif()
endfunction()

# Our own folders' code in the plug-ins is compiled hidden too, as the framework's is: the
# version scripts decide what is exported, this keeps the code from reaching for symbols
# through the dynamic linker.
set(ZR4172_HIDDEN_VISIBILITY ON)
