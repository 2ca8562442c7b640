// Strovia ZR4172 — the about panel.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/VarnokSplashScreen.h"

#include "artwork/Artwork.h"
#include "layout/WindowLayout.h"
#include "presets/HostKeyboard.h"

namespace zr4172
{

VarnokSplashScreen::VarnokSplashScreen (const juce::String& name)
    : juce::Component (name), picture (artwork::getImage (artwork::Picture::about))
{
    setSize (picture.getWidth(), picture.getHeight());

    const auto& place = layout::aboutVersionLabel;
    versionLabel_ = std::make_unique<juce::Label> (juce::String (place.name.data(), place.name.size()));
    versionLabel_->setBounds (place.x, place.y, place.width, place.height);
    versionLabel_->setJustificationType (juce::Justification::bottomLeft);
    versionLabel_->setColour (juce::Label::textColourId, juce::Colour (211, 211, 211));
    versionLabel_->setEditable (false, false, false);
    // A click on the text closes the panel like a click anywhere else.
    versionLabel_->setInterceptsMouseClicks (false, false);
    addAndMakeVisible (*versionLabel_);

    setWantsKeyboardFocus (true);
    setVisible (false);
}

void VarnokSplashScreen::paint (juce::Graphics& g)
{
    g.drawImage (picture, 0, 0, getWidth(), getHeight(), 0, 0, picture.getWidth(), picture.getHeight());
}

void VarnokSplashScreen::mouseDown (const juce::MouseEvent&)
{
    hideSplash();
}

bool VarnokSplashScreen::keyPressed (const juce::KeyPress& key)
{
    if (key != juce::KeyPress::escapeKey)
        return false;
    hideSplash();
    return true;
}

void VarnokSplashScreen::showSplash()
{
    // Escape closes the panel, also in a host that keeps the keyboard for itself.
    hostKeyboard::take (*this);
    if (! isCurrentlyModal())
        enterModalState (true, nullptr, false);
    setVisible (true);
}

void VarnokSplashScreen::hideSplash()
{
    exitModalState (1);
    setVisible (false);
    hostKeyboard::giveBack (*this);
}

void VarnokSplashScreen::setVersionText (const juce::String& text)
{
    versionLabel_->setText (text, juce::dontSendNotification);
}

} // namespace zr4172
