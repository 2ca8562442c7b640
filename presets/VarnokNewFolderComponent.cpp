// Strovia ZR4172 — the overlay that names and creates a new folder.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "presets/VarnokNewFolderComponent.h"

#include "artwork/Artwork.h"
#include "presets/PresetMessages.h"
#include "presets/PresetPaths.h"

namespace zr4172
{

VarnokNewFolderComponent::VarnokNewFolderComponent (const juce::String& name,
                                                    juce::FileBrowserComponent* browserToUse,
                                                    const juce::String& prompt)
    : VarnokOverlay (name),
      backgroundImage (artwork::getImage (artwork::Picture::alertPanel)),
      okButton_ (makeButton ("OK", okPicture)),
      cancelButton_ (makeButton ("CANCEL", cancelPicture)),
      browser (browserToUse)
{
    namespace n = layout::newFolderOverlay;

    titleText_.setText (prompt, juce::dontSendNotification);
    titleText_.setJustificationType (juce::Justification::centred);
    titleText_.setColour (juce::Label::textColourId, juce::Colour (211, 211, 211));
    addAndMakeVisible (titleText_);
    titleText_.setBoundsRelative (n::titleX, n::titleY, n::titleWidth, n::titleHeight);

    place (textEditor_, n::textEditor);
    textEditor_.addListener (this);
    addAndMakeVisible (textEditor_);

    place (*okButton_, layout::dialogButtons::ok);
    place (*cancelButton_, layout::dialogButtons::cancel);
    for (auto* button : { okButton_.get(), cancelButton_.get() })
    {
        addAndMakeVisible (button);
        button->addListener (this);
    }
    setKeyButtons (okButton_.get(), cancelButton_.get());

    alertComponent_.setBounds (getLocalBounds());
    alertComponent_.setReturnsModalToParent (true);
    addChildComponent (alertComponent_);
}

VarnokNewFolderComponent::~VarnokNewFolderComponent()
{
    textEditor_.removeListener (this);
}

void VarnokNewFolderComponent::showNewFolder()
{
    textEditor_.clear(); // also forgets the undo history
    showModally();
    timerCallback();
    startTimer (buttonCheckMilliseconds);
}

void VarnokNewFolderComponent::hideNewFolder()
{
    dismiss();
    stopTimer();
}

void VarnokNewFolderComponent::timerCallback()
{
    setUsable (*okButton_, ! textEditor_.isEmpty());
}

void VarnokNewFolderComponent::paint (juce::Graphics& g)
{
    g.drawImageAt (backgroundImage, 0, 0);
}

void VarnokNewFolderComponent::buttonClicked (juce::Button* button)
{
    if (button == cancelButton_.get())
        hideNewFolder();
    else if (button == okButton_.get())
        createFolder();
}

void VarnokNewFolderComponent::textEditorTextChanged (juce::TextEditor&)
{
    // At once as well as on the timer: Return right after typing must find OK usable.
    timerCallback();
}

void VarnokNewFolderComponent::textEditorReturnKeyPressed (juce::TextEditor&)
{
    returnKeyPressed();
}

void VarnokNewFolderComponent::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    escapeKeyPressed();
}

void VarnokNewFolderComponent::report (const juce::String& message)
{
    alertComponent_.setMessage (message);
    alertComponent_.showAlert (1, warningIcon);
}

void VarnokNewFolderComponent::createFolder()
{
    if (browser == nullptr)
        return;

    const auto name = legalEntryName (textEditor_.getText());
    if (name.isEmpty())
        return report (messages::folderNameRefused);

    const auto target = browser->getRoot().getChildFile (name);
    if (writableTree != juce::File() && ! liesInside (target, writableTree))
        return report (messages::folderOutsidePresetFolder);
    if (target.exists())
        return report (messages::folderExists);
    if (target.createDirectory().failed())
        return report (messages::folderNotCreated);

    // The new folder is where the user wants to save next.
    browser->setRoot (target);
    hideNewFolder();
}

} // namespace zr4172
