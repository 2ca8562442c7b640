# Strovia ZR4172 — build helpers shared by every folder of the project.
# SPDX-License-Identifier: GPL-3.0-or-later

# Warnings: strict on our own sources only; JUCE's sources are compiled inside the plug-in's
# shared-code target and keep the framework's own settings.
function(zr4172_strict_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wnon-virtual-dtor
                                             -Woverloaded-virtual -Wunused -Werror)
endfunction()

# A symbolic link at link that points to destination: one left by an earlier configure that
# points elsewhere is replaced, one that is right is left alone (so nothing is rebuilt).
function(zr4172_link destination link)
    if(IS_SYMLINK "${link}")
        file(READ_SYMLINK "${link}" points_to)
        if(NOT points_to STREQUAL "${destination}")
            file(REMOVE "${link}")
        endif()
    endif()
    if(NOT EXISTS "${link}")
        file(CREATE_LINK "${destination}" "${link}" SYMBOLIC)
    endif()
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
        zr4172_link("${JUCE_MODULES_DIR}/${module}" "${dir}/${module}")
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
    zr4172_link("${CMAKE_SOURCE_DIR}/${folder}" "${dir}/${folder}")
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE "${dir}")
    else()
        target_include_directories(${target} PUBLIC "${dir}")
        # Compiled hidden like the framework's code in the plug-ins (cmake/Portable.cmake).
        if(ZR4172_HIDDEN_VISIBILITY)
            set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
        endif()
    endif()
endfunction()
