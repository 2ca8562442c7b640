# Strovia ZR4172 — the plug-in binaries: VST3, LV2, VST2 (through the fst headers), the
# standalone app, and AAX where an AAX SDK is given.
# SPDX-License-Identifier: GPL-3.0-or-later

if(NOT ZR4172_BUILD_PLUGINS)
    return()
endif()

# LV2 is for Linux hosts; Windows gets the VST3, the VST2 and the app.
if(WIN32)
    set(ZR4172_FORMATS VST3 VST Standalone)
    # The fst headers alone, not the whole of /usr/include: a Windows build must not see the
    # build machine's C library headers.
    file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/vst2-sdk")
    zr4172_link("/usr/include/pluginterfaces" "${CMAKE_BINARY_DIR}/vst2-sdk/pluginterfaces")
    juce_set_vst2_sdk_path("${CMAKE_BINARY_DIR}/vst2-sdk")
    # The framework's VST2 hosting, for the console host, reads the same headers.
    target_include_directories(zr4172_juce_runtime SYSTEM PUBLIC "${CMAKE_BINARY_DIR}/vst2-sdk")
else()
    set(ZR4172_FORMATS VST3 LV2 VST Standalone)
    juce_set_vst2_sdk_path("/usr/include")
endif()
if(ZR4172_AAX_SDK)
    juce_set_aax_sdk_path("${ZR4172_AAX_SDK}")
    list(APPEND ZR4172_FORMATS AAX)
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

if(WIN32)
    # A VST2 plug-in on Windows is a plain DLL named after the product.
    set_target_properties(StroviaZR4172_VST PROPERTIES PREFIX "")
else()
    foreach(format VST3 LV2 VST)
        zr4172_portable(StroviaZR4172_${format} ${format})
    endforeach()
    zr4172_portable(StroviaZR4172_Standalone)
endif()

# The fst headers lack the VST2 chunk records the VST3 wrapper writes; ours fill the gap.
target_include_directories(StroviaZR4172 PUBLIC "${CMAKE_SOURCE_DIR}/cmake/vst2-compat")
target_sources(StroviaZR4172 PRIVATE "${CMAKE_SOURCE_DIR}/plugin/PluginEntry.cpp" "${CMAKE_SOURCE_DIR}/plugin/Lv2Presets.cpp")
target_compile_definitions(StroviaZR4172 PUBLIC
    JucePlugin_LV2URI="${ZR4172_LV2_URI}"
    JUCE_VST3_EMULATE_MIDI_CC_WITH_PARAMETERS=0
    # VST2 hosts read the plug-in version as major x 100 + minor x 10 + patch.
    JucePlugin_VSTChunkStructureVersion=${ZR4172_VERSION_NUMBER})
if(NOT WIN32)
    # JACK beside ALSA in the standalone app (JACK and PipeWire desktops). The framework opens
    # libjack when it lists the device types, so the app still starts where JACK is not
    # installed; only the device code's own unit needs the switch (nothing else reads it).
    set_source_files_properties("${JUCE_MODULES_DIR}/juce_audio_devices/juce_audio_devices.cpp"
        TARGET_DIRECTORY StroviaZR4172 PROPERTIES COMPILE_DEFINITIONS JUCE_JACK=1)
    # An LV2 host's preset list shows the factory presets, not the twelve bank programs
    # (patches/juce/80-lv2-plugin-lists-its-own-presets.patch); only the LV2 wrapper reads it.
    set_source_files_properties("${JUCE_MODULES_DIR}/juce_audio_plugin_client/juce_audio_plugin_client_LV2.cpp"
        TARGET_DIRECTORY StroviaZR4172_LV2 PROPERTIES COMPILE_DEFINITIONS JUCE_LV2_PRESETS_FUNCTION=zr4172_lv2PresetsTurtle)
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
