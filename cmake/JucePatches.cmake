# Strovia ZR4172 — small changes to the framework's module sources, carried as patch files in
# patches/juce/.
# SPDX-License-Identifier: GPL-3.0-or-later

# JUCE stays Debian's package. At configure time every module that a patch for the system being
# built for touches (patches/juce/systems.txt says which patches each system gets) is copied
# from the package into <build>/juce-modules and patched there; every other module is a link to
# the package's folder. All the framework's targets are then pointed at <build>/juce-modules, so
# each target that compiles JUCE (the plug-in formats, zr4172_juce_runtime, the headers our
# folder libraries see) compiles one and the same patched framework. A patch that no longer
# applies stops the configure. patches/juce/README.md says how to add or refresh a patch.
#
# Included right after find_package(JUCE) (and cmake/Zr4172.cmake's helpers): it must run
# before juce_add_plugin and before any target reads JUCE_MODULES_DIR, which afterwards names
# the patched folder.

include("${CMAKE_CURRENT_LIST_DIR}/JucePatchTable.cmake")

set(_zr4172_packaged "${JUCE_MODULES_DIR}")
set(_zr4172_patches_dir "${CMAKE_SOURCE_DIR}/patches/juce")
set(_zr4172_merged "${CMAKE_BINARY_DIR}/juce-modules")
set(_zr4172_staging "${CMAKE_BINARY_DIR}/juce-modules-staging")

# The patches for the system this build is for (patches/juce/systems.txt); a new patch file or
# a changed table re-runs the configure.
file(GLOB _zr4172_all_patches LIST_DIRECTORIES false CONFIGURE_DEPENDS "${_zr4172_patches_dir}/*.patch")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_zr4172_patches_dir}/systems.txt")
zr4172_juce_patches_for("${_zr4172_patches_dir}" "${CMAKE_SYSTEM_NAME}" _zr4172_patches _zr4172_error)
if(_zr4172_error)
    message(FATAL_ERROR "patches/juce/systems.txt does not match the patches:\n${_zr4172_error}")
endif()
if(NOT _zr4172_patches)
    message(STATUS "No JUCE patch is for ${CMAKE_SYSTEM_NAME}: the framework is built as Debian packages it.")
endif()

# Which modules the patches touch, from their file names.
set(_zr4172_patched_modules "")
foreach(patch IN LISTS _zr4172_patches)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${patch}")
    zr4172_juce_patch_files("${patch}" files error)
    if(error)
        message(FATAL_ERROR "${error}")
    endif()
    foreach(path IN LISTS files)
        string(REGEX REPLACE "/.*$" "" module "${path}")
        if(NOT IS_DIRECTORY "${_zr4172_packaged}/${module}")
            message(FATAL_ERROR "JUCE patch ${patch} changes ${path}, but ${_zr4172_packaged} has no "
                                "module ${module}.")
        endif()
        list(APPEND _zr4172_patched_modules "${module}")
        # A new package version re-runs the configure, which applies the patches to it afresh.
        if(EXISTS "${_zr4172_packaged}/${path}")
            set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_zr4172_packaged}/${path}")
        endif()
    endforeach()
endforeach()
list(REMOVE_DUPLICATES _zr4172_patched_modules)

# Patch fresh copies in a staging folder, in file-name order.
file(REMOVE_RECURSE "${_zr4172_staging}")
file(MAKE_DIRECTORY "${_zr4172_staging}")
# A module patched by an earlier configure stays a copy, brought back to the package's content:
# a link would give the compiler the package's older files, which ninja takes for up to date.
set(_zr4172_copied_modules ${_zr4172_patched_modules})
file(GLOB _zr4172_present LIST_DIRECTORIES true RELATIVE "${_zr4172_merged}" "${_zr4172_merged}/juce_*")
foreach(module IN LISTS _zr4172_present)
    if(IS_DIRECTORY "${_zr4172_merged}/${module}" AND NOT IS_SYMLINK "${_zr4172_merged}/${module}"
       AND IS_DIRECTORY "${_zr4172_packaged}/${module}")
        list(APPEND _zr4172_copied_modules "${module}")
    endif()
endforeach()
list(REMOVE_DUPLICATES _zr4172_copied_modules)
foreach(module IN LISTS _zr4172_copied_modules)
    file(COPY "${_zr4172_packaged}/${module}" DESTINATION "${_zr4172_staging}")
