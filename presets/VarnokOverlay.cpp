// Strovia ZR4172 — what every overlay of the plug-in window shares.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "presets/VarnokOverlay.h"

#include "artwork/Artwork.h"
#include "platform/HostKeyboard.h"

namespace zr4172
{

VarnokOverlay::VarnokOverlay (const juce::String& name) : juce::Component (name)
{
    setSize (layout::windowWidth, layout::windowHeight);
    setWantsKeyboardFocus (true);
    addMouseListener (this, true);
}

VarnokOverlay::~VarnokOverlay()
{
    if (watchedNameBox != nullptr)
        watchedNameBox->removeListener (this);
}

void VarnokOverlay::showModally()
{
    // Before the modal state takes the focus, so that the host's focused window is known.
    hostKeyboard::take (*this);

    if (auto* parent = getParentComponent(); returnsModalToParent && parent != nullptr && parent->isCurrentlyModal())
    {
        parent->exitModalState (1);
        tookModalStateFromParent = true;
    }

    if (! isCurrentlyModal())
        enterModalState (true);

    setVisible (true);
    if (! hasKeyboardFocus (true))
        grabKeyboardFocus();
}

void VarnokOverlay::dismiss()
{
    exitModalState (1);

    // Only what was taken is handed back: dismissing an overlay that was not shown, or was
    // shown over a parent that was not modal, leaves the parent as it is.
    if (auto* parent = getParentComponent();
        tookModalStateFromParent && parent != nullptr && ! parent->isCurrentlyModal())
        parent->enterModalState (true);
    tookModalStateFromParent = false;

    stopTimer();
    setVisible (false);
    hostKeyboard::giveBack (*this);
}

void VarnokOverlay::mouseDown (const juce::MouseEvent&)
{
    // In a host the window manager answers a click by focusing the host's window; the
    // keyboard must stay with the open overlay.
    if (isVisible())
        hostKeyboard::take (*this);
}

void VarnokOverlay::focusGained (FocusChangeType)
{
    // The overlay takes the focus when it is shown or gets the modal state back; typing
    // belongs in its name box.
    if (auto* box = getNameBox(); box != nullptr && box->isShowing() && box->isEnabled())
        box->grabKeyboardFocus();
}

void VarnokOverlay::paint (juce::Graphics& g)
{
    panel.drawAt (g, 0, 0);
}

void VarnokOverlay::setPanel (artwork::Picture picture)
{
    panel = artwork::getPicture (picture);
}

bool VarnokOverlay::keyPressed (const juce::KeyPress& key)
{
    if (key.isKeyCode (juce::KeyPress::returnKey) && okButton_ != nullptr)
    {
        returnKeyPressed();
        return true;
    }
    if (key.isKeyCode (juce::KeyPress::escapeKey))
    {
        escapeKeyPressed();
        return true;
    }
    return false;
}

void VarnokOverlay::returnKeyPressed()
{
    if (okButton_ != nullptr)
        okButton_->triggerClick();
}

void VarnokOverlay::escapeKeyPressed()
{
    if (cancelButton_ != nullptr)
        cancelButton_->triggerClick();
}

void VarnokOverlay::watchNameBox (juce::TextEditor& box)
{
    watchedNameBox = &box;
    box.addListener (this);
}

void VarnokOverlay::textEditorTextChanged (juce::TextEditor&)
{
    // At once as well as on the timer: Return right after typing must find OK usable.
    if (isVisible())
        updateButtons();
}

void VarnokOverlay::textEditorReturnKeyPressed (juce::TextEditor&)
{
    returnKeyPressed();
}

void VarnokOverlay::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    escapeKeyPressed();
}

void VarnokOverlay::addOkAndCancel (const layout::OverlayChild& okPlace, const layout::OverlayChild& cancelPlace,
                                    int okPictureIndex)
{
    okButton_ = makeButton ("OK", okPictureIndex);
    cancelButton_ = makeButton ("CANCEL", cancelPicture);
    place (*okButton_, okPlace);
    place (*cancelButton_, cancelPlace);
    okButton_->onClick = [this] { okClicked(); };
    cancelButton_->onClick = [this] { cancelClicked(); };
    addAndMakeVisible (*okButton_);
    addAndMakeVisible (*cancelButton_);
}

void VarnokOverlay::okClicked()
{
    dismiss();
}

void VarnokOverlay::cancelClicked()
{
    dismiss();
}

void VarnokOverlay::startButtonChecks()
{
    updateButtons();
    startTimer (buttonCheckMilliseconds);
}

void VarnokOverlay::timerCallback()
{
    updateButtons();
}

void VarnokOverlay::place (juce::Component& child, const layout::OverlayChild& where)
{
    child.setBounds (where.x, where.y, where.width, where.height);
}

std::unique_ptr<Varnok2StateKickButton> VarnokOverlay::makeButton (const juce::String& name, int pictureIndex)
{
    auto button = std::make_unique<Varnok2StateKickButton> (name);
    button->setFilmStrip (artwork::getButtonPicture (pictureIndex));
    button->setWantsKeyboardFocus (false);
    return button;
}

void VarnokOverlay::setUsable (juce::Button& button, bool usable)
{
    // Buttons that may not be used are shown at half opacity and disabled.
    button.setAlpha (usable ? 1.0f : 0.5f);
    button.setEnabled (usable);
}

} // namespace zr4172
