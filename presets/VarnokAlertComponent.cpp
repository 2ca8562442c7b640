// Strovia ZR4172 — the message overlay and the overwrite confirmation.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "presets/VarnokAlertComponent.h"

#include "artwork/Artwork.h"
#include "presets/VarnokPresetMenu.h"
#include "processor/StroviaZR4172AudioProcessor.h"

#include <cmath>

namespace zr4172
{

VarnokAlertComponent::VarnokAlertComponent (const juce::String& name)
    : VarnokOverlay (name),
      backgroundImage (artwork::getImage (artwork::Picture::alertPanel)),
      iconImage (artwork::getIconImage (warningIcon)),
      okButton_ (makeButton ("OK", okPicture)),
      cancelButton_ (makeButton ("CANCEL", cancelPicture))
{
    titleText_.setJustificationType (juce::Justification::centred);
    titleText_.setColour (juce::Label::textColourId, juce::Colour (211, 211, 211));
    addAndMakeVisible (titleText_);

    for (auto* button : { okButton_.get(), cancelButton_.get() })
    {
        addAndMakeVisible (button);
        button->addListener (this);
    }
    setKeyButtons (okButton_.get(), cancelButton_.get());
}

VarnokAlertComponent::~VarnokAlertComponent() = default;

void VarnokAlertComponent::setMessage (const juce::String& text)
{
    titleText_.setText (text, juce::dontSendNotification);
}

juce::String VarnokAlertComponent::getMessage() const
{
    return titleText_.getText();
}

void VarnokAlertComponent::showAlert (int mode, int icon)
{
    if (mode != 1 && mode != 2)
        return;

    showModally();

    if (icon != iconIndex)
    {
        iconIndex = icon;
        iconImage = artwork::getIconImage (icon);
        repaint();
    }

    namespace a = layout::alertOverlay;
    buttonMode = mode;
    titleText_.setBoundsRelative (a::titleX, a::titleY, a::titleWidth, a::titleHeight);
    if (mode == 2)
    {
        place (*okButton_, layout::dialogButtons::ok);
        place (*cancelButton_, layout::dialogButtons::cancel);
        cancelButton_->setVisible (true);
    }
    else
    {
        place (*okButton_, a::okButtonAlone);
        cancelButton_->setVisible (false);
    }
}

void VarnokAlertComponent::hideAlert()
{
    dismiss();
}

void VarnokAlertComponent::okClicked()
{
    hideAlert();
}

void VarnokAlertComponent::cancelClicked()
{
    hideAlert();
}

void VarnokAlertComponent::escapeKeyPressed()
{
    if (buttonMode == 2)
        VarnokOverlay::escapeKeyPressed();
    else
        returnKeyPressed();
}

void VarnokAlertComponent::buttonClicked (juce::Button* button)
{
    if (button == okButton_.get())
        okClicked();
    else if (button == cancelButton_.get())
        cancelClicked();
}

void VarnokAlertComponent::paint (juce::Graphics& g)
{
    g.drawImageAt (backgroundImage, 0, 0);
    // Half the width rounded to the even neighbour, so the full-width icon pictures land at x 0.
    const int centre = static_cast<int> (std::nearbyint (getWidth() * 0.5));
    g.drawImageAt (iconImage, centre - iconImage.getWidth() / 2, layout::alertOverlay::iconY);
}

//==============================================================================
VarnokOverwriteComponent::VarnokOverwriteComponent (const juce::String& name,
                                                    StroviaZR4172AudioProcessor* processorToUse,
                                                    VarnokPresetMenu* presetMenuToUse)
    : VarnokAlertComponent (name), processor (processorToUse), presetMenu (presetMenuToUse)
{
}

void VarnokOverwriteComponent::setFileToOverwrite (const juce::String& fullPath)
{
    fileToOverwrite = fullPath;
    showingFailure = false;
}

bool VarnokOverwriteComponent::confirmOverwrite()
{
    if (processor != nullptr && presetMenu != nullptr)
    {
        const auto result = presetMenu->savePresetFile (processor, fileToOverwrite);
        if (result.failed())
        {
            showingFailure = true;
            setMessage (result.getErrorMessage());
            showAlert (1, errorIcon);
            return false;
        }
        processor->setCurrentPresetPath (presetMenu->getCurrentPath());
    }
    hideAlert();
    return true;
}

void VarnokOverwriteComponent::okClicked()
{
    if (showingFailure)
    {
        showingFailure = false;
        hideAlert();
        return;
    }
    confirmOverwrite();
}

void VarnokOverwriteComponent::cancelClicked()
{
    showingFailure = false;
    hideAlert();
}

} // namespace zr4172
