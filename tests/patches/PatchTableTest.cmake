# Strovia ZR4172 — the table of which systems each framework patch is for: it names every patch
# and only systems this project builds for, each system's patches apply to Debian's framework by
# themselves (a patch must not lean on the context of one that system does not get), and the
# reader the configure uses refuses each kind of mistake in a table and picks a system's patches
# in file-name order.
# SPDX-License-Identifier: GPL-3.0-or-later

#   cmake -DSOURCE_DIR=... -DPACKAGED=<the package's module folder> -DWORK=<scratch folder>
#         -P PatchTableTest.cmake

cmake_minimum_required(VERSION 3.22)
include("${SOURCE_DIR}/cmake/JucePatchTable.cmake")

set(failures "")
function(fail text)
    set(failures "${failures}\n  ${text}" PARENT_SCOPE)
endfunction()

# The project's own table, and each system's set applied to fresh copies of the package.
set(patches_dir "${SOURCE_DIR}/patches/juce")
file(GLOB every_patch LIST_DIRECTORIES false "${patches_dir}/*.patch")
set(for_some_system "")
set(table_error "")
foreach(system IN LISTS ZR4172_PATCH_SYSTEMS)
    zr4172_juce_patches_for("${patches_dir}" "${system}" patches table_error)
    if(table_error)
        fail("patches/juce/systems.txt:\n${table_error}")
        break()
    endif()
    list(APPEND for_some_system ${patches})

    set(copy "${WORK}/${system}")
    file(REMOVE_RECURSE "${copy}")
    file(MAKE_DIRECTORY "${copy}")
    set(modules "")
    foreach(patch IN LISTS patches)
        zr4172_juce_patch_files("${patch}" files error)
        if(error)
            fail("${error}")
        endif()
        foreach(path IN LISTS files)
            string(REGEX REPLACE "/.*$" "" module "${path}")
            list(APPEND modules "${module}")
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES modules)
    foreach(module IN LISTS modules)
        file(COPY "${PACKAGED}/${module}" DESTINATION "${copy}")
    endforeach()
    zr4172_apply_juce_patches("${copy}" "${patches}" error)
    if(error)
        fail("the ${system} patches do not apply by themselves: ${error}")
    endif()
    file(REMOVE_RECURSE "${copy}")
    list(LENGTH patches count)
    message(STATUS "${system}: ${count} patches, applied by themselves")
endforeach()
foreach(patch IN LISTS every_patch)
    if(NOT table_error AND NOT patch IN_LIST for_some_system)
        get_filename_component(name "${patch}" NAME)
        fail("${name} is for no system")
    endif()
endforeach()

# The reader against tables with one mistake each, over a folder of three patch files: the
# table's text (lines split at '|') and a piece of the error it must give.
set(folder "${WORK}/table")
file(REMOVE_RECURSE "${folder}")
file(MAKE_DIRECTORY "${folder}")
foreach(name 10-a 20-b 30-c)
    file(WRITE "${folder}/${name}.patch" "--- a/juce_events/x.cpp\n+++ b/juce_events/x.cpp\n")
endforeach()
set(cases
    "a patch without its line"    "10-a.patch Linux|20-b.patch Linux"                           "30-c.patch: not in systems.txt"
    "a file that is not there"    "10-a.patch Linux|20-b.patch Linux|30-c.patch Linux|40-d.patch Linux" "40-d.patch: no such patch file"
    "a system never built"        "10-a.patch Linux|20-b.patch Linux Darwin|30-c.patch Linux"    "unknown system 'Darwin'"
    "a system in the wrong case"  "10-a.patch Linux|20-b.patch linux|30-c.patch Linux"           "unknown system 'linux'"
    "a line without systems"      "10-a.patch Linux|20-b.patch|30-c.patch Linux"                 "20-b.patch: no system given"
    "a patch listed twice"        "10-a.patch Linux|20-b.patch Linux|30-c.patch Linux|20-b.patch Windows" "20-b.patch: listed twice")
list(LENGTH cases length)
math(EXPR last "${length} - 1")
foreach(i RANGE 0 ${last} 3)
    math(EXPR t "${i} + 1")
    math(EXPR e "${i} + 2")
    list(GET cases ${i} what)
    list(GET cases ${t} text)
    list(GET cases ${e} expected)
    string(REPLACE "|" "\n" text "${text}")
    file(WRITE "${folder}/systems.txt" "${text}\n")
    zr4172_juce_patches_for("${folder}" Linux patches error)
    string(FIND "${error}" "${expected}" found)
    if(found EQUAL -1)
        fail("${what}: expected an error naming \"${expected}\", got \"${error}\"")
    endif()
endforeach()

file(REMOVE "${folder}/systems.txt")
zr4172_juce_patches_for("${folder}" Linux patches error)
if(NOT error MATCHES "systems.txt is missing")
    fail("no table: expected an error, got \"${error}\"")
endif()

# A good table, out of order, with comments, tabs and a patch for Windows alone: each system
# gets its own patches in file-name order, a system no line names gets none.
file(WRITE "${folder}/systems.txt"
     "# which systems\n30-c.patch\tLinux   Windows  # both\n\n10-a.patch Linux\n20-b.patch Windows\n")
set(expected_Linux "10-a.patch;30-c.patch")
set(expected_Windows "20-b.patch;30-c.patch")
set(expected_Darwin "")
foreach(system Linux Windows Darwin)
    zr4172_juce_patches_for("${folder}" ${system} patches error)
    if(error)
        fail("a good table: unexpected error \"${error}\"")
    endif()
    set(names "")
    foreach(patch IN LISTS patches)
        get_filename_component(name "${patch}" NAME)
        list(APPEND names "${name}")
    endforeach()
    if(NOT names STREQUAL expected_${system})
        fail("a good table: ${system} gets \"${names}\", expected \"${expected_${system}}\"")
    endif()
endforeach()
file(REMOVE_RECURSE "${folder}")

if(failures)
    message(FATAL_ERROR "FAILED:${failures}")
endif()
message(STATUS "The patch table names every patch and only known systems; each system's set applies")
