// Strovia ZR4172 — the stage a host test plays on.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HostStage.h"

#include <gtest/gtest.h>

#include "TemporaryHome.h"
#include "processor/PluginIdentity.h"

// Last: Xlib's macros clash with the framework's and gtest's names.
#include "ScreenDriver.h"

#include <cstdlib>
#include <iostream>

namespace hosts
{

juce::File lv2Bundle()
{
    return juce::File (ZR4172_LV2_BUNDLE);
}

juce::File vst3Bundle()
{
    return juce::File (ZR4172_VST3_BUNDLE);
}

juce::File vst2Library()
{
    return juce::File (ZR4172_VST2_LIBRARY);
}

juce::String lv2Uri()
{
    return zr4172::identity::lv2Uri;
}

juce::File stageHome()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

// Runs xdotool's visible-window search by title and keeps each trimmed, non-blank line of its
// output, so no match gives an empty array.
juce::StringArray visibleWindows (const juce::String& titlePattern)
{
    juce::StringArray ids;
    for (const auto& id :
         juce::StringArray::fromLines (screen::run ({ "xdotool", "search", "--onlyvisible", "--name", titlePattern })))
        if (id.trim().isNotEmpty())
            ids.add (id.trim());
    return ids;
}

juce::File screenshotFolder()
{
    return juce::File (ZR4172_HOST_SCREENSHOTS);
}

juce::File screenshotFile (const juce::String& name)
{
    return screenshotFolder().getChildFile (name + ".png");
}

// Makes the folder on every call, so a program started before any screenshot is saved still has
// somewhere to write its log.
juce::File logFile (const juce::String& name)
{
    screenshotFolder().createDirectory();
    return screenshotFolder().getChildFile (name + ".log");
}

// The name goes to sh as $0 rather than into the script, so it is never read as shell code;
// command -v prints something only when the name resolves, which also covers absolute paths such
// as the accessibility bus launcher.
bool hasProgram (const juce::String& name)
{
    return screen::run ({ "sh", "-c", "command -v \"$0\"", name }).isNotEmpty();
}

juce::String missingPrograms (const juce::StringArray& programs)
{
    juce::StringArray missing;
    for (const auto& program : programs)
        if (! hasProgram (program))
            missing.add (program);
    // For example, with jackd and setpriv absent this gives "jackd, setpriv not installed"; with
    // none absent it gives "".
    return missing.isEmpty() ? juce::String() : missing.joinIntoString (", ") + " not installed";
}

/** A private X screen with a window manager, for this stage alone: hosts behave as on a
    desktop, and the windows of tests running beside it are left alone. */
class Stage::Desktop
{
public:
    // Xvfb picks a free display itself and writes its number to descriptor 3, which is redirected
    // into a temporary file. DISPLAY is set from that number, then openbox is started. A failure
    // at any step leaves ready false; the destructor still stops what did start and restores the
    // earlier DISPLAY.
    Desktop() : previousDisplay (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}))
    {
        const auto numberFile = juce::File::createTempFile ("display");
        if (! xvfb.start ({ "sh", "-c", "exec Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>\"$0\"",
                            numberFile.getFullPathName() },
                          logFile ("xvfb")))
            return;
        // The file stays empty until Xvfb has chosen its display, so this waits up to 10 s for a
        // number to appear.
        if (! screen::waitUntil ([&] { return numberFile.loadFileAsString().trim().isNotEmpty(); }, 10000))
            return;
        ::setenv ("DISPLAY", (":" + numberFile.loadFileAsString().trim()).toRawUTF8(), 1);
        numberFile.deleteFile();
        if (windowManager.start ({ "openbox" }, logFile ("openbox")))
            ready = screen::waitUntil ([] { return screen::ScreenReader().windowManagerRuns(); }, 10000);
    }

    ~Desktop()
    {
        windowManager.stop();
        xvfb.stop();
        ::setenv ("DISPLAY", previousDisplay.toRawUTF8(), 1);
    }

    bool ready = false;

private:
    const juce::String previousDisplay;
    Program xvfb, windowManager;
};

