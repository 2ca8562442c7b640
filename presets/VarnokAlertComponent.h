// Strovia ZR4172 — the message overlay and the overwrite confirmation.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "presets/VarnokOverlay.h"

class StroviaZR4172AudioProcessor;

namespace zr4172
{

class VarnokPresetMenu;

/** A message over the whole window with an icon (1 warning, 4 error) and either an OK
    button alone, centred (button mode 1), or OK and CANCEL side by side (mode 2). Return
    clicks OK; Escape clicks CANCEL, or OK when it stands alone. Both buttons dismiss the
    overlay. The editor owns one for its messages; the new-folder overlay and the save
    browser own one each for their errors, set to hand the modal state back to them.
    Message thread only. */
class VarnokAlertComponent : public VarnokOverlay,
                             public juce::Button::Listener
{
public:
    explicit VarnokAlertComponent (const juce::String& name);
    ~VarnokAlertComponent() override;

    void setMessage (const juce::String& text);
    juce::String getMessage() const;

    /** Shows the overlay, or only updates its icon and buttons when it is shown already.
        Modes other than 1 and 2 are ignored. */
    void showAlert (int buttonMode, int icon);
    void hideAlert();

    int getButtonMode() const noexcept { return buttonMode; }
    int getIcon() const noexcept { return iconIndex; }

    void paint (juce::Graphics& g) override;
    void buttonClicked (juce::Button* button) override;

protected:
    virtual void okClicked();
    virtual void cancelClicked();

    void returnKeyPressed() override;
    void escapeKeyPressed() override;

private:
    juce::Image backgroundImage;
    juce::Image iconImage;
    int iconIndex = 1;
    int buttonMode = 1;

    juce::Label titleText_ { "titleText_" };
    std::unique_ptr<Varnok2StateKickButton> okButton_;
    std::unique_ptr<Varnok2StateKickButton> cancelButton_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VarnokAlertComponent)
};

/** The overwrite confirmation: OK writes the live preset over fileToOverwrite through the
    preset menu and records the menu's current path as the processor's preset path; CANCEL
    writes nothing. A write that fails turns the overlay into the failure message (error
    icon, OK alone), and nothing is recorded. Without a processor or preset menu OK only
    dismisses. The editor owns one for "Save Preset". Message thread only. */
class VarnokOverwriteComponent : public VarnokAlertComponent
{
public:
    VarnokOverwriteComponent (const juce::String& name, StroviaZR4172AudioProcessor* processor,
                              VarnokPresetMenu* presetMenu);

    /** The full path of the preset to write over. */
    void setFileToOverwrite (const juce::String& fullPath);
    juce::String getFileToOverwrite() const { return fileToOverwrite; }

    bool isShowingFailure() const noexcept { return showingFailure; }

protected:
    void okClicked() override;
    void cancelClicked() override;

    /** Writes the file and dismisses the confirmation; true when it was dismissed, false
        when it shows the failure instead. */
    bool confirmOverwrite();

private:
    juce::String fileToOverwrite;
    StroviaZR4172AudioProcessor* processor;
    VarnokPresetMenu* presetMenu;
    bool showingFailure = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VarnokOverwriteComponent)
};

} // namespace zr4172
