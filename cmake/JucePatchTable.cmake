# Strovia ZR4172 — which framework patches a system gets (patches/juce/systems.txt), and how a
# set of them is applied. Used by the configure (cmake/JucePatches.cmake) and, in script mode,
# by the test of the table (tests/patches/PatchTableTest.cmake), so both read it the same way.
# SPDX-License-Identifier: GPL-3.0-or-later

# The systems this project builds for, as CMAKE_SYSTEM_NAME names them.
set(ZR4172_PATCH_SYSTEMS Linux Windows)

# The patches of `dir` listed for `system` in dir/systems.txt, full paths in file-name order,
# into out_patches. Every mistake in the table is named in out_error (empty when there is none):
# a patch file without its line, a line naming no file of the folder or a file twice, a line
# without systems or with one this project does not build for. A system that no line names
# gets no patches.
function(zr4172_juce_patches_for dir system out_patches out_error)
    set(errors "")
    set(selected "")
    set(listed "")
    set(table "${dir}/systems.txt")
    if(NOT EXISTS "${table}")
        set(${out_patches} "" PARENT_SCOPE)
        set(${out_error} "${table} is missing: it says which systems each patch is for." PARENT_SCOPE)
        return()
    endif()

    file(STRINGS "${table}" lines ENCODING UTF-8)
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "#.*$" "" line "${line}")
        string(STRIP "${line}" line)
        if(line STREQUAL "")
            continue()
        endif()
        string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
        list(POP_FRONT fields name)
        if(NOT name MATCHES "\\.patch$" OR NOT EXISTS "${dir}/${name}")
            list(APPEND errors "${name}: no such patch file in ${dir}")
            continue()
        endif()
        if(name IN_LIST listed)
            list(APPEND errors "${name}: listed twice")
            continue()
        endif()
        list(APPEND listed "${name}")
        if(NOT fields)
            list(APPEND errors "${name}: no system given")
        endif()
        foreach(named IN LISTS fields)
            if(NOT named IN_LIST ZR4172_PATCH_SYSTEMS)
                list(JOIN ZR4172_PATCH_SYSTEMS ", " known)
                list(APPEND errors "${name}: unknown system '${named}' (known: ${known})")
            endif()
        endforeach()
        if(system IN_LIST fields)
            list(APPEND selected "${dir}/${name}")
        endif()
    endforeach()

    file(GLOB present LIST_DIRECTORIES false RELATIVE "${dir}" "${dir}/*.patch")
    foreach(name IN LISTS present)
        if(NOT name IN_LIST listed)
            list(APPEND errors "${name}: not in systems.txt (add its line: which systems is it for?)")
        endif()
    endforeach()

    list(SORT selected)
    list(JOIN errors "\n" errors)
    set(${out_patches} "${selected}" PARENT_SCOPE)
    set(${out_error} "${errors}" PARENT_SCOPE)
endfunction()

# The files a patch changes, as <module>/<path> (from its '--- a/...' and '+++ b/...' lines),
# into out_files; out_error names a patch that changes no file below a juce_* module.
function(zr4172_juce_patch_files patch out_files out_error)
    file(STRINGS "${patch}" names REGEX "^(---|\\+\\+\\+) [^/ \t]+/juce_")
    set(files "")
    foreach(line IN LISTS names)
        string(REGEX REPLACE "^(---|\\+\\+\\+) [^/ \t]+/([^\t]+).*$" "\\2" path "${line}")
        list(APPEND files "${path}")
    endforeach()
    list(REMOVE_DUPLICATES files)
    set(${out_files} "${files}" PARENT_SCOPE)
    if(files)
        set(${out_error} "" PARENT_SCOPE)
    else()
        set(${out_error} "JUCE patch ${patch} names no file below a juce_* module (expected lines such as "
                         "'--- a/juce_events/...' and '+++ b/juce_events/...')." PARENT_SCOPE)
    endif()
endfunction()

# Applies the patches (full paths, in the order given) to the module copies in `folder`. No
# fuzz and no partial results: a hunk whose context moved in a new JUCE release must be looked
# at by a person, not guessed at. out_error holds the first patch that failed and what `patch`
# said, or is empty.
function(zr4172_apply_juce_patches folder patches out_error)
    set(${out_error} "" PARENT_SCOPE)
    if(NOT patches)
        return()
    endif()
    find_program(ZR4172_PATCH_PROGRAM patch)
    if(NOT ZR4172_PATCH_PROGRAM)
        set(${out_error} "The 'patch' program is needed to apply patches/juce (apt-get install patch)." PARENT_SCOPE)
        return()
    endif()
    foreach(patch IN LISTS patches)
        execute_process(
            COMMAND "${ZR4172_PATCH_PROGRAM}" -p1 --batch --forward --fuzz=0 --no-backup-if-mismatch
                    --reject-file=- -i "${patch}"
            WORKING_DIRECTORY "${folder}"
            RESULT_VARIABLE result
            OUTPUT_VARIABLE output
            ERROR_VARIABLE output)
        if(NOT result EQUAL 0)
            get_filename_component(name "${patch}" NAME)
            set(${out_error} "${name}:\n${output}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
endfunction()
