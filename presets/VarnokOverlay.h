// Strovia ZR4172 — what every overlay of the preset interface shares.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/VarnokButtons.h"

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
    made modal. Return and Escape reach
    returnKeyPressed and escapeKeyPressed wherever the focus lies inside the overlay, unless
    a child (a text box) takes them first. The modal state is entered without a modal loop,
    as plug-in windows need. Message thread only. */
class VarnokOverlay : public juce::Component
{
public:
    explicit VarnokOverlay (const juce::String& name);

    void setReturnsModalToParent (bool shouldReturn) noexcept { returnsModalToParent = shouldReturn; }
    bool getReturnsModalToParent() const noexcept { return returnsModalToParent; }

    bool keyPressed (const juce::KeyPress& key) override;

protected:
    /** Takes the modal state (from the parent when it should) and shows the overlay. */
    void showModally();
    /** Leaves the modal state, hands it back to the parent when it should, and hides. */
    void dismiss();

    virtual void returnKeyPressed() {}
    virtual void escapeKeyPressed() {}

    /** A picture button of the dialog button pictures (1 OK, 3 CANCEL, 5 SAVE, 8 NEW FOLDER)
        that leaves the keyboard focus with the overlay, so Return always means its OK. */
    static std::unique_ptr<Varnok2StateKickButton> makeButton (const juce::String& name, int pictureIndex);
    /** The button's look and state for "may be used": full opacity and enabled, or half
        opacity and disabled. */
    static void setUsable (juce::Button& button, bool usable);

private:
    bool returnsModalToParent = false;
    bool tookModalStateFromParent = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VarnokOverlay)
};

} // namespace zr4172
