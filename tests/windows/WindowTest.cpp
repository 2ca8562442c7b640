// Strovia ZR4172 — the Windows build's window under Wine against the Linux build's on the same X
// screen: the standalone app and the VST3 in the framework's host, at 100 % and at 200 %, and
// the VST3 with a knob the host turns while the window is at rest, show the same pictures pixel
// for pixel; and the Windows app's save browser writes a typed name into the Windows documents
// folder, in a file the Linux build loads.
// SPDX-License-Identifier: GPL-3.0-or-later

// The text the window draws (the preset name) is left out of the comparison: the Windows
// framework draws text through GDI, the Linux one through FreeType. Screenshots of every case
// are kept in the build folder (window-screenshots/).

#include <gtest/gtest.h>

// After gtest: Xlib's macros would clash with its names.
#include "ScreenDriver.h"
#include "WineEnvironment.h"
#include "processor/PluginIdentity.h"

#include <cstdlib>
#include <iostream>

using namespace screen;

namespace
{
const juce::File windowsBuild { ZR4172_WINDOWS_BUILD };
const juce::File windowsPackage = windowsBuild.getChildFile (zr4172::identity::pluginName);
const juce::File windowsApp = windowsPackage.getChildFile (juce::String (zr4172::identity::pluginName) + ".exe");
const juce::File windowsHost = windowsBuild.getChildFile ("tools/host/zr4172-host.exe");
const juce::File windowsVst3 =
    windowsPackage.getChildFile ("VST3").getChildFile (juce::String (zr4172::identity::pluginName) + ".vst3");
const juce::File linuxApp { ZR4172_STANDALONE_APP };
const juce::File linuxHost { ZR4172_HOST };
const juce::File linuxVst3 { ZR4172_VST3_BUNDLE };
const juce::File linuxRenderer { ZR4172_RENDERER };
const juce::File screenshots { ZR4172_WINDOW_SCREENSHOTS };

/** Where each system keeps the user's window size: the framework's application data folder,
    ~/.config on Linux, %APPDATA% in the prefix on Windows. No file at 100 %, as for a user who
    never chose. */
void keepWindowSize (int percent)
{
    for (const auto& settings : { juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory),
                                  WineEnvironment::windowsUserFolder().getChildFile ("AppData/Roaming") })
    {
        const auto file = settings.getChildFile ("Varnok/StroviaZR4172.settings");
        if (percent == 100)
        {
            file.deleteFile();
            continue;
        }
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        ASSERT_TRUE (file.replaceWithText ("windowSize=" + juce::String (percent) + "\n"));
    }
}

/** A program that runs until the test ends it: an app or a host showing its window. */
class Running
{
public:
    explicit Running (const juce::StringArray& command)
    {
        const auto log = WineEnvironment::folder.getChildFile ("running.txt");
        juce::StringArray shell { "/bin/sh", "-c", "exec \"$@\" > \"$0\" 2>&1", log.getFullPathName() };
        shell.addArray (command);
        process.start (shell, 0);
    }
    ~Running()
    {
        process.kill();
        process.waitForProcessToFinish (10000);
    }
    Running (const Running&) = delete;
    Running& operator= (const Running&) = delete;

    bool isRunning() { return process.isRunning(); }

private:
    juce::ChildProcess process;
};

/** The window of a program, once it shows the effect on, the depth knob at the frame given and
    the mix knob at the middle, in screen pixels; an invalid image when it never did. */
juce::Image windowOf (const juce::StringArray& command, int scale, int depthFrame, const juce::String& shotName)
{
    Running program (command);
    PluginWindow window (scale);
    if (! window.find (60000))
        return {};
    window.parkMouse();
    for (const auto& [control, frame] :
         { std::pair { "bypassButton_", 2 }, { "depthKnob_", depthFrame }, { "mixKnob_", 50 } })
        if (window.frameOnceShown (control, frame, {}, 20000) != frame)
            return {};
    window.waitUntilStill (5000);
    window.saveScreen (screenshots.getChildFile (shotName + ".png"));
    return window.grabWindow();
}

