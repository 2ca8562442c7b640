// Strovia ZR4172 — the stage a host test plays on: the host's programs looked for, a private X
// screen with a window manager, a JACK server, a HOME of the host's own holding the plug-ins
// where hosts look for them; logs and screenshots kept in the build folder; which hosts ran.
// SPDX-License-Identifier: GPL-3.0-or-later

// A test of another host starts a Stage with that host's programs, starts the host on it
// (Stage::start), finds the plug-in's window with screen::PluginWindow (ScreenDriver.h) and
// says in a HostReport whether the host ran. A host with sessions or settings to prepare gets
// a class of its own beside ArdourSession.

#pragma once

#include "JackServer.h"
#include "Program.h"
#include "SessionBus.h"

#include <memory>
#include <vector>

namespace zr4172::environment
{
class TemporaryHome;
}

namespace hosts
{

/** The plug-ins as this build made them. */
juce::File lv2Bundle();
juce::File vst3Bundle();
juce::File vst2Library();
juce::String lv2Uri();

/** host-screenshots/ in the build folder: what the tests saw, and the logs of the programs they
    started, kept for people to look at after a run. */
juce::File screenshotFolder();
/** The screenshot file of that name (".png" added). */
juce::File screenshotFile (const juce::String& name);
/** The log file of that name (".log" added). */
juce::File logFile (const juce::String& name);

/** The HOME of the stage standing now, where its host keeps its settings and sessions. */
juce::File stageHome();
/** The X windows on the stage's screen whose title matches the pattern, shown ones only. */
juce::StringArray visibleWindows (const juce::String& titlePattern);

bool hasProgram (const juce::String& name);
/** Which of the programs are not installed: "" when all are. */
juce::String missingPrograms (const juce::StringArray& programs);

/** What a host plays on besides its own programs. */
struct StageNeeds
{
    bool screen = true;
    bool jack = false;
    /** A session bus of the stage's own on which the hosts describe their widgets
        (SessionBus.h), read with AccessibleTree.h. */
    bool accessibility = false;
    /** The plug-ins linked into the stage's HOME where hosts look for them; without them, a
        host finds only what the test puts where it looks. */
    bool pluginsInHome = true;
};
inline constexpr StageNeeds onScreen { true, false };
inline constexpr StageNeeds onScreenWithJack { true, true };
inline constexpr StageNeeds jackOnly { false, true };
inline constexpr StageNeeds onScreenWithAccessibility { true, false, true };
inline constexpr StageNeeds onScreenWithJackAndAccessibility { true, true, true };
inline constexpr StageNeeds homeWithoutPlugins { false, false, false, false };

/** What a host needs around it: its programs, a private X screen with a window manager (Xvfb,
    openbox, driven with xdotool) and, for a host that plays through JACK, a JACK server with
    the dummy back end; for a test that reads the host's own widgets, a session bus on which
    the host describes them (SessionBus.h); and a HOME of its own for as long as the stage
    stands, with (unless the test asks for none) the plug-in bundles linked where hosts look
    for them (~/.lv2, ~/.vst3, ~/.lxvst) and LV2_PATH naming the first. Nothing a host or an
    earlier stage left in a HOME reaches the next host. Message thread of the test; one stage at a time. */
class Stage
{
public:
    Stage (const juce::StringArray& hostPrograms, StageNeeds needs);
    ~Stage();
    Stage (const Stage&) = delete;
    Stage& operator= (const Stage&) = delete;

    /** Why the host cannot play here: "" when it can. */
    juce::String whyNot() const { return missing.isNotEmpty() ? missing : failed; }

    /** The programs that are not installed ("" when all are), and what could not be started. */
    const juce::String missing;
    juce::String failed;

    /** Starts a program on the stage, its output in logFile (logName); it is ended with the
        stage, if not before. */
    Program& start (const juce::StringArray& command, const juce::String& logName);

    /** The stage's JACK server; null where the host needs none. */
    const JackServer* jack() const { return jackServer.get(); }

private:
    class Desktop;

    std::unique_ptr<zr4172::environment::TemporaryHome> home;
    std::unique_ptr<Desktop> desktop;
    std::unique_ptr<JackServer> jackServer;
    std::unique_ptr<SessionBus> bus;
    std::vector<std::unique_ptr<Program>> programs;
};

/** Which hosts ran and which were skipped, and why; a test of several hosts fails when none of
    them could run. */
struct HostReport
{
    juce::StringArray ran, skipped;

    void skip (const juce::String& host, const juce::String& why);
    void finish();
};

} // namespace hosts
