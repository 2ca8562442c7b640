// Strovia ZR4172 — the plug-in window in the hosts musicians use: jalv (GTK and Qt) with the LV2
// and Ardour with the VST3, the LV2 and the VST2, each run on a private X screen with a window
// manager and driven with xdotool as a user drives them.
// SPDX-License-Identifier: GPL-3.0-or-later

// Typing in the save browser and the new-folder overlay, the keyboard left with the host after
// a click on a knob, the host's own control following a knob, and automation recorded from a
// knob drag. Screenshots of each host are kept in the build folder (host-screenshots/).

#include <gtest/gtest.h>

// After gtest: Xlib's macros would clash with its names.
#include "ScreenDriver.h"
#include "processor/FactoryPresets.h"
#include "processor/PluginIdentity.h"

#include <csignal>
#include <memory>
#include <regex>
#include <unistd.h>

using namespace screen;

namespace
{
const juce::File lv2Bundle (ZR4172_LV2_BUNDLE);
const juce::File vst3Bundle (ZR4172_VST3_BUNDLE);
const juce::File vst2Library (ZR4172_VST2_LIBRARY);
const juce::File screenshots (ZR4172_HOST_SCREENSHOTS);
const juce::String lv2Uri (zr4172::identity::lv2Uri);

bool hasProgram (const juce::String& name)
{
    return run ({ "sh", "-c", "command -v \"$0\"", name }).isNotEmpty();
}

/** Which of the programs a test needs are not installed: "" when all are. */
juce::String missingPrograms (const juce::StringArray& programs)
{
    juce::StringArray missing;
    for (const auto& program : programs)
        if (! hasProgram (program))
            missing.add (program);
    return missing.isEmpty() ? juce::String() : missing.joinIntoString (", ") + " not installed";
}

const juce::StringArray ardourTools { "ardour", "ardour7-lua", "Xvfb", "openbox", "xdotool" };

juce::File home()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

/** A program of ours, its output in a log file, ended with the test. */
class Program
{
public:
    Program() = default;
    Program (const juce::StringArray& command, const juce::File& log) { start (command, log); }
    ~Program() { stop(); }
    Program (const Program&) = delete;
    Program& operator= (const Program&) = delete;

    bool start (const juce::StringArray& command, const juce::File& log)
    {
        pidFile = log.withFileExtension ("pid");
        pidFile.deleteFile();
        juce::StringArray shell { "sh",
                                  "-c",
                                  "pid=$1; log=$2; shift 2; echo $$ >\"$pid\"; exec \"$@\" >\"$log\" 2>&1",
                                  "sh",
                                  pidFile.getFullPathName(),
                                  log.getFullPathName() };
        shell.addArray (command);
        return process.start (shell, 0);
    }

    bool isRunning() { return process.isRunning(); }

