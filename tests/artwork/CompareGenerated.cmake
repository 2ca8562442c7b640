# Strovia ZR4172 — runs the artwork generator into a scratch folder and fails when any picture
# differs from the committed one, so the PNGs never drift from the code that draws them: the
# pictures of artwork/ at every scale (NAME.png and NAME@2x.png), and the app icon (ICON). A
# committed picture the generator no longer draws fails too.
# SPDX-License-Identifier: GPL-3.0-or-later

file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${GENERATOR}" --out "${OUT}" RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the generator failed (${result})")
endif()
file(GLOB generated RELATIVE "${OUT}" "${OUT}/*.png")
list(LENGTH generated count)
if(count EQUAL 0)
    message(FATAL_ERROR "the generator wrote no pictures")
endif()
set(stale "")
foreach(name IN LISTS generated)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}/${name}" "${COMMITTED}/${name}"
                    RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        list(APPEND stale "${name}")
    endif()
endforeach()
file(GLOB committed RELATIVE "${COMMITTED}" "${COMMITTED}/*.png")
foreach(name IN LISTS committed)
    list(FIND generated "${name}" index)
    if(index EQUAL -1)
        list(APPEND stale "${name} (no longer drawn)")
    endif()
endforeach()
execute_process(COMMAND "${GENERATOR}" --icon "${OUT}/icon.png" RESULT_VARIABLE result OUTPUT_QUIET)
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}/icon.png" "${ICON}" RESULT_VARIABLE differs)
if(NOT result EQUAL 0 OR NOT differs EQUAL 0)
    list(APPEND stale "${ICON} (regenerate with: zr4172-artwork --icon ${ICON})")
endif()
if(stale)
    message(FATAL_ERROR "pictures differ from what the generator draws: ${stale}\n"
                        "regenerate with: zr4172-artwork (writes into artwork/)")
endif()
message(STATUS "${count} pictures match the generator")
