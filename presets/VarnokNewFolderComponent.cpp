// Strovia ZR4172 — the overlay that names and creates a new folder.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "presets/VarnokNewFolderComponent.h"

#include "presets/PresetMessages.h"
#include "presets/PresetPaths.h"

namespace zr4172
{

VarnokNewFolderComponent::VarnokNewFolderComponent (const juce::String& name, juce::FileBrowserComponent* browserToUse,
                                                    const juce::String& prompt)
    : VarnokDialogOverlay (name), browser (browserToUse)
{
    namespace n = layout::newFolderOverlay;
    setPanel (artwork::Picture::alertPanel);

    titleText_.setText (prompt, juce::dontSendNotification);
    titleText_.setJustificationType (juce::Justification::centred);
    titleText_.setColour (juce::Label::textColourId, textColour());
    addAndMakeVisible (titleText_);
    titleText_.setBoundsRelative (n::titleX, n::titleY, n::titleWidth, n::titleHeight);

    place (textEditor_, n::textEditor);
    // Registering the box makes each edit re-check OK at once, and makes Return and Escape typed
    // in it act as OK and CANCEL.
    watchNameBox (textEditor_);
    addAndMakeVisible (textEditor_);

    addOkAndCancel (layout::dialogButtons::ok, layout::dialogButtons::cancel);
    addAlert();
}

void VarnokNewFolderComponent::showNewFolder()
{
    textEditor_.clear(); // also forgets the undo history
    showModally();
    // The first check greys OK at once for the cleared box; the 200 ms timer it starts runs until
    // dismiss stops it.
    startButtonChecks();
}

void VarnokNewFolderComponent::hideNewFolder()
{
    dismiss();
}

void VarnokNewFolderComponent::updateButtons()
{
    // Any text enables OK, even text that legalEntryName later reduces to nothing; okClicked
    // catches that case and reports it.
    setUsable (getOkButton(), ! textEditor_.isEmpty());
}

void VarnokNewFolderComponent::okClicked()
{
    if (browser == nullptr)
        return;

    // The checks run in a fixed order (unusable name, outside the tree, already there, creation
    // failed), and only the first that fails is reported. The overlay then stays open with the
    // typed text.
    const auto name = legalEntryName (textEditor_.getText());
    if (name.isEmpty())
        return report (messages::folderNameRefused, warningIcon);

    const auto target = browser->getRoot().getChildFile (name);
    // A default juce::File means no tree is set, so any place under the browser's root is
    // accepted.
    if (writableTree != juce::File() && ! liesInside (target, writableTree))
        return report (messages::folderOutsidePresetFolder, warningIcon);
    if (target.exists())
        return report (messages::folderExists, warningIcon);
    if (target.createDirectory().failed())
        return report (messages::folderNotCreated, warningIcon);

    // The new folder is where the user wants to save next.
    browser->setRoot (target);
    // The overlay is hidden only here, after the folder exists and the browser shows it.
    hideNewFolder();
}

} // namespace zr4172