    /** Asks the program to end (a JACK server that is killed leaves its entry in the shared
        registry behind, and a few of those keep any further server from starting), and kills
        it if it has not ended within two seconds. */
    void stop()
    {
        if (! process.isRunning())
            return;
        if (const auto pid = pidFile.loadFileAsString().trim().getIntValue(); pid > 0)
        {
            ::kill (pid, SIGTERM);
            process.waitForProcessToFinish (2000);
        }
        if (process.isRunning())
            process.kill();
        process.waitForProcessToFinish (5000);
    }

private:
    juce::ChildProcess process;
    juce::File pidFile;
};

juce::File logFile (const juce::String& name)
{
    screenshots.createDirectory();
    return screenshots.getChildFile (name + ".log");
}

/** A private X screen with a window manager, for this test alone: hosts behave as on a desktop,
    and the windows of tests running beside it are left alone. */
class Desktop
{
public:
    Desktop() : previousDisplay (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}))
    {
        const auto numberFile = juce::File::createTempFile ("display");
        if (! xvfb.start ({ "sh", "-c", "exec Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>\"$0\"",
                            numberFile.getFullPathName() },
                          logFile ("xvfb")))
            return;
        if (! waitUntil ([&] { return numberFile.loadFileAsString().trim().isNotEmpty(); }, 10000))
            return;
        ::setenv ("DISPLAY", (":" + numberFile.loadFileAsString().trim()).toRawUTF8(), 1);
        numberFile.deleteFile();
        if (windowManager.start ({ "openbox" }, logFile ("openbox")))
            ready = waitUntil ([] { return ScreenReader().windowManagerRuns(); }, 10000);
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

/** A JACK server with a dummy driver, for the jalv hosts. */
class JackServer
{
public:
    JackServer()
    {
        const auto name = "zr4172-" + juce::String (::getpid());
        ::setenv ("JACK_DEFAULT_SERVER", name.toRawUTF8(), 1);
        ::setenv ("JACK_NO_AUDIO_RESERVATION", "1", 1);
        if (server.start ({ "jackd", "--no-realtime", "-n", name, "-d", "dummy", "-r", "48000", "-p", "512" },
                          logFile ("jackd")))
            ready = waitUntil ([] { return run ({ "jack_lsp" }, 2000).contains ("system:"); }, 10000);
    }

    bool ready = false;

private:
    Program server;
};

/** What a host needs around it: its programs, a private X screen with a window manager and,
    for a host that plays through JACK, a JACK server. */
struct Stage
{
    Stage (const juce::StringArray& programs, bool withJack) : missing (missingPrograms (programs))
    {
        if (missing.isNotEmpty())
            return;
        desktop = std::make_unique<Desktop>();
        if (! desktop->ready)
        {
            failed = "no private X screen with a window manager could be started";
            return;
        }
        if (! withJack)
            return;
        jack = std::make_unique<JackServer>();
        if (! jack->ready)
            failed = "the JACK server did not start";
    }

    /** Why the host cannot run here: "" when it can. */
    juce::String whyNot() const { return missing.isNotEmpty() ? missing : failed; }

    /** The programs that are not installed, and what could not be started. */
    const juce::String missing;
    juce::String failed;
    std::unique_ptr<Desktop> desktop;
    std::unique_ptr<JackServer> jack;
};

/** Where the plug-in keeps the window size chosen (the test's HOME has no XDG_CONFIG_HOME). */
juce::File settingsFile()
{
    return home().getChildFile (".config/Varnok/StroviaZR4172.settings");
}

/** The plug-in bundles where the hosts look for them, in the test's own HOME. */
void installPlugins()
{
    const auto lv2 = home().getChildFile (".lv2").getChildFile (lv2Bundle.getFileName());
    const auto vst3 = home().getChildFile (".vst3").getChildFile (vst3Bundle.getFileName());
    const auto vst2 = home().getChildFile (".lxvst").getChildFile (vst2Library.getFileName());
    for (const auto& [link, target] :
         { std::pair (lv2, lv2Bundle), std::pair (vst3, vst3Bundle), std::pair (vst2, vst2Library) })
    {
        link.getParentDirectory().createDirectory();
        if (! link.exists())
            target.createSymbolicLink (link, true);
    }
    ::setenv ("LV2_PATH", lv2.getParentDirectory().getFullPathName().toRawUTF8(), 1);
}

/** Clicks into a text box of an open overlay. The window manager answers the click by
    focusing the host's window and the overlay takes the keyboard back; nothing on the screen
    shows when both have had their turn, so the typing waits a while. */
void clickIntoTextBox (PluginWindow& window, juce::Point<int> box)
{
    window.click (box);
    settle (300);
}

/** The typing a user does to save a preset and make a folder, checked in the preset folder. */
void typeIntoTheOverlays (PluginWindow& window, const juce::String& host)
{
    const auto presets = presetFolder();

    ASSERT_TRUE (window.openSaveBrowser()) << host;
    clickIntoTextBox (window, browserNameBox (window));
    xdotool ("type --delay 40 \"" + host + " Lead\"");
    window.saveScreen (screenshots.getChildFile (host + " - save browser.png"));
    xdotool ("key Return");
    EXPECT_TRUE (waitUntil ([&] { return presets.getChildFile (host + " Lead.szrp").existsAsFile(); }, 5000))
        << host << ": the name typed into the save browser did not arrive";

    ASSERT_TRUE (window.openSaveBrowser()) << host;
    window.click (window.centreOf (layout::browserOverlay::newFolderButton));
    EXPECT_TRUE (waitUntil ([&] { return window.showsAlertPanel (false); }, 5000, 50))
        << host << ": no new-folder overlay";
    clickIntoTextBox (window, window.centreOf (layout::newFolderOverlay::textEditor));
    xdotool ("type --delay 40 \"" + host + " Folder\"");
    xdotool ("key Return");
    EXPECT_TRUE (waitUntil ([&] { return presets.getChildFile (host + " Folder").isDirectory(); }, 5000))
        << host << ": the name typed into the new-folder box did not arrive";
    EXPECT_TRUE (waitUntil ([&] { return window.showsBrowser(); }, 5000, 50))
        << host << ": the new-folder overlay stayed open";
    xdotool ("key Escape");
    EXPECT_TRUE (waitUntil (
        [&] {
            return window.backgroundShare ({ 0, 300, 30, 40 }) > 0.99;
        },
        5000))
        << host << ": the browser stayed open";
    waitUntil ([&] { return ! window.hasKeyboardFocus(); }, 3000);
    EXPECT_FALSE (window.hasKeyboardFocus()) << host << ": the closed browser kept the host's keyboard";
}

/** Which hosts ran and which were skipped, and why. */
struct HostReport
{
    juce::StringArray ran, skipped;

    void skip (const juce::String& host, const juce::String& why)
    {
        skipped.add (host + ": " + why);
        std::cout << "[ SKIPPED  ] " << host << ": " << why << std::endl;
    }

    void finish()
    {
        if (! skipped.isEmpty())
            std::cout << "Skipped: " << skipped.joinIntoString ("; ") << std::endl;
        if (ran.isEmpty())
            FAIL() << "no host could be started: " << skipped.joinIntoString ("; ");
    }
};
} // namespace

TEST (RealHosts, JalvWindowsTakeTypingAndLeaveTheKeyboardWithTheHost)
{
    HostReport report;
    ASSERT_TRUE (lv2Bundle.isDirectory());
    for (const juce::String host : { "jalv.gtk3", "jalv.qt5" })
    {
        const Stage stage ({ host, "jackd", "Xvfb", "openbox", "xdotool" }, true);
        if (stage.whyNot().isNotEmpty())
        {
            report.skip (host, stage.whyNot());
            continue;
        }
        installPlugins();
        presetFolder().deleteRecursively();
        ASSERT_TRUE (presetFolder().createDirectory());

        Program jalv ({ host, lv2Uri }, logFile (host));
        PluginWindow window;
        if (! window.find (30000))
        {
            report.skip (host, "the plug-in window never appeared (see " + logFile (host).getFullPathName() + ")");
            continue;
        }
        report.ran.add (host);
        window.parkMouse();
        window.saveScreen (screenshots.getChildFile (host + " - window.png"));

        typeIntoTheOverlays (window, host);

        // After a knob drag the keyboard is still the host's: jalv.gtk3 quits on its shortcut.
        // The drag waits until the closed browser has handed the keyboard back.
        settle (500);
        window.dragChild ("depthKnob_", -30);
        EXPECT_GT (window.settledFrame ("depthKnob_"), 50) << host;
        EXPECT_FALSE (window.hasKeyboardFocus()) << host << ": a click on a knob took the host's keyboard";
        if (host == "jalv.gtk3")
        {
            xdotool ("key ctrl+q");
            EXPECT_TRUE (waitUntil ([&] { return ! jalv.isRunning(); }, 5000))
                << "the host's shortcut did not reach the host";
        }
    }
    report.finish();
}