/** True once no window of ours shows at a scale: the next look for one finds the next
    program's, not the last one's. */
bool noWindowShows (int scale)
{
    return waitUntil ([scale] { return ! PluginWindow (scale).find (0); }, 20000, 200);
}

/** Where the window draws text (the preset name), in window pixels. */
const juce::Rectangle<int> textArea = []
{
    const auto& box = layout::child ("presetMenu_");
    return juce::Rectangle<int> { box.x, box.y, box.width, box.height };
}();

struct Comparison
{
    int compared = 0, differing = 0;
};

/** Two screenshots of the window at a scale compared pixel for pixel outside the text. */
Comparison compare (const juce::Image& a, const juce::Image& b, int scale)
{
    Comparison result;
    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pb (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const juce::Point<int> inWindow (x / scale, y / scale);
            if (textArea.contains (inWindow))
                continue;
            ++result.compared;
            result.differing += pa.getPixelColour (x, y) != pb.getPixelColour (x, y) ? 1 : 0;
        }
    return result;
}

struct WindowCase
{
    const char* name;
    juce::StringArray linuxCommand, windowsCommand;
    int windowSize;
    /** The frame the depth knob shows in the end: 50 where nothing turns it. */
    int depthFrame = 50;
};

void PrintTo (const WindowCase& c, std::ostream* out)
{
    *out << c.name << " at " << c.windowSize << " %";
}

juce::StringArray standaloneCommand (bool windows)
{
    if (windows)
        return { "wine", windowsApp.getFullPathName() };
    return { linuxApp.getFullPathName() };
}

juce::StringArray hostCommand (bool windows, const juce::StringArray& options = {})
{
    auto command = windows
        ? juce::StringArray { "wine", windowsHost.getFullPathName(), "window", windowsPath (windowsVst3) }
        : juce::StringArray { linuxHost.getFullPathName(), "window", linuxVst3.getFullPathName() };
    command.addArray (options);
    return command;
}

/** The host turns the depth knob to 3/4 (frame 75 of its strip) seconds after the window opened
    and painted itself, while nobody touches it: what the window shows then is a repaint made at
    rest, which Wine gives no vertical-blank signal for. */
const juce::StringArray turnedWhileIdle { "--at", "3", "depth=0.75" };

const WindowCase windowCases[] = {
    { "standalone", standaloneCommand (false), standaloneCommand (true), 100 },
    { "standalone", standaloneCommand (false), standaloneCommand (true), 200 },
    { "VST3 in the host", hostCommand (false), hostCommand (true), 100 },
    { "VST3 in the host", hostCommand (false), hostCommand (true), 200 },
    { "VST3 in the host turned while idle", hostCommand (false, turnedWhileIdle), hostCommand (true, turnedWhileIdle),
      100, 75 },
};

struct WindowsWindow : ::testing::TestWithParam<WindowCase>
{
};

TEST_P (WindowsWindow, ShowsTheLinuxWindowsPicturesPixelForPixel)
{
    const auto& c = GetParam();
    const int scale = c.windowSize / 100;
    keepWindowSize (c.windowSize);
    const auto name = juce::String (c.name).replace (" ", "-") + "-" + juce::String (c.windowSize);

    ASSERT_TRUE (noWindowShows (scale)) << "a window of an earlier case is still on the screen";
    const auto onLinux = windowOf (c.linuxCommand, scale, c.depthFrame, "linux-" + name);
    ASSERT_TRUE (onLinux.isValid()) << "the Linux window never showed the values";
    ASSERT_TRUE (noWindowShows (scale));
    const auto onWindows = windowOf (c.windowsCommand, scale, c.depthFrame, "windows-" + name);
    ASSERT_TRUE (onWindows.isValid()) << "the Windows window never showed the values; Wine said:\n"
                                      << WineEnvironment::folder.getChildFile ("running.txt").loadFileAsString();

    const auto [compared, differing] = compare (onLinux, onWindows, scale);
    std::cout << "[ pixels   ] " << c.name << " at " << c.windowSize << " %: " << compared << " compared, " << differing
              << " differing" << std::endl;
    EXPECT_EQ (compared,
               (layout::windowWidth * layout::windowHeight - textArea.getWidth() * textArea.getHeight()) * scale
                   * scale);
    EXPECT_EQ (differing, 0);
}

