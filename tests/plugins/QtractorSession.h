// Strovia ZR4172 — Qtractor on a host test's stage: its settings, a session with a track per
// plug-in format, the plug-ins added as a user adds them, and its generic controls.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AccessibleTree.h"
#include "Program.h"

#include <optional>

namespace hosts
{

class Stage;

/** Qtractor 0.9 on the stage (with JACK and the session bus): a session of two stereo audio
    tracks, "LV2" and "VST2", opened. Its audio engine needs the ALSA sequencer besides JACK;
    where there is none (a container, CI) the engine stays down, which Qtractor says in a
    dialog that is dismissed, and the plug-ins never run a block: the case where a value set
    in the host's controls must reach the window through the window alone. Plug-ins read from a
    session file while the engine is down open no window, so they are added as a user adds
    them: Add Plugin from the track's plug-in list, the dialog's type and search (the settings
    give the search), the result double-clicked, and the window opens at once. Qtractor's own
    widgets are found through its accessible tree. */
class QtractorSession
{
public:
    explicit QtractorSession (Stage& stage);

    /** Writes the settings and the session; what went wrong, or nothing. */
    juce::String prepare();
    /** Starts Qtractor on the session; true once its main window shows the session. */
    bool open();
    bool isRunning() { return qtractor != nullptr && qtractor->isRunning(); }
    juce::File log() const;

    /** Adds the plug-in in that format ("LV2" or "VST2") to the track of that name; the window
        it opens is moved beside the main window. True once it shows. */
    bool addPlugin (const juce::String& format);
    /** Brings the plug-in's own window in that format above Qtractor's others (its main
        window lies partly under it, and comes up when clicked). */
    bool raiseWindow (const juce::String& format);
    /** The X windows titled after the plug-in in that format: its own window and its form. */
    juce::StringArray windowsOf (const juce::String& format) const;

    /** Opens the plug-in's generic form (the entry's Properties...) and moves it below the
        main window; true once it shows. */
    bool openForm (const juce::String& format);
    /** Sets a parameter in the form as a user does: typed into its box and Return where it has
        one (the LV2's), else with the keys on its slider (the VST2's), from the start a page
        (a tenth) at a time, for a value in tenths. */
    bool setInForm (const juce::String& parameter, float value);
    /** The text the form shows beside a parameter's slider (its value's label, where it has one). */
    juce::String formLabel (const juce::String& parameter) const;
    /** Moves the keyboard to the form's slider for a parameter and presses a key there. */
    bool keyOnFormSlider (const juce::String& parameter, const juce::String& key);

    /** Saves with the host's shortcut, and waits until the file is written. */
    bool save();
    /** The value the session file stores for a parameter of the plug-in in that format. */
    std::optional<float> storedValue (const juce::String& format, const juce::String& parameter) const;

private:
    /** Where the plug-in list of the track'th track lies, once Qtractor shows it. */
    std::optional<juce::Point<int>> pluginListOfTrack (int track) const;
    static std::optional<juce::Point<int>> pluginListOfTrack (const AccessibleTree& tree, int track);

    Stage& stage;
    juce::File sessionFile;
    Program* qtractor = nullptr;
};

} // namespace hosts