namespace
{
/** Ardour on the private screen: settings that start its dummy audio engine without asking,
    a session made by its Lua interpreter with one track holding the plug-in in each format
    given. With one format the track is "T" and the session opens with the plug-in's window
    showing and the depth parameter's automation lane in view; with several, each track is
    named after its format and the session opens without windows. */
class ArdourSession
{
public:
    explicit ArdourSession (const juce::String& pluginFormat) : ArdourSession (juce::StringArray { pluginFormat }) {}
    explicit ArdourSession (const juce::StringArray& pluginFormats)
        : formats (pluginFormats), format (formats[0]), name ("zr4172-" + formats.joinIntoString ("-").toLowerCase())
    {
    }

    juce::String prepare()
    {
        const auto config = home().getChildFile (".config/ardour7");
        config.createDirectory();
        config.getChildFile (".a7").create(); // no first-run wizard
        config.getChildFile ("config").replaceWithText (
            juce::String (R"xml(<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="hide-dummy-backend" value="0"/>
    <Option name="try-autostart-engine" value="1"/>
    <Option name="plugin-path-lxvst" value="LXVST"/>
  </Config>
  <Extra>
    <AudioMIDISetup>
      <EngineStates>
        <State backend="None (Dummy)" driver="Normal Speed" device="Silence" input-device="" output-device="" sample-rate="48000" buffer-size="1024" n-periods="0" input-latency="0" output-latency="0" lm-input="" lm-output="" active="1" use-buffered-io="0" midi-option="1 in, 1 out, Silence" lru="1">
          <MIDIDevices/>
        </State>
      </EngineStates>
    </AudioMIDISetup>
  </Extra>
</Ardour>
)xml")
                .replace ("LXVST", home().getChildFile (".lxvst").getFullPathName()));

        if (formats.contains ("LXVST"))
        {
            // Ardour reads Linux VST plug-ins from the cache its scanner writes.
            const auto out =
                run ({ "sh", "-c", "LD_LIBRARY_PATH=/usr/lib/ardour7 exec /usr/lib/ardour7/ardour-vst-scanner \"$0\"",
                       home().getChildFile (".lxvst").getChildFile (vst2Library.getFileName()).getFullPathName() },
                     60000);
            if (! out.contains ("Found Plugin"))
                return "its VST scanner did not find the plug-in: " + out;
        }

        if (formats.contains ("VST3"))
        {
            // Ardour reads VST3 plug-ins from the cache its scanner writes.
            const auto out =
                run ({ "sh", "-c", "LD_LIBRARY_PATH=/usr/lib/ardour7 exec /usr/lib/ardour7/ardour-vst3-scanner \"$0\"",
                       home().getChildFile (".vst3").getChildFile (vst3Bundle.getFileName()).getFullPathName() },
                     60000);
            if (! out.contains ("Found Plugin"))
                return "its VST3 scanner did not find the plug-in: " + out;
        }

        const auto folder = home().getChildFile ("sessions").getChildFile (name);
        folder.getParentDirectory().createDirectory();
        const auto script = home().getChildFile ("make-session.lua");
        script.replaceWithText (juce::String (R"lua(
AudioEngine:set_backend ("None (Dummy)", "", "")
AudioEngine:set_device_name ("Silence")
AudioEngine:start (false)
local s = create_session ("FOLDER", "NAME", 48000)
assert (s)
TRACKS
s:save_state ("", false, false, false, false, false)
close_session ()
)lua")
                                    .replace ("FOLDER", folder.getFullPathName())
                                    .replace ("NAME", name)
                                    .replace ("TRACKS", tracksScript()));
        const auto luaOut = run ({ "ardour7-lua", script.getFullPathName() }, 120000);
        sessionFile = folder.getChildFile (name + ".ardour");
        if (! sessionFile.existsAsFile())
            return "its Lua interpreter made no session: " + luaOut.getLastCharacters (400);

        if (formats.size() > 1)
            return {};

        // Open the plug-in's window where it does not hide the lane, and show the lane.
        auto text = sessionFile.loadFileAsString();
        const auto route = find (text, R"re(<Route [^>]*id="(\d+)" name="T")re");
        const auto processor = find (text, R"re(<Processor id="(\d+)" name="Strovia ZR4172")re");
        depthControl = find (text, R"re(<Controllable name="depth" id="(\d+)")re");
        depthAutomation = "parameter-"
            + find (text, R"re(<Controllable name="depth" id="\d+" flags="[^"]*" value="[^"]*" parameter="(\d+)")re");
        if (route.isEmpty() || processor.isEmpty() || depthControl.isEmpty())
            return "the session does not hold the plug-in";
        text = text.replace (
            "</Session>",
            "  <Extra>\n    <UI>\n      <Window name=\"P-" + route + "-" + processor
                + "\" visible=\"1\" x-off=\"900\" y-off=\"500\" x-size=\"-1\" y-size=\"-1\" custom-ui=\"1\"/>\n"
                  "      <GUIObjectState>\n        <Object id=\"automation "
                + depthControl
                + "\" height=\"68\" visible=\"1\"/>\n      </GUIObjectState>\n    </UI>\n  </Extra>\n</Session>");
        sessionFile.replaceWithText (text);
        return {};
    }