INSTANTIATE_TEST_SUITE_P (Cases, WindowsWindow, ::testing::ValuesIn (windowCases));

/** Waits until a condition holds, at most timeoutMs, with the pointer moving a pixel to and fro
    at a place of the window all the while, as a user's hand does. With no window manager the X
    focus follows the pointer, so keys reach the Windows app only with the pointer over it; and
    under Wine the app acts on the keys sent to its open menu only once the pointer moves over
    its window again (with the pointer held still, nothing happened for as long as we waited). */
bool waitWithThePointerMoving (juce::Point<int> place, const std::function<bool()>& condition, int timeoutMs)
{
    int step = 0;
    return waitUntil (
        [&]
        {
            xdotool ("mousemove " + juce::String (place.x) + " " + juce::String (place.y + ++step % 2));
            return condition();
        },
        timeoutMs, 200);
}

// The Windows app's "Save Preset As..." with a typed name: the preset lies under that name in
// the Windows documents folder (where Wine keeps it, in the prefix), and the Linux build loads
// it.
TEST (WindowsSaveBrowser, WritesTheTypedNameIntoTheWindowsDocumentsFolder)
{
    keepWindowSize (100);
    ASSERT_TRUE (noWindowShows (1));
    const auto documents = WineEnvironment::windowsUserFolder().getChildFile ("Documents");
    const auto saved = documents.getChildFile ("Varnok/Presets/StroviaZR4172/Wine Night.szrp");
    {
        Running app (standaloneCommand (true));
        PluginWindow window;
        ASSERT_TRUE (window.find (60000)) << "the Windows app's window never appeared";
        const auto fileButton = window.centreOf ("fileButton_");
        window.click (fileButton, false);
        ASSERT_TRUE (waitUntil ([&] { return window.showsOptionsMenu(); }, 10000, 50)) << "the menu never opened";
        xdotool ("key Down Down Return");
        ASSERT_TRUE (waitWithThePointerMoving (
            fileButton, [&] { return window.showsBrowser(); }, 30000))
            << "\"Save Preset As...\" never opened the browser";
        xdotool ("type --delay 30 \"Wine Night\"");
        xdotool ("key Return");
        ASSERT_TRUE (waitWithThePointerMoving (
            fileButton, [&] { return saved.loadFileAsString().contains ("</varnokPatch>"); }, 30000))
            << "nothing saved at " << saved.getFullPathName() << "; the documents folder holds "
            << documents.findChildFiles (juce::File::findFiles, true).size() << " files";
        EXPECT_TRUE (waitWithThePointerMoving (
            fileButton, [&] { return window.showsNoOverlay(); }, 10000))
            << "the browser closed";
    }
    std::cout << "[ saved    ] " << saved.getFullPathName() << ", the documents folder "
              << (documents.isSymbolicLink() ? "linked to " + documents.getLinkedTarget().getFullPathName()
                                             : juce::String ("inside the prefix"))
              << std::endl;

    const auto out = WineEnvironment::folder.getChildFile ("rendered.wav");
    EXPECT_EQ (
        WineEnvironment::run (
            { linuxRenderer.getFullPathName(), out.getFullPathName(), "--preset", saved.getFullPathName() }, 120),
        0)
        << WineEnvironment::lastOutput;
    EXPECT_TRUE (out.existsAsFile());
}
} // namespace
