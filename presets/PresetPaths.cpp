// Strovia ZR4172 — preset paths as the preset interface reads and names them.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "presets/PresetPaths.h"

#include "processor/PresetFolder.h"

namespace zr4172
{

juce::String withNativeSeparators (const juce::String& path)
{
   #if JUCE_WINDOWS
    return path.replaceCharacter ('/', '\\');
   #else
    return path.replaceCharacter ('\\', '/');
   #endif
}

juce::File resolveBelow (const juce::String& path, const juce::File& root)
{
    const auto native = withNativeSeparators (path);
    if (juce::File::isAbsolutePath (native))
        return juce::File (native);
    if (root == juce::File())
        return {};
    return resolvePresetPath (native, root);
}

juce::String legalEntryName (const juce::String& typed)
{
    auto name = juce::File::createLegalFileName (typed).trim();
    while (name.startsWithChar ('.'))
        name = name.substring (1).trimStart();
    return name;
}

} // namespace zr4172