    /** Starts Ardour on the session; ZR4172_ARDOUR_OPTIONS adds options of its own (say
        --sync, for X requests made one at a time, outside CI). */
    bool open()
    {
        juce::StringArray command { "ardour", "-n", "-a", sessionFile.getFullPathName() };
        command.addTokens (juce::SystemStats::getEnvironmentVariable ("ZR4172_ARDOUR_OPTIONS", {}), " ", "");
        command.removeEmptyStrings();
        return ardour.start (command, log());
    }

    bool isRunning() { return ardour.isRunning(); }
    juce::File log() const { return logFile ("ardour-" + formats.joinIntoString ("-")); }

    /** Ardour's main window, once it shows the session. */
    std::optional<::Window> mainWindow() const
    {
        const auto ids = juce::StringArray::fromLines (
            run ({ "xdotool", "search", "--onlyvisible", "--name", name + " - Ardour$" }).trim());
        if (ids.isEmpty() || ids[0].isEmpty())
            return std::nullopt;
        return static_cast<::Window> (ids[0].getLargeIntValue());
    }

    /** Prepares the session and opens it, showing the mixer; what went wrong, or nothing. */
    juce::String openOnTheMixer()
    {
        if (const auto problem = prepare(); problem.isNotEmpty())
            return problem;
        if (! open())
            return "Ardour did not start";
        if (! waitUntil ([this] { return mainWindow().has_value(); }, 90000, 500))
            return "Ardour's window never showed (see " + log().getFullPathName() + ")";
        settle (3000);
        return showMixer() ? juce::String() : juce::String ("the mixer did not show");
    }

    /** The mixer in the main window, through the "Mix" button at its top right. */
    bool showMixer()
    {
        const auto main = mainWindow();
        if (! main.has_value())
            return false;
        const ScreenReader screen;
        const auto origin = screen.originOf (*main);
        const auto size = screen.sizeOf (*main);
        const auto button = origin + juce::Point<int> (size.x - 24, 72);
        xdotool ("mousemove " + juce::String (button.x) + " " + juce::String (button.y) + " click 1");
        settle (1500);
        return true;
    }

    /** Where the plug-in's entry lies in the processor box of track i's mixer strip. */
    std::optional<juce::Point<int>> processorEntry (int track) const
    {
        const auto main = mainWindow();
        if (! main.has_value())
            return std::nullopt;
        return ScreenReader().originOf (*main) + juce::Point<int> (340 + 110 * track, 214);
    }

    /** The visible windows whose title starts with track i's name (the plug-in's own and its
        generic controls are both titled "TRACK: Strovia ZR4172 ..."). */
    juce::StringArray windowsOf (int track) const
    {
        auto ids = juce::StringArray::fromLines (
            run ({ "xdotool", "search", "--onlyvisible", "--name", "^" + formats[track] + ": " }).trim());
        ids.removeEmptyStrings();
        return ids;
    }

    const juce::StringArray formats;
    const juce::String format, name;

    /** Saves with the host's shortcut and waits until the file is written. */
    bool save()
    {
        const auto before = sessionFile.getLastModificationTime();
        settle (1100); // a second apart on the file's clock
        xdotool ("key ctrl+s");
        return waitUntil ([&] { return sessionFile.getLastModificationTime() != before; }, 10000);
    }

    /** Saves with the host's shortcut given to its main window (a plug-in window may have the
        keyboard), and waits until the file is written. */
    bool saveFromMainWindow()
    {
        if (const auto main = mainWindow())
            xdotool ("windowactivate --sync " + juce::String (static_cast<juce::int64> (*main)));
        return save();
    }

    /** Picks preset `index` (in the order listed, after "New Preset...", "Delete the current
        preset" while one is current, and "Reset Plugin") from the Presets sub-menu of track i's
        plug-in entry in the mixer. The menu opens at the pointer; the pointer runs along the
        Presets row into the sub-menu, then down it, so that it crosses no other item of the
        menu. */
    bool pickPreset (int track, int index, bool aPresetIsCurrent)
    {
        const auto entry = processorEntry (track);
        if (! entry.has_value())
            return false;
        const auto to = [&] (int dx, int dy)
        { xdotool ("mousemove " + juce::String (entry->x + dx) + " " + juce::String (entry->y + dy)); };
        to (0, 0);
        xdotool ("click 3");
        settle (800);
        to (60, 8);
        settle (800);
        to (311, 8);
        settle (300);
        to (311, (aPresetIsCurrent ? 79 : 61) + 18 * index);
        settle (300);
        xdotool ("click 1");
        settle (1500);
        return true;
    }

    /** What the session stores of the plug-in on track i: an attribute of its processor. */
    juce::String processorAttribute (int track, const juce::String& attribute) const
    {
        const auto text = sessionFile.loadFileAsString();
        const auto route = text.indexOf ("name=\"" + formats[track] + "\" default-type=");
        const auto processor = text.indexOf (juce::jmax (0, route), "<Processor id=");
        const auto from = text.indexOf (processor, attribute + "=\"");
        if (route < 0 || processor < 0 || from < 0)
            return {};
        const auto start = from + attribute.length() + 2;
        return text.substring (start, text.indexOf (start, "\""));
    }

    /** The values of the host's controls of the plug-in on track i, in parameter order. */
    std::vector<float> controlValues (int track) const
    {
        const auto text = sessionFile.loadFileAsString();
        const auto route = text.indexOf ("name=\"" + formats[track] + "\" default-type=");
        std::vector<float> values;
        for (const auto* id :
             { "onBypass", "phaserType", "rate", "rateSync", "depth", "feedback", "mix", "level", "stereo", "sync" })
            values.push_back (find (text.substring (juce::jmax (0, route)),
                                    R"re(<Controllable name=")re" + juce::String (id)
                                        + R"re(" id="\d+" flags="[^"]*" value="([^"]*)")re")
                                  .getFloatValue());
        return values;
    }

