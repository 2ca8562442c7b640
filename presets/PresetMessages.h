// Strovia ZR4172 — the texts the window's overlays show.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "processor/PluginIdentity.h"

#include <juce_core/juce_core.h>

namespace zr4172::messages
{

inline constexpr const char* newFolderPrompt = "Please enter the name of the new folder:";
inline constexpr const char* folderExists = "The folder name already exist! Try different name.";
inline constexpr const char* folderNotCreated = "Couldn't create the folder! Try different name.";
inline constexpr const char* folderNameRefused = "This name can't be used for a folder! Try a different name.";
inline constexpr const char* folderOutsidePresetFolder = "Folders can only be created inside the preset folder.";
inline constexpr const char* presetNameRefused = "This name can't be used for a preset! Try a different name.";
inline constexpr const char* presetOutsidePresetFolder = "Presets can only be saved inside the preset folder.";
inline constexpr const char* presetNameIsFolder = "A folder already has this name! Try a different name.";
inline constexpr const char* folderNotWritable = "This folder can't be written to. Choose another folder.";

/** The overwrite question, naming the preset by its path below the preset folder. */
inline juce::String overwritePreset (const juce::String& pathBelowPresetFolder)
{
    return "Are you sure you want to overwrite this preset?\n\n\"" + pathBelowPresetFolder + "\"";
}

/** A preset that could not be written, named by its path below the preset folder. */
inline juce::String presetNotSaved (const juce::String& pathBelowPresetFolder)
{
    return "Couldn't save the preset!\n\n\"" + pathBelowPresetFolder
        + "\"\n\nCheck that the folder can be written to and that the disk is not full.";
}

/** A preset file that was read although a newer version of the plug-in wrote it, named by
    its path as the processor stores it. */
inline juce::String presetFromNewerVersion (const juce::String& storedPath)
{
    return "\"" + storedPath + "\"\nwas made using a newer version of " + juce::String (identity::pluginName)
        + ".\nTo use this preset correctly, please install the newest version from: " + identity::makerDownloadPage;
}

/** A file that could not be read as a preset, named by its path as the processor stores it. */
inline juce::String presetNotRead (const juce::String& storedPath)
{
    return "\"" + storedPath + "\"\ncould not be read as a preset of " + juce::String (identity::pluginName)
        + ".\nThe settings were left as they were.";
}

/** The user manual is not where it was installed. */
inline juce::String manualMissing (const juce::String& manualPath)
{
    return "User manual on: \"" + manualPath + "\" is not available.";
}

/** The desktop could not open the user manual. */
inline juce::String manualNotOpened (const juce::String& manualPath)
{
    return "The user manual could not be opened on this desktop.\nOpen it by hand:\n\n\"" + manualPath + "\"";
}

/** The desktop could not open the maker's website. */
inline juce::String websiteNotOpened()
{
    return "The website could not be opened on this desktop.\nVisit it by hand:\n\n"
        + juce::String (identity::makerWebsite);
}

} // namespace zr4172::messages
