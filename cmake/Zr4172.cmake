# Strovia ZR4172 — build helpers shared by every folder of the project.
# SPDX-License-Identifier: GPL-3.0-or-later

# Warnings: strict on our own sources only; JUCE's sources are compiled inside the plug-in's
# shared-code target and keep the framework's own settings.
function(zr4172_strict_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wnon-virtual-dtor
                                             -Woverloaded-virtual -Wunused -Werror)
endfunction()

# Gives a folder library the headers of exactly the JUCE modules it is allowed to use: a
# private include folder holding links to those modules alone, so an include of any other
# module (say the GUI from the DSP code) fails to compile.
function(zr4172_allow_juce_modules target)
    set(dir "${CMAKE_BINARY_DIR}/juce-headers/${target}")
    file(MAKE_DIRECTORY "${dir}")
    foreach(module IN LISTS ARGN)
        # JUCE_MODULES_DIR is the patched framework (cmake/JucePatches.cmake); links made by an
        # older configure may still point into the package.
        if(IS_SYMLINK "${dir}/${module}")
            file(READ_SYMLINK "${dir}/${module}" points_to)
            if(NOT points_to STREQUAL "${JUCE_MODULES_DIR}/${module}")
                file(REMOVE "${dir}/${module}")
            endif()
        endif()
        if(NOT EXISTS "${dir}/${module}")
            file(CREATE_LINK "${JUCE_MODULES_DIR}/${module}" "${dir}/${module}" SYMBOLIC)
        endif()
        target_compile_definitions(${target} PUBLIC JUCE_MODULE_AVAILABLE_${module}=1)
    endforeach()
    target_include_directories(${target} SYSTEM PUBLIC "${dir}")
    target_link_libraries(${target} PUBLIC zr4172_juce_config)
endfunction()

# Our own folders see each other's headers only through the libraries they link: each
# folder library publishes an include root holding just a link to its own folder, so
# "processor/..." compiles in the DSP library only if it links the processor (it does not).
# A header-only folder (an INTERFACE library) publishes it the same way.
function(zr4172_publish_folder target folder)
    set(dir "${CMAKE_BINARY_DIR}/include/${folder}")
    file(MAKE_DIRECTORY "${dir}")
    if(NOT EXISTS "${dir}/${folder}")
        file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${dir}/${folder}" SYMBOLIC)
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE "${dir}")
    else()
        target_include_directories(${target} PUBLIC "${dir}")
    endif()
endfunction()