    /** The value of the host's depth control, as the session stores it. */
    float depthValue() const
    {
        return find (sessionFile.loadFileAsString(),
                     R"re(<Controllable name="depth" id="\d+" flags="[^"]*" value="([^"]*)")re")
            .getFloatValue();
    }

    /** The depth automation the session stores: its values, in time order. */
    juce::Array<float> depthAutomationValues() const
    {
        const auto text = sessionFile.loadFileAsString();
        const auto events =
            find (text, "<AutomationList automation-id=\"" + depthAutomation + "\"[^>]*>\\s*<events>([^<]*)</events>");
        juce::Array<float> values;
        const auto tokens = juce::StringArray::fromTokens (events, " \n\t", "");
        for (int i = 1; i < tokens.size(); i += 2)
            values.add (tokens[i].getFloatValue());
        return values;
    }

    /** The editor window's top-left corner on the screen. */
    std::optional<juce::Point<int>> editorOrigin() const
    {
        const auto ids = juce::StringArray::fromLines (
            run ({ "xdotool", "search", "--onlyvisible", "--name", "^" + name + " - Ardour$" }).trim());
        if (ids.isEmpty() || ids[0].isEmpty())
            return std::nullopt;
        return ScreenReader().originOf (static_cast<::Window> (ids[0].getLargeIntValue()));
    }

private:
    /** The Lua that adds a track with the plug-in for each format. */
    juce::String tracksScript() const
    {
        juce::String lua;
        for (const auto& f : formats)
            lua << "do\n"
                << "  local t = s:new_audio_track (1, 2, nil, 1, \"" << (formats.size() == 1 ? juce::String ("T") : f)
                << "\", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front ()\n"
                << "  local p = ARDOUR.LuaAPI.new_plugin (s, \""
                << (f == "LV2" ? lv2Uri : juce::String ("Strovia ZR4172")) << "\", ARDOUR.PluginType." << f
                << ", \"\")\n"
                << "  assert (not p:isnil ())\n"
                << "  t:add_processor_by_index (p, 0, nil, true)\n"
                << "end\n";
        return lua;
    }

    static juce::String find (const juce::String& text, const juce::String& pattern)
    {
        std::smatch m;
        const auto s = text.toStdString();
        return std::regex_search (s, m, std::regex (pattern.toStdString())) ? juce::String (m[1].str())
                                                                            : juce::String();
    }

    juce::File sessionFile;
    juce::String depthControl, depthAutomation;
    Program ardour;
};
} // namespace

// In Ardour, with the VST3, the LV2 and the VST2: typing in the overlays, the keyboard left
// with Ardour, its control following a knob, a knob drag recorded in Write mode, and in Touch
// mode (the VST2 without gestures, which Ardour 7 cannot take from a Linux VST's window: Ardour
// must only outlive the drag).
TEST (RealHosts, ArdourShowsTheWindowsChangesAndRecordsThem)
{
    HostReport report;
    for (const juce::String format : { "VST3", "LV2", "LXVST" })
    {
        const auto host = "Ardour " + juce::String (format == "LXVST" ? "VST2" : format);
        const Stage stage (ardourTools, false);
        if (stage.whyNot().isNotEmpty())
        {
            report.skip (host, stage.whyNot());
            continue;
        }
        installPlugins();
        presetFolder().deleteRecursively();
        ASSERT_TRUE (presetFolder().createDirectory());

        ArdourSession session (format);
        if (const auto problem = session.prepare(); problem.isNotEmpty())
        {
            report.skip (host, problem);
            continue;
        }
        PluginWindow window;
        if (! session.open() || ! window.find (90000))
        {
            report.skip (
                host, "the plug-in window never appeared (see " + logFile ("ardour-" + format).getFullPathName() + ")");
            continue;
        }
        report.ran.add (host);
        window.parkMouse();
        settle (2000);
        window.saveScreen (screenshots.getChildFile (host + " - window.png"));

        typeIntoTheOverlays (window, host);

        // A knob turned in the window moves the host's own control for that parameter.
        window.dragChild ("depthKnob_", -30);
        window.settledFrame ("depthKnob_");
        EXPECT_FALSE (window.hasKeyboardFocus()) << host << ": a click on a knob took the host's keyboard";
        ASSERT_TRUE (session.save()) << host << ": the host's save shortcut did not reach it";
        const float turned = session.depthValue();
        EXPECT_GT (turned, 0.55f) << host << ": the host's depth control did not follow the knob";

        // The lane's automation mode to Write (its button lies right of the lane's name), the
        // transport rolling (space, which must reach the host), a knob drag, stop and save.
        // Its menu opens with the current mode (Manual) under the pointer and Write two
        // items below.
        const auto editor = session.editorOrigin();
        ASSERT_TRUE (editor.has_value()) << host;
        const auto modeButton = *editor + juce::Point<int> (180, 437);
        window.click (modeButton, false);
        settle (700);
        window.click (modeButton + juce::Point<int> (0, 36));
        settle (800);
        window.saveScreen (screenshots.getChildFile (host + " - lane in Write mode.png"));
        xdotool ("key space");
        settle (1500);
        window.dragChild ("depthKnob_", -40, 10, 100);
        settle (1300);
        xdotool ("key space");
        settle (1000);
        window.saveScreen (screenshots.getChildFile (host + " - automation written.png"));
        ASSERT_TRUE (session.save()) << host;
        const auto values = session.depthAutomationValues();
        ASSERT_GE (values.size(), 3)
            << host
            << ": the lane in Write mode recorded no knob drag (is its mode button where the test "
               "clicks? see the screenshots)";
        EXPECT_GT (values.getLast(), values.getFirst() + 0.1f)
            << host << ": the recorded automation does not rise with the drag";
        EXPECT_GT (values.getLast(), turned) << host;

        // After a write pass Ardour puts the lane into Touch mode, which records a control
        // only while it is touched: the window's knob drag must reach it as a gesture.
        const float written = values.getLast();
        xdotool ("key space");
        settle (1500);
        window.dragChild ("depthKnob_", 40, 10, 100);
        settle (1300);
        xdotool ("key space");
        settle (1000);
        window.saveScreen (screenshots.getChildFile (host + " - automation touched.png"));
        ASSERT_TRUE (session.isRunning()) << host << ": Ardour ended on a knob drag in Touch mode";
        ASSERT_TRUE (session.save()) << host;
        if (format == "LXVST")
            continue; // the VST2 tells Ardour no gestures: Ardour 7 ends on one from a Linux VST's window
        const auto touched = session.depthAutomationValues();
        EXPECT_GT (touched.size(), values.size())
            << host << ": the lane in Touch mode recorded nothing of the knob drag";
        EXPECT_LT (*std::min_element (touched.begin(), touched.end()), written - 0.1f)
            << host << ": the lane in Touch mode did not record the knob going down";
    }
    report.finish();
}

