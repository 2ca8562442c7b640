// Strovia ZR4172 — the texts the preset overlays show.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

} // namespace zr4172::messages
