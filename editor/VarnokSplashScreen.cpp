// Strovia ZR4172 — the about panel.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/VarnokSplashScreen.h"

namespace zr4172
{

VarnokSplashScreen::VarnokSplashScreen (const juce::String& name) : VarnokOverlay (name)
{
    setPanel (artwork::Picture::about);
    setSize (getPanel().getWidth(), getPanel().getHeight());

    const auto& place = layout::aboutVersionLabel;
    versionLabel_ = std::make_unique<juce::Label> (juce::String (place.name.data(), place.name.size()));
    versionLabel_->setBounds (place.x, place.y, place.width, place.height);
    versionLabel_->setJustificationType (juce::Justification::bottomLeft);
    versionLabel_->setColour (juce::Label::textColourId, textColour());
    versionLabel_->setEditable (false, false, false);
    // A click on the text closes the panel like a click anywhere else.
    versionLabel_->setInterceptsMouseClicks (false, false);
    addAndMakeVisible (*versionLabel_);

    setVisible (false);
}

void VarnokSplashScreen::mouseDown (const juce::MouseEvent&)
{
    // The overlay listens to its own clicks as well: the second call finds it closed.
    if (isVisible())
        hideSplash();
}

void VarnokSplashScreen::escapeKeyPressed()
{
    hideSplash();
}

void VarnokSplashScreen::showSplash()
{
    showModally();
}

void VarnokSplashScreen::hideSplash()
{
    dismiss();
}

void VarnokSplashScreen::setVersionText (const juce::String& text)
{
    versionLabel_->setText (text, juce::dontSendNotification);
}

} // namespace zr4172