namespace
{
/** Closes a window through the window manager, as its close button does. */
void closeWindow (const juce::String& id)
{
    xdotool ("windowactivate --sync " + id + " key alt+F4");
}

/** Counts the lines of a log that report an X error. */
int xErrorsIn (const juce::File& log)
{
    int errors = 0;
    for (const auto& line : juce::StringArray::fromLines (log.loadFileAsString()))
        if (line.containsIgnoreCase ("X Window System error") || line.contains ("BadWindow")
            || line.contains ("BadDrawable"))
            ++errors;
    return errors;
}
} // namespace

// Ardour 7.3 once ended on an X error (BadWindow on QueryTree) after the VST3 window, set to
// 200 %, was closed and the LV2 window of a second instance opened, after several rounds of
// opening and closing that also went to Ardour's generic controls. That sequence, twenty
// times in one run: each instance's window opened from the mixer, its Window Size changed,
// the window closed, its generic controls opened and closed, then the other instance's. Ardour
// must still run at every step and its log hold no X error.
TEST (RealHosts, ArdourOutlivesTwoInstancesWindowsOpeningAndClosing)
{
    const Stage stage (ardourTools, false);
    if (stage.missing.isNotEmpty())
        GTEST_SKIP() << stage.missing;
    ASSERT_TRUE (stage.failed.isEmpty()) << stage.failed;
    installPlugins();
    settingsFile().deleteFile(); // every window opens at 100 %

    ArdourSession session ({ "LV2", "VST3" });
    const auto problem = session.openOnTheMixer();
    ASSERT_TRUE (problem.isEmpty()) << problem;

    const int rounds = juce::SystemStats::getEnvironmentVariable ("ZR4172_STRESS_ROUNDS", "20").getIntValue();
    int scale = 1;
    for (int round = 0; round < rounds; ++round)
    {
        for (int track = 0; track < session.formats.size(); ++track)
        {
            const auto what = session.formats[track] + " window, round " + juce::String (round + 1);
            const auto entry = session.processorEntry (track);
            ASSERT_TRUE (entry.has_value()) << what << ": Ardour's window is gone";

            xdotool ("mousemove " + juce::String (entry->x) + " " + juce::String (entry->y)
                     + " click --repeat 2 --delay 80 1");
            // Windows open at the size chosen last (the choice is kept for new windows).
            PluginWindow window (scale);
            if (! window.find (20000))
            {
                window.saveScreen (screenshots.getChildFile ("Ardour stress - failed.png"));
                FAIL() << what << ": the plug-in window did not open at " << scale * 100
                       << " % (see Ardour stress - failed.png)";
            }
            settle (500);
            const int size = scale == 1 ? 200 : 100;
            ASSERT_TRUE (window.chooseWindowSize (size)) << what << ": the file menu did not open";
            PluginWindow resized (size / 100);
            if (resized.find (5000))
                scale = size / 100;
            else
                ADD_FAILURE() << what << ": the window at " << size << " % did not show";
            if (round == 0 || round == rounds - 1)
                resized.saveScreen (screenshots.getChildFile ("Ardour stress - " + what + ".png"));

            for (const auto& id : session.windowsOf (track))
                closeWindow (id);
            ASSERT_TRUE (waitUntil ([&] { return session.windowsOf (track).isEmpty(); }, 5000))
                << what << ": did not close";
            ASSERT_TRUE (session.isRunning())
                << what << ": Ardour ended (see " << session.log().getFullPathName() << ")";

            // The generic controls: the entry's menu, which opens at the pointer, its third item.
            xdotool ("mousemove " + juce::String (entry->x) + " " + juce::String (entry->y) + " click 3");
            settle (700);
            xdotool ("mousemove " + juce::String (entry->x + 60) + " " + juce::String (entry->y + 45) + " click 1");
            EXPECT_TRUE (waitUntil ([&] { return ! session.windowsOf (track).isEmpty(); }, 10000))
                << what << ": no generic controls";
            settle (500);
            for (const auto& id : session.windowsOf (track))
                closeWindow (id);
            ASSERT_TRUE (waitUntil ([&] { return session.windowsOf (track).isEmpty(); }, 5000))
                << what << ": generic controls did not close";
            ASSERT_TRUE (session.isRunning())
                << what << ": Ardour ended (see " << session.log().getFullPathName() << ")";
        }
    }
    settle (2000);
    EXPECT_TRUE (session.isRunning()) << "Ardour ended after the last round";
    EXPECT_EQ (xErrorsIn (session.log()), 0) << "X errors in " << session.log().getFullPathName();
}

