// Strovia ZR4172 — Ardour on a host test's stage: its settings, a session holding the plug-in,
// and the host's own windows, menus and session file read back.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Program.h"

#include <map>
#include <optional>
#include <vector>

// Last: Xlib's macros clash with the framework's and gtest's names.
#include "ScreenDriver.h"

namespace hosts
{

/** Ardour on the private screen: settings that start its dummy audio engine without asking,
    a session made by its Lua interpreter with one track holding the plug-in in each format
    given ("VST3", "LV2", "LXVST"). With one format the track is "T" and the session opens with
    the plug-in's window showing and the depth parameter's automation lane in view; with
    several, each track is named after its format and the session opens without windows. The
    places clicked in Ardour's windows are Ardour 7's. */
class ArdourSession
{
public:
    explicit ArdourSession (const juce::String& pluginFormat);
    explicit ArdourSession (const juce::StringArray& pluginFormats);

    /** Folders of the machine that Ardour's programs see with other contents, as if the
        plug-in had been installed there: every program of Ardour's this session starts runs in
        a private mount namespace (private-folders.sh, root only) in which each key shows only
        the value's contents. Ardour then searches its own default folders (its settings name
        none), and the plug-in is scanned in each of these folders that holds it. Empty (the
        default): Ardour searches the folders in HOME where the stage put the plug-ins. */
    std::map<juce::String, juce::File> systemFolders;

    /** Writes the settings and the session (scanning the plug-in first where Ardour needs
        that); what went wrong, or nothing. */
    juce::String prepare();

    /** Scans the plug-in where Ardour finds it, then asks Ardour's Lua interpreter what it
        lists (read from its cache, as on its start): in `entries`, "FORMAT path" for each
        entry of the plug-in in the session's formats. Settings not written by prepare() before
        are Ardour's defaults. What went wrong, or nothing. */
    juce::String listPlugins (juce::StringArray& entries);

    /** Starts Ardour on the session; ZR4172_ARDOUR_OPTIONS adds options of its own (say
        --sync, for X requests made one at a time, outside CI). */
    bool open();
    bool isRunning() { return ardour.isRunning(); }
    juce::File log() const;

    /** Ardour's main window, once it shows the session. */
    std::optional<::Window> mainWindow() const;

    /** Prepares the session and opens it, showing the mixer; what went wrong, or nothing. */
    juce::String openOnTheMixer();
    /** The mixer in the main window, through the "Mix" button at its top right. */
    bool showMixer();

    /** Where the plug-in's entry lies in the processor box of track i's mixer strip. */
    std::optional<juce::Point<int>> processorEntry (int track) const;
    /** The visible windows whose title starts with track i's name (the plug-in's own and its
        generic controls are both titled "TRACK: Strovia ZR4172 ..."). */
    juce::StringArray windowsOf (int track) const;

    const juce::StringArray formats;
    const juce::String format, name;

    /** Saves with the host's shortcut and waits until the file is written. */
    bool save();
    /** Saves with the host's shortcut given to its main window (a plug-in window may have the
        keyboard), and waits until the file is written. */
    bool saveFromMainWindow();

    /** Picks preset `index` (in the order listed, after "New Preset...", "Delete the current
        preset" while one is current, and "Reset Plugin") from the Presets sub-menu of track
        i's plug-in entry in the mixer. */
    bool pickPreset (int track, int index, bool aPresetIsCurrent);

    /** What the session stores of the plug-in on track i: an attribute of its processor. */
    juce::String processorAttribute (int track, const juce::String& attribute) const;
    /** The values of the host's controls of the plug-in on track i, in parameter order. */
    std::vector<float> controlValues (int track) const;
    /** The value of the host's depth control, as the session stores it. */
    float depthValue() const;
    /** The depth automation the session stores: its values, in time order. */
    juce::Array<float> depthAutomationValues() const;

    /** The editor window's top-left corner on the screen. */
    std::optional<juce::Point<int>> editorOrigin() const;

private:
    /** The Lua that adds a track with the plug-in for each format. */
    juce::String tracksScript() const;
    /** Ardour reads VST3 and Linux VST plug-ins from the cache its scanners write. */
    juce::String scanPlugins() const;
    /** The command, run in the namespace of systemFolders where there are any. */
    juce::StringArray inSystemFolders (const juce::StringArray& command) const;
    /** Writes the Lua script into HOME and runs it in Ardour's interpreter: what it printed. */
    juce::String runLua (const juce::String& scriptName, const juce::String& script) const;

    juce::File sessionFile;
    juce::String depthControl, depthAutomation;
    Program ardour;
};

} // namespace hosts
