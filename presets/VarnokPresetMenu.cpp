// Strovia ZR4172 — the preset drop-down and the three preset file operations.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "presets/VarnokPresetMenu.h"

#include "presets/PresetMessages.h"
#include "presets/PresetPaths.h"
#include "processor/PresetFolder.h"
#include "processor/StroviaZR4172AudioProcessor.h"

namespace zr4172
{

namespace
{
constexpr const char* modifiedMarker = "*";
}

VarnokPresetMenu::VarnokPresetMenu (const juce::String& name) : VarnokOptionMenuTree (name) {}

void VarnokPresetMenu::markModified()
{
    if (modified)
        return;
    setText (getText() + modifiedMarker, juce::dontSendNotification);
    modified = true;
}

void VarnokPresetMenu::listedNameShown()
{
    modified = false;
}

void VarnokPresetMenu::unlistedNameShown()
{
    modified = false;
    markModified();
}

void VarnokPresetMenu::checkPresetModified (StroviaZR4172AudioProcessor* processor)
{
    const auto path = getCurrentPath();
    if (processor == nullptr || path.isEmpty())
        return;

    const auto file = resolve (path);
    if (! file.existsAsFile())
        return;

    if (processor->presetFileDiffers (file))
        markModified();
}

PatchLoadResult VarnokPresetMenu::loadPresetFile (StroviaZR4172AudioProcessor* processor, const juce::String& path)
{
    if (processor == nullptr || path.isEmpty())
        return PatchLoadResult::notAPatch;

    const auto file = resolve (path);
    if (! file.existsAsFile())
        return PatchLoadResult::notAPatch;
    return processor->loadPresetFile (file);
}

juce::Result VarnokPresetMenu::savePresetFile (StroviaZR4172AudioProcessor* processor, const juce::String& path)
{
    const auto file = resolve (path);
    const auto presetFolder = getPresetFolder();

    if (processor == nullptr || path.isEmpty())
        return juce::Result::fail (messages::presetNotSaved (path));
    if (! liesInside (file, presetFolder))
        return juce::Result::fail (messages::presetOutsidePresetFolder);

    // The processor checks the place it writes to as a string below its own spelling of
    // the preset folder; a file reached through a link that stays inside is handed on so.
    const auto target = spelledBelow (file, presetFolder);
    // Writing replaces the file whole, and would take an empty folder of that name with it.
    if (target.isDirectory())
        return juce::Result::fail (messages::presetNameIsFolder);

    const bool existed = target.exists();
    if (! processor->savePresetFile (target))
    {
        // A write that failed after the file was created would leave an empty preset.
        if (! existed && target.existsAsFile() && target.getSize() == 0)
            target.deleteFile();
        return juce::Result::fail (messages::presetNotSaved (pathBelow (target, presetFolder)));
    }

    setCurrentPath (relativePathOf (file));
    return juce::Result::ok();
}

} // namespace zr4172
