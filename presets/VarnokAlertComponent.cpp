// Strovia ZR4172 — the message overlay.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "presets/VarnokAlertComponent.h"

#include "artwork/Artwork.h"

#include <cmath>

namespace zr4172
{

VarnokAlertComponent::VarnokAlertComponent (const juce::String& name)
    : VarnokOverlay (name), iconImage (artwork::getIconPicture (warningIcon))
{
    setPanel (artwork::Picture::alertPanel);

    titleText_.setJustificationType (juce::Justification::centred);
    titleText_.setColour (juce::Label::textColourId, textColour());
    addAndMakeVisible (titleText_);

    // Both buttons are made once; showAlert places them, or hides CANCEL, for each mode.
    addOkAndCancel (layout::dialogButtons::ok, layout::dialogButtons::cancel);
}

void VarnokAlertComponent::setMessage (const juce::String& text)
{
    titleText_.setText (text, juce::dontSendNotification);
}

juce::String VarnokAlertComponent::getMessage() const
{
    return titleText_.getText();
}

void VarnokAlertComponent::showAlert (int mode, AlertIcon icon)
{
    // An unknown mode returns before showModally, so nothing is shown.
    if (mode != okAlone && mode != okAndCancel)
        return;

    showModally();

    if (icon != iconIndex)
    {
        iconIndex = icon;
        iconImage = artwork::getIconPicture (icon);
        repaint();
    }

    namespace a = layout::alertOverlay;
    buttonMode = mode;
    titleText_.setBoundsRelative (a::titleX, a::titleY, a::titleWidth, a::titleHeight);
    // OK and CANCEL go to the dialog positions, while OK alone goes to its own centred place with
    // CANCEL hidden.
    if (mode == okAndCancel)
    {
        place (getOkButton(), layout::dialogButtons::ok);
        place (getCancelButton(), layout::dialogButtons::cancel);
        getCancelButton().setVisible (true);
    }
    else
    {
        place (getOkButton(), a::okButtonAlone);
        getCancelButton().setVisible (false);
    }
}

void VarnokAlertComponent::hideAlert()
{
    dismiss();
}

void VarnokAlertComponent::escapeKeyPressed()
{
    // CANCEL only exists in okAndCancel; with OK alone, Escape acts as Return, so it still
    // dismisses the alert through OK.
    if (buttonMode == okAndCancel)
        VarnokOverlay::escapeKeyPressed();
    else
        returnKeyPressed();
}

void VarnokAlertComponent::paint (juce::Graphics& g)
{
    VarnokOverlay::paint (g);
    // Half the width rounded to the even neighbour, so the full-width icon pictures land at x 0.
    const int centre = static_cast<int> (std::nearbyint (getWidth() * 0.5));
    iconImage.drawAt (g, centre - iconImage.getWidth() / 2, layout::alertOverlay::iconY);
}

} // namespace zr4172
