// Strovia ZR4172 — where presets live and how a stored preset path is resolved.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <juce_core/juce_core.h>

namespace zr4172
{

/** Extension and wildcard of preset files. */
inline constexpr const char* presetFileExtension = ".szrp";
inline constexpr const char* presetFilePattern = "*.szrp";

/** The preset folder: "Varnok/Presets/StroviaZR4172" (the identity's makerFolder and
    productFolder) below the user's documents folder
    (on Linux the XDG documents folder). Reads the file system's notion of that folder on
    every call; nothing is cached. Message thread. */
juce::File getPresetFolder();

/** Creates the preset folder and its parents when it is not an existing folder. */
void ensurePresetFolderExists();

/** The folder separators of a stored path (a preset's path in host state, a project or the
    preset menu), the same on every system: '/', and the backslash that projects made on
    Windows store. The rule lives here alone: stored paths are read with both
    (withNativeSeparators, presetNameFromPath), names typed for presets and folders lose both
    (legalEntryName), and the preset tree lists no entry whose name holds one
    (storedPathsCanName). */
bool isStoredPathSeparator (juce::juce_wchar c);

/** True when a stored path can name an entry of this name: one holding a separator (a
    backslash, an ordinary character of a file name on Linux) would be read as folders. */
bool storedPathsCanName (const juce::String& entryName);

/** A stored path with every folder separator in this system's form, so both forms reach the
    same file and the path handed on (to the processor, the host's project) uses this system's
    own. */
juce::String withNativeSeparators (const juce::String& path);

/** A stored preset path as a file: relative paths (either separator, as projects saved on
    other systems carry them) are taken below the preset folder, full paths stay as they are.
    A relative path without a preset folder (juce::File()) names no file. */
juce::File resolvePresetPath (const juce::String& path, const juce::File& presetFolder);

/** The display name of a stored preset path: its file name without the extension. Pure
    string work on the caller's copy of the path; the program bank hands such copies to any
    thread from its immutable name table, which is how hosts ask for program names. */
juce::String presetNameFromPath (const juce::String& path);

/** True when a preset may be written to this file: a ".szrp" file inside the preset folder
    tree, judged on the resolved place (liesInside): ".." that climbs out and links that lead
    out are refused. */
bool isWritablePresetFile (const juce::File& file, const juce::File& presetFolder);

/** The path of file below root with '/' between folders and no leading separator, when file
    lies inside root (as written, or once links are resolved); otherwise file's full path. */
juce::String pathBelow (const juce::File& file, const juce::File& root);

/** True when file lies strictly inside folder once ".." and symbolic links are resolved on
    both sides: a link that leads out of the folder is outside, the folder itself may be
    reached through a link. A link at file's own place that points nowhere is refused too,
    since creating the file would follow it wherever it points. */
bool liesInside (const juce::File& file, const juce::File& folder);

/** True when folder is the tree's root or lies inside it (resolved as in liesInside). */
bool isFolderInTree (const juce::File& folder, const juce::File& root);

/** The same place as file, spelled below root's own path (root as written, not resolved);
    file itself when it does not lie inside root. The processor compares the places it writes
    to as strings, so a file reached through a link must be handed on in this form. */
juce::File spelledBelow (const juce::File& file, const juce::File& root);

} // namespace zr4172
