// Strovia ZR4172 — what the user chose for this plug-in's windows on this computer.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/WindowSettings.h"

#include "processor/PluginIdentity.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace zr4172
{

namespace
{
constexpr const char* windowSizeKey = "windowSize";

/** Choices made in this process that its settings file could not keep, by file. */
std::map<juce::String, int>& unsavedChoices()
{
    static std::map<juce::String, int> choices;
    return choices;
}
} // namespace

bool WindowSettings::isOffered (int percent)
{
    return std::find (std::begin (sizes), std::end (sizes), percent) != std::end (sizes);
}

WindowSettings::WindowSettings (const juce::File& settingsFile) : file (settingsFile) {}

juce::File WindowSettings::defaultFile()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile (identity::makerFolder)
        .getChildFile (juce::String (identity::productFolder) + ".settings");
}

juce::StringPairArray WindowSettings::read() const
{
    juce::StringPairArray values;
    // A settings file is a few lines; anything much larger is not ours.
    if (! file.existsAsFile() || file.getSize() > 64 * 1024)
        return values;
    for (const auto& line : juce::StringArray::fromLines (file.loadFileAsString()))
        if (line.containsChar ('='))
            values.set (line.upToFirstOccurrenceOf ("=", false, false).trim(),
                        line.fromFirstOccurrenceOf ("=", false, false).trim());
    return values;
}

int WindowSettings::getWindowSize() const
{
    if (const auto unsaved = unsavedChoices().find (file.getFullPathName()); unsaved != unsavedChoices().end())
        return unsaved->second;

    const auto text = read()[windowSizeKey];
    const int percent = text.containsOnly ("0123456789") ? text.getIntValue() : 0;
    return isOffered (percent) ? percent : 0;
}

bool WindowSettings::setWindowSize (int percent)
{
    if (percent != 0 && ! isOffered (percent))
        return false;

    auto values = read();
    if (percent == 0)
        values.remove (windowSizeKey);
    else
        values.set (windowSizeKey, juce::String (percent));

    juce::String text;
    for (int i = 0; i < values.size(); ++i)
        text << values.getAllKeys()[i] << "=" << values.getAllValues()[i] << "\n";

    // Written aside and moved into place, so a failed write never leaves half a file.
    juce::TemporaryFile temporary (file);
    const bool saved = file.getParentDirectory().createDirectory().wasOk()
        && temporary.getFile().replaceWithText (text, false, false, "\n")
        && temporary.overwriteTargetFileWithTemporary();

    if (saved)
        unsavedChoices().erase (file.getFullPathName());
    else
        unsavedChoices()[file.getFullPathName()] = percent;
    return saved;
}

} // namespace zr4172