namespace
{
// The host's own programs, plus the ones each requested need runs. For example, onScreenWithJack
// adds the three screen programs and the four JACK ones.
juce::StringArray programsAround (const juce::StringArray& hostPrograms, StageNeeds needs)
{
    auto all = hostPrograms;
    if (needs.screen)
        all.addArray ({ "Xvfb", "openbox", "xdotool" });
    if (needs.jack)
        all.addArray ({ "jackd", "jack_lsp", "jack_wait", "setpriv" });
    if (needs.accessibility)
        all.addArray ({ "dbus-daemon", "/usr/libexec/at-spi-bus-launcher" });
    return all;
}

/** What reading the hosts' widgets needs besides programs: Python's binding of the
    accessibility library. "" when it is there or not needed. */
juce::String missingAccessibility (StageNeeds needs)
{
    // Found only when the binding imports and prints the marker; when the need is off, nothing is
    // checked.
    if (! needs.accessibility
        || screen::run ({ ZR4172_PYTHON, "-c", "import gi; gi.require_version('Atspi', '2.0'); print('found')" })
               .contains ("found"))
        return {};
    return "Python's accessibility binding (python3-gi, gir1.2-atspi-2.0) not installed";
}

juce::String joined (const juce::String& a, const juce::String& b)
{
    // For example, ("a", "") gives "a", ("", "b") gives "b" and ("a", "b") gives "a; b".
    return a.isEmpty() ? b : b.isEmpty() ? a : a + "; " + b;
}

/** The plug-in bundles where hosts look for them in HOME. */
void installPlugins()
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    const auto lv2 = home.getChildFile (".lv2").getChildFile (lv2Bundle().getFileName());
    const auto vst3 = home.getChildFile (".vst3").getChildFile (vst3Bundle().getFileName());
    const auto vst2 = home.getChildFile (".lxvst").getChildFile (vst2Library().getFileName());
    for (const auto& [link, target] :
         { std::pair (lv2, lv2Bundle()), std::pair (vst3, vst3Bundle()), std::pair (vst2, vst2Library()) })
    {
        link.getParentDirectory().createDirectory();
        // A link is made only where nothing already exists at that path, so a second call leaves
        // the existing entries as they are.
        if (! link.exists())
            target.createSymbolicLink (link, true);
    }
    ::setenv ("LV2_PATH", lv2.getParentDirectory().getFullPathName().toRawUTF8(), 1);
}
} // namespace

// Nothing is started when a program is missing. After that, each part is started in order; the
// first part that fails sets failed and stops there, leaving the later parts unstarted.
Stage::Stage (const juce::StringArray& hostPrograms, StageNeeds needs)
    : missing (joined (missingPrograms (programsAround (hostPrograms, needs)), missingAccessibility (needs)))
{
    if (missing.isNotEmpty())
        return;
    // The stage's HOME comes first: installPlugins and the hosts read the home directory after
    // this point.
    home = std::make_unique<zr4172::environment::TemporaryHome> ("host-home");
    if (home->path().empty())
    {
        failed = "no HOME of its own could be made";
        return;
    }
    if (needs.pluginsInHome)
        installPlugins();
    if (needs.screen)
    {
        desktop = std::make_unique<Desktop>();
        if (! desktop->ready)
        {
            failed = "no private X screen with a window manager could be started";
            return;
        }
    }
    if (needs.jack)
    {
        jackServer = std::make_unique<JackServer>();
        if (! jackServer->ready)
        {
            failed = "the JACK server did not start";
            return;
        }
    }
    if (needs.accessibility)
    {
        bus = std::make_unique<SessionBus>();
        // This is the last step, so a failure here needs no early return.
        if (! bus->ready)
            failed = "no session bus could be started";
    }
}

// Hosts are ended before the bus, JACK server and screen they use, and the HOME is released last.
Stage::~Stage()
{
    // The hosts before what they run on, and the HOME they used last.
    programs.clear();
    bus.reset();
    jackServer.reset();
    desktop.reset();
    home.reset();
}

Program& Stage::start (const juce::StringArray& command, const juce::String& logName)
{
    // The vector holds pointers, so the reference returned stays valid as later programs are
    // added.
    programs.push_back (std::make_unique<Program> (command, logFile (logName)));
    return *programs.back();
}

void HostReport::skip (const juce::String& host, const juce::String& why)
{
    skipped.add (host + ": " + why);
    std::cout << "[ SKIPPED  ] " << host << ": " << why << std::endl;
}

void HostReport::finish()
{
    if (! skipped.isEmpty())
        std::cout << "Skipped: " << skipped.joinIntoString ("; ") << std::endl;
    // A test of several hosts fails only when every host was skipped, and the failure lists why
    // each one was.
    if (ran.isEmpty())
        FAIL() << "no host could be started: " << skipped.joinIntoString ("; ");
}

} // namespace hosts