endforeach()
zr4172_apply_juce_patches("${_zr4172_staging}" "${_zr4172_patches}" _zr4172_error)
if(_zr4172_error)
    message(FATAL_ERROR
        "A JUCE patch no longer applies to the framework in ${_zr4172_packaged} (JUCE ${JUCE_VERSION}), "
        "${_zr4172_error}\n"
        "Refresh it with tools/juce-patch.sh (see patches/juce/README.md), or remove it if this "
        "JUCE no longer needs it.")
endif()
foreach(patch IN LISTS _zr4172_patches)
    get_filename_component(patch_name "${patch}" NAME)
    message(STATUS "JUCE patch applied: ${patch_name}")
endforeach()

# Bring <build>/juce-modules up to date without touching files whose content is unchanged, so a
# re-configure rebuilds nothing.
file(MAKE_DIRECTORY "${_zr4172_merged}")
file(GLOB _zr4172_modules LIST_DIRECTORIES true RELATIVE "${_zr4172_packaged}" "${_zr4172_packaged}/juce_*")
foreach(module IN LISTS _zr4172_modules)
    set(target "${_zr4172_merged}/${module}")
    if(module IN_LIST _zr4172_copied_modules)
        if(IS_SYMLINK "${target}")
            file(REMOVE "${target}")
        endif()
        file(GLOB_RECURSE wanted LIST_DIRECTORIES false RELATIVE "${_zr4172_staging}/${module}"
             "${_zr4172_staging}/${module}/*")
        foreach(file IN LISTS wanted)
            get_filename_component(dir "${target}/${file}" DIRECTORY)
            file(MAKE_DIRECTORY "${dir}")
            file(COPY_FILE "${_zr4172_staging}/${module}/${file}" "${target}/${file}" ONLY_IF_DIFFERENT)
        endforeach()
        file(GLOB_RECURSE present LIST_DIRECTORIES false RELATIVE "${target}" "${target}/*")
        list(REMOVE_ITEM present ${wanted})
        foreach(file IN LISTS present)
            file(REMOVE "${target}/${file}")
        endforeach()
    else()
        zr4172_link("${_zr4172_packaged}/${module}" "${target}")
    endif()
endforeach()
file(REMOVE_RECURSE "${_zr4172_staging}")

# Point the framework's targets at the patched folder: the module sources they compile, the
# include folder they publish, and the module path juce_add_plugin reads. find_package(JUCE)
# has just made them, so every target of this folder so far is one of the framework's.
set(_zr4172_path_properties SOURCES INCLUDE_DIRECTORIES INTERFACE_SOURCES INTERFACE_INCLUDE_DIRECTORIES
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES INTERFACE_JUCE_MODULE_PATH INTERFACE_JUCE_MODULE_SOURCES
    INTERFACE_JUCE_MODULE_HEADERS)
get_directory_property(_zr4172_juce_targets BUILDSYSTEM_TARGETS)
foreach(target IN LISTS _zr4172_juce_targets)
    foreach(property IN LISTS _zr4172_path_properties)
        get_target_property(value ${target} ${property})
        if(value)
            string(REPLACE "${_zr4172_packaged}" "${_zr4172_merged}" value "${value}")
            set_target_properties(${target} PROPERTIES ${property} "${value}")
        endif()
    endforeach()
endforeach()

# The package's own folder stays known to the test of the patch table, which patches copies of it.
set(ZR4172_JUCE_PACKAGED_MODULES "${_zr4172_packaged}")
set(JUCE_MODULES_DIR "${_zr4172_merged}")

# Called at the end of the configure: a target of this folder that still names the package's
# module folder (one the framework made later, or one made from a path saved before this
# ran) would compile the framework without our patches, and must not build at all.
function(zr4172_check_framework_paths)
    get_directory_property(targets DIRECTORY "${CMAKE_SOURCE_DIR}" BUILDSYSTEM_TARGETS)
    set(unpatched "")
    foreach(target IN LISTS targets)
        foreach(property IN LISTS _zr4172_path_properties)
            get_target_property(value ${target} ${property})
            if(value AND value MATCHES "${_zr4172_packaged}/")
                list(APPEND unpatched "${target} (${property})")
            endif()
        endforeach()
    endforeach()
    if(unpatched)
        list(JOIN unpatched ", " unpatched)
        message(FATAL_ERROR "These targets still name the framework's unpatched modules in "
                            "${_zr4172_packaged}: ${unpatched}. cmake/JucePatches.cmake must point "
                            "them at ${_zr4172_merged}.")
    endif()
endfunction()
