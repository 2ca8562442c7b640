// Strovia ZR4172 — MusE on a host test's stage: its settings, a project holding the plug-in
// with its window and its generic controls open, and those controls.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AccessibleTree.h"
#include "Program.h"

#include <optional>

namespace hosts
{

class Stage;

/** MusE 4 on the stage (with JACK and the session bus): a project of one stereo audio track
    holding the plug-in in one format ("LV2" or "VST2"), written so that MusE opens the
    plug-in's own window and its generic controls with the project, each at a place of its own
    (MusE would put a window without a place at 0, 0, over the others). MusE's own widgets are
    found through its accessible tree. */
class MuseProject
{
public:
    MuseProject (Stage& stage, const juce::String& format);

    /** Writes the settings and the project; what went wrong, or nothing. */
    juce::String prepare();
    /** Starts MusE on the project; true once the plug-in's generic controls show. */
    bool open();
    bool isRunning() { return muse != nullptr && muse->isRunning(); }
    juce::File log() const;

    /** Types a value into the generic controls' box for a parameter and presses Return. */
    bool typeIntoControls (const juce::String& parameter, const juce::String& value);
    /** The combo box the generic controls show for a parameter: its text and its choices. */
    struct Choice
    {
        juce::String shown;
        juce::StringArray items;
        juce::Point<int> centre;
    };
    std::optional<Choice> choiceFor (const juce::String& parameter) const;

    /** Saves with the host's shortcut, and waits until the file is written. */
    bool save();
    /** The value the project stores for a parameter of the plug-in. */
    std::optional<float> storedValue (const juce::String& parameter) const;

    const juce::String format;

private:
    Stage& stage;
    juce::File projectFile;
    Program* muse = nullptr;
};

} // namespace hosts
