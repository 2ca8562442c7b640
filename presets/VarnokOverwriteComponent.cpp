// Strovia ZR4172 — the overwrite confirmation.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "presets/VarnokOverwriteComponent.h"

#include "presets/VarnokPresetMenu.h"
#include "processor/StroviaZR4172AudioProcessor.h"

namespace zr4172
{

VarnokOverwriteComponent::VarnokOverwriteComponent (const juce::String& name,
                                                    StroviaZR4172AudioProcessor* processorToUse,
                                                    VarnokPresetMenu* presetMenuToUse)
    : VarnokAlertComponent (name), processor (processorToUse), presetMenu (presetMenuToUse)
{
}

void VarnokOverwriteComponent::setFileToOverwrite (const juce::String& fullPath)
{
    fileToOverwrite = fullPath;
    // A new target clears the failure state, so the next OK writes again instead of just closing.
    showingFailure = false;
}

bool VarnokOverwriteComponent::confirmOverwrite()
{
    if (processor != nullptr && presetMenu != nullptr)
    {
        // The write runs only when both the processor and the menu are set; otherwise the
        // confirmation simply closes.
        const auto result = presetMenu->savePresetFile (processor, fileToOverwrite);
        if (result.failed())
        {
            showingFailure = true;
            say (result.getErrorMessage(), errorIcon);
            return false;
        }
        // The recorded path is whatever the menu reports as current after the write, not
        // fileToOverwrite itself.
        processor->setCurrentPresetPath (presetMenu->getCurrentPath());
    }
    hideAlert();
    return true;
}

void VarnokOverwriteComponent::okClicked()
{
    // OK on the failure message only closes it; there is no retry and onOverwritten is not called.
    if (showingFailure)
    {
        showingFailure = false;
        hideAlert();
        return;
    }
    // confirmOverwrite also returns true when no processor or menu is set, so onOverwritten runs
    // then without any write.
    if (confirmOverwrite() && onOverwritten)
        onOverwritten();
}

void VarnokOverwriteComponent::cancelClicked()
{
    showingFailure = false;
    hideAlert();
}

} // namespace zr4172
