// Strovia ZR4172 — where presets live and how a stored preset path is resolved.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "processor/PresetFolder.h"

namespace zr4172
{

juce::File getPresetFolder()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
        .getChildFile ("Varnok")
        .getChildFile ("Presets")
        .getChildFile ("StroviaZR4172");
}

void ensurePresetFolderExists()
{
    const auto folder = getPresetFolder();
    if (! folder.isDirectory())
        folder.createDirectory();
}

juce::File resolvePresetPath (const juce::String& path, const juce::File& presetFolder)
{
   #if JUCE_WINDOWS
    return presetFolder.getChildFile (path);
   #else
    // Projects saved on Windows carry backslashes; here they separate folders too.
    return presetFolder.getChildFile (path.replaceCharacter ('\\', '/'));
   #endif
}

juce::String presetNameFromPath (const juce::String& path)
{
    const auto fileName = path.fromLastOccurrenceOf ("/", false, false).fromLastOccurrenceOf ("\\", false, false);
    const int dot = fileName.lastIndexOfChar ('.');
    return dot > 0 ? fileName.substring (0, dot) : fileName;
}

bool isWritablePresetFile (const juce::File& file, const juce::File& presetFolder)
{
    // getChildFile has already folded any ".." away, so the ancestry test sees the real place.
    return file.hasFileExtension (presetFileExtension)
        && file.getFileName().length() > juce::String (presetFileExtension).length()
        && file.isAChildOf (presetFolder);
}

} // namespace zr4172
