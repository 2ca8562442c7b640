// Strovia ZR4172 — what every overlay of the preset interface shares.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/VarnokButtons.h"
#include "layout/WindowLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace zr4172
{

/** A skinned panel that covers the whole plug-in window (325 × 454 pixels) and runs
    modally on top of it: shown means visible and modal, dismissed means hidden and not
    modal. Its owner adds it hidden and shows it as often as needed.

    With returnsModalToParent set, an overlay nested inside another modal overlay takes the
    modal state from its parent while it is shown and hands it back when dismissed, so the
    state passes down a chain of overlays and returns; a parent that was not modal is not
    made modal. Return and Escape reach returnKeyPressed and escapeKeyPressed wherever the
    focus lies inside the overlay, unless a child (a text box) takes them first. The modal
    state is entered without a modal loop, as plug-in windows need.

    While an overlay is shown the plug-in window holds the host's keyboard, and the focus
    goes on to the overlay's name box, if it has one, whenever the overlay is given the
    focus (shown, or handed the modal state back by a nested overlay); the keyboard returns
    to the host when the last overlay of the window closes. Message thread only. */
class VarnokOverlay : public juce::Component
{
public:
    explicit VarnokOverlay (const juce::String& name);

    void setReturnsModalToParent (bool shouldReturn) noexcept { returnsModalToParent = shouldReturn; }
    bool getReturnsModalToParent() const noexcept { return returnsModalToParent; }

    bool keyPressed (const juce::KeyPress& key) override;
    void focusGained (FocusChangeType cause) override;
    /** Clicks anywhere on the overlay, its children included. */
    void mouseDown (const juce::MouseEvent&) override;

protected:
    /** Takes the modal state (from the parent when it should) and shows the overlay. */
    void showModally();
    /** Leaves the modal state, hands it back to the parent when it should, and hides. */
    void dismiss();
    /** The text box that takes the keyboard while the overlay is shown; none by default. */
    virtual juce::TextEditor* getNameBox() { return nullptr; }

    /** By default Return clicks the button given to setKeyButtons for it, Escape the other;
        both clicks arrive asynchronously, and only while the button may be used. */
    virtual void returnKeyPressed();
    virtual void escapeKeyPressed();
    void setKeyButtons (juce::Button* forReturn, juce::Button* forEscape) noexcept;

    /** How often a shown overlay checks which of its buttons may be used. */
    static constexpr int buttonCheckMilliseconds = 200;

    /** Indices of the dialog button pictures and of the alert icons. */
    enum ButtonPicture { okPicture = 1, cancelPicture = 3, savePicture = 5, newFolderPicture = 8 };
    enum AlertIcon { warningIcon = 1, errorIcon = 4 };

    /** A picture button of the dialog button pictures that leaves the keyboard focus with
        the overlay, so Return always means its OK. */
    static std::unique_ptr<Varnok2StateKickButton> makeButton (const juce::String& name, int pictureIndex);
    /** The button's look and state for "may be used": full opacity and enabled, or half
        opacity and disabled. */
    static void setUsable (juce::Button& button, bool usable);
    static void place (juce::Component& child, const layout::OverlayChild& where);

private:
    bool returnsModalToParent = false;
    bool tookModalStateFromParent = false;
    juce::Button* returnButton = nullptr;
    juce::Button* escapeButton = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VarnokOverlay)
};

} // namespace zr4172
