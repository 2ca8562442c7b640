// Strovia ZR4172 — what every overlay of the plug-in window shares.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "artwork/PictureTable.h"
#include "controls/VarnokButtons.h"
#include "layout/WindowLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace zr4172
{

/** A skinned panel that covers the whole plug-in window (325 × 454 pixels unless it sets
    another size) and runs modally on top of it: shown means visible and modal, dismissed
    means hidden and not modal. Its owner adds it hidden and shows it as often as needed.

    With returnsModalToParent set, an overlay nested inside another modal overlay takes the
    modal state from its parent while it is shown and hands it back when dismissed, so the
    state passes down a chain of overlays and returns; a parent that was not modal is not
    made modal. Return and Escape reach returnKeyPressed and escapeKeyPressed wherever the
    focus lies inside the overlay, unless a child (a text box) takes them first; Return is
    left to the window when the overlay has no OK button. The modal state is entered without
    a modal loop, as plug-in windows need.

    While an overlay is shown the plug-in window holds the host's keyboard, and the focus
    goes on to the overlay's name box, if it has one, whenever the overlay is given the
    focus (shown, or handed the modal state back by a nested overlay); the keyboard returns
    to the host when the last overlay of the window closes.

    What the dialogs among them share is here too: the panel picture painted behind
    everything, OK and CANCEL with Return and Escape on them, and the check of which buttons
    may be used (updateButtons: on showing, every 200 ms while shown, and at every edit of
    the name box). The overlays that take a name report through an alert of their own
    (VarnokDialogOverlay). Message thread only. */
class VarnokOverlay
    : public juce::Component
    , public juce::TextEditor::Listener
    , private juce::Timer
{
public:
    explicit VarnokOverlay (const juce::String& name);
    ~VarnokOverlay() override;

    /** The dialog button pictures (artwork::buttonPicture), for makeButton. */
    enum ButtonPicture
    {
        okPicture = 1,
        cancelPicture = 3,
        savePicture = 5,
        newFolderPicture = 8
    };

    /** The alert icons (artwork::iconPicture): any other index shows the warning icon. */
    enum AlertIcon
    {
        warningIcon = 1,
        errorIcon = 4
    };

    /** The light grey of every text printed on the dark panels. */
    static juce::Colour textColour() { return juce::Colour (211, 211, 211); }

    void setReturnsModalToParent (bool shouldReturn) noexcept { returnsModalToParent = shouldReturn; }
    bool getReturnsModalToParent() const noexcept { return returnsModalToParent; }

    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void focusGained (FocusChangeType cause) override;
    /** Clicks anywhere on the overlay, its children included. */
    void mouseDown (const juce::MouseEvent&) override;

    /** The name box's edits check the buttons at once; Return and Escape in it act as they
        do on the overlay. */
    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;

protected:
    /** Takes the modal state (from the parent when it should) and shows the overlay. */
    void showModally();
    /** Leaves the modal state, hands it back to the parent when it should, stops the button
        checks and hides. */
    void dismiss();
    /** The text box that takes the keyboard while the overlay is shown; none by default. */
    virtual juce::TextEditor* getNameBox() { return nullptr; }
    /** Listens to the name box: its edits, its Return and its Escape (see above). */
    void watchNameBox (juce::TextEditor& box);

    /** The picture painted behind the children, at the top-left corner; none by default. */
    void setPanel (artwork::Picture picture);
    const ScaledPicture& getPanel() const noexcept { return panel; }

    /** By default Return clicks OK and Escape CANCEL; both clicks arrive asynchronously, and
        only while the button may be used. */
    virtual void returnKeyPressed();
    virtual void escapeKeyPressed();

    /** Adds OK (of the given picture) and CANCEL at their places, their clicks going to
        okClicked and cancelClicked, Return and Escape on them. */
    void addOkAndCancel (const layout::OverlayChild& okPlace, const layout::OverlayChild& cancelPlace,
                         int okPictureIndex = okPicture);
    Varnok2StateKickButton& getOkButton() const noexcept { return *okButton_; }
    Varnok2StateKickButton& getCancelButton() const noexcept { return *cancelButton_; }
    /** Both dismiss the overlay unless overridden. */
    virtual void okClicked();
    virtual void cancelClicked();

    /** Sets which buttons may be used (setUsable); does nothing by default. */
    virtual void updateButtons() {}
    /** Checks the buttons now and every 200 ms until the overlay is dismissed. */
    void startButtonChecks();
    /** How often a shown overlay checks which of its buttons may be used. */
    static constexpr int buttonCheckMilliseconds = 200;

    /** A picture button of the dialog button pictures that leaves the keyboard focus with
        the overlay, so Return always means its OK. */
    static std::unique_ptr<Varnok2StateKickButton> makeButton (const juce::String& name, int pictureIndex);
    /** The button's look and state for "may be used": full opacity and enabled, or half
        opacity and disabled. */
    static void setUsable (juce::Button& button, bool usable);
    static void place (juce::Component& child, const layout::OverlayChild& where);

private:
    void timerCallback() override;

    ScaledPicture panel;
    bool returnsModalToParent = false;
    bool tookModalStateFromParent = false;
    std::unique_ptr<Varnok2StateKickButton> okButton_;
    std::unique_ptr<Varnok2StateKickButton> cancelButton_;
    juce::Component::SafePointer<juce::TextEditor> watchedNameBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VarnokOverlay)
};

} // namespace zr4172