namespace
{
/** The plug-in's own window and the host's frame around it (the window it lies in). */
struct Frames
{
    juce::Point<int> window, frame;
};

Frames framesOf (const PluginWindow& shown)
{
    const ScreenReader screen;
    const auto ours = shown.nativeWindow();
    return { screen.sizeOf (ours), screen.sizeOf (screen.parentOf (ours)) };
}

juce::String describe (juce::Point<int> size)
{
    return juce::String (size.x) + " x " + juce::String (size.y);
}

/** No pixel of the host's frame around the window's picture shows black: where the picture
    does not cover the frame, the face's colour does (the screen's edge cuts a tall frame). */
bool frameShowsNoBlack (const PluginWindow& shown)
{
    const ScreenReader screen;
    const auto frame = screen.parentOf (shown.nativeWindow());
    const auto origin = screen.originOf (frame);
    const auto size = screen.sizeOf (frame);
    const auto area = juce::Rectangle<int> (origin.x, origin.y, size.x, size.y).getIntersection (screen.bounds());
    const auto picture = shown.onScreen ({ 0, 0, layout::windowWidth, layout::windowHeight });
    const auto image = screen.grab (area);
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < image.getHeight(); y += 2)
        for (int x = 0; x < image.getWidth(); x += 2)
            if (! picture.contains (area.getPosition() + juce::Point<int> (x, y))
                && pixels.getPixelColour (x, y).getBrightness() < 0.02f)
                return false;
    return true;
}

/** Window Size 200 % and back to 100 % in a host, as a user picks them. */
void changeWindowSizeIn (const juce::String& host)
{
    PluginWindow atOne;
    ASSERT_TRUE (atOne.find (5000)) << host;
    const auto before = framesOf (atOne);

    ASSERT_TRUE (atOne.chooseWindowSize (200)) << host;
    PluginWindow atTwo (2);
    ASSERT_TRUE (atTwo.find (10000)) << host << ": the window at 200 % did not show";
    settle (1000);
    const auto grown = framesOf (atTwo);
    atTwo.saveScreen (screenshots.getChildFile (host + " - window size 200.png"));
    EXPECT_EQ (grown.window, juce::Point<int> (650, 908))
        << host << ": the window at 200 % is " << describe (grown.window);
    EXPECT_GE (grown.frame.x, 650) << host << ": the host's frame at 200 % is " << describe (grown.frame);
    EXPECT_EQ (grown.frame.y, 908) << host << ": the host's frame at 200 % is " << describe (grown.frame);
    EXPECT_TRUE (settingsFile().loadFileAsString().contains ("windowSize=200")) << host << ": the choice was not kept";

    ASSERT_TRUE (atTwo.chooseWindowSize (100)) << host;
    PluginWindow back;
    ASSERT_TRUE (back.find (10000)) << host << ": the window at 100 % did not show";
    settle (1000);
    const auto shrunk = framesOf (back);
    back.saveScreen (screenshots.getChildFile (host + " - window size 100 again.png"));
    std::cout << host << ": window / frame " << describe (before.window) << " / " << describe (before.frame)
              << " at 100 %, " << describe (grown.window) << " / " << describe (grown.frame) << " at 200 %, "
              << describe (shrunk.window) << " / " << describe (shrunk.frame) << " at 100 % again" << std::endl;
    EXPECT_FALSE (settingsFile().loadFileAsString().contains ("windowSize"))
        << host << ": 100 % is the host's own size";
    EXPECT_TRUE (frameShowsNoBlack (back)) << host << ": black in the host's frame after shrinking";
}
} // namespace

// Window Size in the LV2 hosts: the window asks the host for room through ui:resize, the host's
// frame grows with it, the choice is kept, and going back leaves no black in the frame.
TEST (RealHosts, WindowSizeInLv2Hosts)
{
    HostReport report;
    for (const juce::String host : { "jalv.gtk3", "Ardour LV2" })
    {
        const bool jalv = host == "jalv.gtk3";
        const Stage stage ({ jalv ? "jalv.gtk3" : "ardour", "jackd", "Xvfb", "openbox", "xdotool" }, jalv);
        if (stage.whyNot().isNotEmpty())
        {
            report.skip (host, stage.whyNot());
            continue;
        }
        installPlugins();
        settingsFile().deleteFile();

        if (jalv)
        {
            Program jalvHost ({ "jalv.gtk3", lv2Uri }, logFile ("jalv.gtk3 window size"));
            if (! PluginWindow().find (30000))
            {
                report.skip (host, "the plug-in window never appeared");
                continue;
            }
            report.ran.add (host);
            changeWindowSizeIn (host);
            continue;
        }

        ArdourSession session ("LV2");
        if (const auto problem = session.prepare(); problem.isNotEmpty())
        {
            report.skip (host, problem);
            continue;
        }
        if (! session.open() || ! PluginWindow().find (90000))
        {
            report.skip (host, "the plug-in window never appeared");
            continue;
        }
        report.ran.add (host);
        settle (2000);
        changeWindowSizeIn (host);
    }
    report.finish();
}

