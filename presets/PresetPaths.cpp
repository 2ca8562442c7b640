// Strovia ZR4172 — preset paths as the preset interface reads and names them.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "presets/PresetPaths.h"

#include "processor/PresetFolder.h"

namespace zr4172
{

juce::String legalEntryName (const juce::String& typed)
{
    // Here a name may hold any character but a folder separator of a stored path and control
    // characters; quotes, '#', ',', ':' and the like are kept as typed.
    juce::String kept;
    for (auto p = typed.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        const bool control = c < 0x20 || (c >= 0x7f && c < 0xa0);
        if (! control && ! isStoredPathSeparator (c))
            kept += juce::String::charToString (c);
    }

    auto name = kept.trim();
    while (name.startsWithChar ('.'))
        name = name.substring (1).trimStart();

    // The framework's length limit for one name, which keeps a short extension.
    constexpr int maxLength = 128;
    if (const int length = name.length(); length > maxLength)
    {
        const int lastDot = name.lastIndexOfChar ('.');
        name = lastDot > juce::jmax (0, length - 12)
            ? name.substring (0, maxLength - (length - lastDot)) + name.substring (lastDot)
            : name.substring (0, maxLength);
        name = name.trimEnd();
    }
    return name;
}

} // namespace zr4172
