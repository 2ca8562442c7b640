# Strovia ZR4172 — the plug-in binaries: VST3, LV2, VST2 (through the fst headers), the
# standalone app, and AAX where an AAX SDK is given.
# SPDX-License-Identifier: GPL-3.0-or-later

if(NOT ZR4172_BUILD_PLUGINS)
    return()
endif()

# The system decides the formats: LV2 hosts are Linux programs, so Windows gets the VST3, the
# VST2 and the app. Each format's own settings below ask this list, not the system.
set(ZR4172_FORMATS VST3 VST Standalone)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    list(INSERT ZR4172_FORMATS 1 LV2)
endif()
if(ZR4172_AAX_SDK)
    juce_set_aax_sdk_path("${ZR4172_AAX_SDK}")
    list(APPEND ZR4172_FORMATS AAX)
endif()

# The fst headers, for the VST2 format and for the framework's VST2 hosting (the console host,
# the tests): /usr/include, where Debian puts them, or, for a build for another system, which
# must not see the build machine's C library headers, a folder holding them alone.
if(CMAKE_CROSSCOMPILING)
    set(vst2_sdk "${CMAKE_BINARY_DIR}/vst2-sdk")
    file(MAKE_DIRECTORY "${vst2_sdk}")
    zr4172_link("/usr/include/pluginterfaces" "${vst2_sdk}/pluginterfaces")
    target_include_directories(zr4172_juce_runtime SYSTEM PUBLIC "${vst2_sdk}")
else()
    set(vst2_sdk "/usr/include")
endif()
if(VST IN_LIST ZR4172_FORMATS)
    juce_set_vst2_sdk_path("${vst2_sdk}")
endif()

juce_add_plugin(StroviaZR4172
    PRODUCT_NAME "${ZR4172_PRODUCT_NAME}"
    VERSION ${ZR4172_VERSION}
    COMPANY_NAME "${ZR4172_MAKER_NAME}"
    COMPANY_WEBSITE "${ZR4172_MAKER_WEBSITE}"
    COMPANY_EMAIL "${ZR4172_MAKER_EMAIL}"
    PLUGIN_MANUFACTURER_CODE ${ZR4172_MAKER_CODE}
    PLUGIN_CODE ${ZR4172_PLUGIN_CODE}
    DESCRIPTION "${ZR4172_SHORT_NAME}"
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    COPY_PLUGIN_AFTER_BUILD FALSE
    VST3_CATEGORIES Fx Modulation
    VST2_CATEGORY kPlugCategEffect
    AAX_CATEGORY AAX_ePlugInCategory_Modulation
    LV2URI "${ZR4172_LV2_URI}"
    FORMATS ${ZR4172_FORMATS})

# A Linux build's binaries load on other distributions (cmake/Portable.cmake): each plug-in
# format exports its entry points alone, the app nothing.
if(COMMAND zr4172_portable)
    foreach(format IN LISTS ZR4172_FORMATS)
        if(format STREQUAL "Standalone")
            zr4172_portable(StroviaZR4172_Standalone)
        else()
            zr4172_portable(StroviaZR4172_${format} ${format})
        endif()
    endforeach()
endif()

# The fst headers lack the VST2 chunk records the VST3 wrapper writes; ours fill the gap.
target_include_directories(StroviaZR4172 PUBLIC "${CMAKE_SOURCE_DIR}/cmake/vst2-compat")
target_sources(StroviaZR4172 PRIVATE "${CMAKE_SOURCE_DIR}/plugin/PluginEntry.cpp")
target_compile_definitions(StroviaZR4172 PUBLIC
    JucePlugin_LV2URI="${ZR4172_LV2_URI}"
    JUCE_VST3_EMULATE_MIDI_CC_WITH_PARAMETERS=0
    # VST2 hosts read the plug-in version as major x 100 + minor x 10 + patch.
    JucePlugin_VSTChunkStructureVersion=${ZR4172_VERSION_NUMBER})

if(VST IN_LIST ZR4172_FORMATS AND WIN32)
    # A VST2 plug-in on Windows is a plain DLL named after the product (MinGW would add "lib").
    set_target_properties(StroviaZR4172_VST PROPERTIES PREFIX "")
endif()

if(LV2 IN_LIST ZR4172_FORMATS)
    # An LV2 host's preset list shows the factory presets, not the twelve bank programs
    # (patches/juce/80-lv2-plugin-lists-its-own-presets.patch), and its controls show the
    # switches, the types and the divisions by name (85-lv2-ports-describe-their-values.patch);
    # only the LV2 wrapper reads these.
    target_sources(StroviaZR4172 PRIVATE "${CMAKE_SOURCE_DIR}/plugin/Lv2Presets.cpp" "${CMAKE_SOURCE_DIR}/plugin/Lv2Ports.cpp")
    set_source_files_properties("${JUCE_MODULES_DIR}/juce_audio_plugin_client/juce_audio_plugin_client_LV2.cpp"
        TARGET_DIRECTORY StroviaZR4172_LV2 PROPERTIES COMPILE_DEFINITIONS
        "JUCE_LV2_PRESETS_FUNCTION=zr4172_lv2PresetsTurtle;JUCE_LV2_PORT_PROPERTIES_FUNCTION=zr4172_lv2PortProperties")
endif()

if(Standalone IN_LIST ZR4172_FORMATS AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
    # JACK beside ALSA in the Linux app (JACK and PipeWire desktops). The framework opens
    # libjack when it lists the device types, so the app still starts where JACK is not
    # installed; only the device code's own unit needs the switch (nothing else reads it).
    set_source_files_properties("${JUCE_MODULES_DIR}/juce_audio_devices/juce_audio_devices.cpp"
        TARGET_DIRECTORY StroviaZR4172 PROPERTIES COMPILE_DEFINITIONS JUCE_JACK=1)
endif()
target_link_libraries(StroviaZR4172
    PRIVATE zr4172_editor
            zr4172_image_codecs
            juce::juce_audio_utils
    PUBLIC juce::juce_recommended_config_flags
           juce::juce_recommended_warning_flags
           zr4172_juce_config)
# The package leaves the system codecs to the project; both are switched off above, so only
# the libraries JUCE's own sources call remain.
if(ZR4172_LTO)
    target_link_libraries(StroviaZR4172 PUBLIC juce::juce_recommended_lto_flags)
endif()
