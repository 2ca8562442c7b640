// Strovia ZR4172 — where presets live and how a stored preset path is resolved.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <juce_core/juce_core.h>

namespace zr4172
{

/** Extension and wildcard of preset files. */
inline constexpr const char* presetFileExtension = ".szrp";
inline constexpr const char* presetFilePattern = "*.szrp";

/** The preset folder: "Varnok/Presets/StroviaZR4172" below the user's documents folder
    (on Linux the XDG documents folder). Reads the file system's notion of that folder on
    every call; nothing is cached. Message thread. */
juce::File getPresetFolder();

/** Creates the preset folder and its parents when it is not an existing folder. */
void ensurePresetFolderExists();

/** A stored preset path as a file: relative paths (either separator, as projects saved on
    other systems carry them) are taken below the preset folder, full paths stay as they are. */
juce::File resolvePresetPath (const juce::String& path, const juce::File& presetFolder);

/** The display name of a stored preset path: its file name without the extension. Pure
    string work, so hosts may ask for program names from any thread. */
juce::String presetNameFromPath (const juce::String& path);

/** True when a preset may be written to this file: a ".szrp" file inside the preset folder
    tree. Paths that climb out with ".." resolve outside and are refused. */
bool isWritablePresetFile (const juce::File& file, const juce::File& presetFolder);

} // namespace zr4172