// Ardour's preset list for the LV2 holds the fourteen factory presets by name (checked by
// picking each at its place in the list). Picking one, with or without the plug-in window
// open, gives the host's controls the preset's values at once, does not mark the preset
// modified, and puts the preset with its path into the live channel of the plug-in's current
// program, as the window's menu does.
TEST (RealHosts, ArdourListsTheFactoryPresetsAndPicksThemCleanly)
{
    const Stage stage (ardourTools, false);
    if (stage.missing.isNotEmpty())
        GTEST_SKIP() << stage.missing;
    ASSERT_TRUE (stage.failed.isEmpty()) << stage.failed;
    installPlugins();
    settingsFile().deleteFile();
    presetFolder().deleteRecursively();
    ASSERT_TRUE (juce::File (ZR4172_FACTORY_PRESET_DIR).copyDirectoryTo (presetFolder())); // as the install leaves them

    ArdourSession session ({ "LV2", "VST3" });
    const auto problem = session.openOnTheMixer();
    ASSERT_TRUE (problem.isEmpty()) << problem;

    auto presets = zr4172::factory::hostPresets();
    std::sort (presets.begin(), presets.end(), [] (const auto& a, const auto& b) { return a.label < b.label; });
    for (size_t index = 0; index < presets.size(); ++index)
    {
        const auto& preset = presets[index];
        const bool withWindow = index + 1 == presets.size();
        if (withWindow)
        {
            const auto entry = session.processorEntry (0);
            ASSERT_TRUE (entry.has_value());
            xdotool ("mousemove " + juce::String (entry->x) + " " + juce::String (entry->y)
                     + " click --repeat 2 --delay 80 1");
            ASSERT_TRUE (PluginWindow().find (20000)) << "the plug-in window did not open";
            for (const auto& id : session.windowsOf (0)) // off the mixer strip it opens over
                xdotool ("windowmove " + id + " 900 80");
            settle (1000);
        }

        ASSERT_TRUE (session.pickPreset (0, static_cast<int> (index), index > 0)) << preset.label;
        if (withWindow)
            PluginWindow().saveScreen (screenshots.getChildFile ("Ardour LV2 - factory preset picked.png"));
        ASSERT_TRUE (session.saveFromMainWindow()) << preset.label;
        EXPECT_EQ (session.processorAttribute (0, "last-preset-label"), preset.label)
            << "place " << index << " of the list";
        EXPECT_EQ (session.processorAttribute (0, "parameter-changed-since-last-preset"), "0")
            << preset.label << (withWindow ? ", window open" : "") << ": Ardour marks the preset modified";
        const auto values = session.controlValues (0);
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_EQ (values[i], preset.values[i]) << preset.label << ": the host's control " << i;
    }
    EXPECT_TRUE (session.isRunning());
}

namespace
{
/** jalv's console with its commands given one after another, each after a pause; what it
    printed. */
juce::String jalvConsole (const juce::StringArray& commands)
{
    juce::String script = "(sleep 2";
    for (const auto& command : commands)
        script << "; printf '%s\\n' '" << command << "'; sleep 2";
    script << ") | timeout 60 jalv \"$0\"";
    return run ({ "sh", "-c", script, lv2Uri }, 90000);
}

/** The control values jalv printed last ("symbol = value" lines), by symbol. */
std::map<juce::String, float> lastControls (const juce::String& output)
{
    std::map<juce::String, float> values;
    for (auto line : juce::StringArray::fromLines (output))
    {
        line = line.fromLastOccurrenceOf ("> ", false, false).trim();
        const auto symbol = line.upToFirstOccurrenceOf (" = ", false, false);
        if (line.contains (" = ") && symbol.isNotEmpty()
            && symbol.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"))
            values[symbol] = line.fromFirstOccurrenceOf (" = ", false, false).getFloatValue();
    }
    return values;
}
} // namespace

// jalv's preset list (its console's "presets") holds the fourteen factory presets by name, and
// picking one ("preset URI") sets the host's controls to the preset's values.
TEST (RealHosts, JalvListsTheFactoryPresetsAndPicksThem)
{
    if (! hasProgram ("jalv") || ! hasProgram ("jackd"))
        GTEST_SKIP() << "jalv or jackd is not installed";
    JackServer jack;
    ASSERT_TRUE (jack.ready) << "the JACK server did not start";
    installPlugins();

    const auto listing = jalvConsole ({ "presets" });
    std::map<juce::String, juce::String> uriOf;
    for (const auto& line : juce::StringArray::fromLines (listing))
        if (const auto uri =
                line.fromLastOccurrenceOf ("> ", false, false).upToFirstOccurrenceOf (" (", false, false).trim();
            uri.startsWith (lv2Uri) && line.endsWithChar (')'))
            uriOf[line.fromLastOccurrenceOf (" (", false, false).dropLastCharacters (1)] = uri;

    const auto presets = zr4172::factory::hostPresets();
    EXPECT_EQ (uriOf.size(), presets.size()) << listing;
    for (const auto& preset : presets)
        EXPECT_EQ (uriOf.count (preset.label), 1u) << preset.label << " is not in jalv's list:\n" << listing;

    for (const auto* label : { "Ten Stage Drift", "Quarter Note Pulse" })
    {
        const auto& preset =
            *std::find_if (presets.begin(), presets.end(), [label] (const auto& p) { return p.label == label; });
        ASSERT_EQ (uriOf.count (label), 1u);
        const auto output = jalvConsole ({ "preset " + uriOf[label], "controls" });
        const auto values = lastControls (output);
        for (size_t i = 0; i < std::size (zr4172::parameterTable); ++i)
        {
            const auto id = juce::String (zr4172::parameterTable[i].id);
            ASSERT_EQ (values.count (id), 1u) << label << ": jalv printed no value for " << id << "\n" << output;
            EXPECT_NEAR (values.at (id), preset.values[i], 1.0e-6) << label << ": " << id;
        }
    }
}
