// Strovia ZR4172 — Audacity on a host test's stage: its settings, its plug-in registry, its
// scripting pipe and the effect dialogs it opens from its Effect menu.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Program.h"

#include <optional>

namespace hosts
{

class Stage;

/** Audacity 3.2 on the stage's screen, in the stage's HOME: settings that load its scripting
    module (mod-script-pipe) without asking, skip the welcome and the update check, make
    44.1 kHz projects and export 32-bit float WAV; the plug-ins copied where it looks for them
    (~/.vst for the VST2, ~/.lv2 for the LV2) and the factory presets in the preset folder.

    Audacity is started twice. The first start finds the plug-ins and validates them in a
    helper process (`audacity --host`), which loads the scripting module as well and so
    replaces the pipe's files under the main process's feet: that start is only for the
    registry, and is quit. The second start finds nothing new and serves the pipe, one client
    for the whole run (the module's server ends when its client goes). Both pipe files are
    named after the user, not the HOME: one Audacity at a time (its tests run alone). */
class AudacityHost
{
public:
    explicit AudacityHost (Stage& stage);
    ~AudacityHost();
    AudacityHost (const AudacityHost&) = delete;
    AudacityHost& operator= (const AudacityHost&) = delete;

    /** Writes the settings and copies the plug-ins and presets; what went wrong, or nothing. */
    juce::String prepare();

    /** The first start, until the registry names both plug-ins, and its end; what went wrong,
        or nothing. */
    juce::String registerPlugins();

    /** What the registry says of the plug-in whose path contains pathPart. */
    struct Registration
    {
        bool listed = false, enabled = false, valid = false;
    };
    Registration registration (const juce::String& pathPart) const;

    /** The second start, with the scripting pipe connected; false when it did not come up. */
    bool open();
    bool isRunning() { return audacity != nullptr && audacity->isRunning(); }
    juce::File log() const;

    /** Sends one scripting command; its answer, or "" when none came within timeoutMs. */
    juce::String command (const juce::String& line, int timeoutMs = 60000);
    /** Sends one scripting command; true when Audacity answered that it was done. */
    bool run (const juce::String& line) { return command (line).contains ("BatchCommand finished: OK"); }

    /** A stereo track of seconds of white noise, selected, and written as 32-bit float WAV. */
    bool makeNoise (double seconds, const juce::File& wav);
    /** The selection written as 32-bit float WAV. */
    bool exportSelection (const juce::File& wav);

    /** Opens an effect's dialog from the Effect menu, walked with the keys: the publisher's
        sub-menu ("Varnok", the last), the plug-in's ("Strovia ZR4172", which holds both of
        ours, sorted by path: the VST2's file path before the LV2's URI). The dialog's X window,
        once it shows. */
    std::optional<unsigned long> openEffect (bool lv2);
    /** The open effect dialog's X window, if one shows. */
    std::optional<unsigned long> effectDialog() const;
    /** Sends a key (xdotool's name, "alt+a") to the effect dialog. */
    void keyToEffectDialog (const juce::String& key);

private:
    bool connectPipe();
    void closePipe();

    Stage& stage;
    Program* audacity = nullptr;
    int toAudacity = -1, fromAudacity = -1;
    juce::String pending;
};

} // namespace hosts
