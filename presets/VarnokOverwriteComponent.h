// Strovia ZR4172 — the overwrite confirmation.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "presets/VarnokAlertComponent.h"

#include <functional>

class StroviaZR4172AudioProcessor;

namespace zr4172
{

class VarnokPresetMenu;

/** The overwrite confirmation: OK writes the live preset over fileToOverwrite through the
    preset menu and records the menu's current path as the processor's preset path; CANCEL
    writes nothing. A write that fails turns the overlay into the failure message (error
    icon, OK alone), and nothing is recorded. Without a processor or preset menu OK only
    dismisses. The editor owns one for "Save Preset", the save browser one for a name that
    is taken. Message thread only. */
class VarnokOverwriteComponent : public VarnokAlertComponent
{
public:
    VarnokOverwriteComponent (const juce::String& name, StroviaZR4172AudioProcessor* processor,
                              VarnokPresetMenu* presetMenu);

    /** The full path of the preset to write over. */
    void setFileToOverwrite (const juce::String& fullPath);
    juce::String getFileToOverwrite() const { return fileToOverwrite; }

    bool isShowingFailure() const noexcept { return showingFailure; }

    /** Called after a confirmed write succeeded and the confirmation closed (the save browser
        closes with it); not after CANCEL or a failure. */
    std::function<void()> onOverwritten;

protected:
    void okClicked() override;
    void cancelClicked() override;

private:
    /** Writes the file and dismisses the confirmation; true when it was dismissed, false
        when it shows the failure instead. */
    bool confirmOverwrite();

    juce::String fileToOverwrite;
    StroviaZR4172AudioProcessor* processor;
    VarnokPresetMenu* presetMenu;
    bool showingFailure = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VarnokOverwriteComponent)
};

} // namespace zr4172
