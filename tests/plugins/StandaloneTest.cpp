// Strovia ZR4172 — the standalone app in a real X window, driven as a user drives it: clicks,
// drags and keys sent with xdotool at the window layout's coordinates, and the result checked
// on the screen (regions of a screenshot against the film-strip frames) and in the preset
// folder. Runs with the test's temporary HOME. The window opens at the size the user chose
// last (FILE menu, "Window Size"), which the app reads from its settings file.
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

// After gtest: Xlib's macros would clash with its names.
#include "ScreenDriver.h"

using namespace screen;

namespace
{
const juce::File standaloneApp (ZR4172_STANDALONE_APP);
const juce::File screenshots (ZR4172_HOST_SCREENSHOTS);

/** The running app and its window on the screen, opened at a window size in percent: 100
    or 200, two screen pixels per window pixel. */
class App : public PluginWindow
{
public:
    explicit App (int windowSize = 100) : PluginWindow (windowSize / 100)
    {
        keepWindowSize (windowSize);
        if (ScreenReader().isOpen() && process.start (juce::StringArray { standaloneApp.getFullPathName() }))
            find (10000);
    }

    ~App()
    {
        process.kill();
        process.waitForProcessToFinish (5000);
    }

private:
    /** The size a user chose in an earlier window, as the settings file in the (temporary)
        config folder keeps it; no file at 100 %, as for a user who never chose. */
    static void keepWindowSize (int percent)
    {
        const auto settings = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                                  .getChildFile ("Varnok")
                                  .getChildFile ("StroviaZR4172.settings");
        if (percent == 100)
        {
            settings.deleteFile();
            return;
        }
        settings.getParentDirectory().createDirectory();
        ASSERT_TRUE (settings.replaceWithText ("windowSize=" + juce::String (percent) + "\n"));
    }

    juce::ChildProcess process;
};

bool canDriveTheScreen()
{
    return ScreenReader().isOpen() && run ({ "xdotool", "version" }).isNotEmpty();
}

/** True when the X screen holds the app's window at a size, with the app's title and notice
    bars above it. */
bool screenHolds (int windowSize)
{
    const auto screen = ScreenReader().bounds();
    return screen.getWidth() >= layout::windowWidth * windowSize / 100
        && screen.getHeight() >= layout::windowHeight * windowSize / 100 + 100;
}

/** The preset folder holding two presets to step through, a shallow and a deep one. */
struct TwoPresets : CleanPresetFolder
{
    TwoPresets()
    {
        writePreset (root.getChildFile ("A Shallow.szrp"), 0.0f);
        writePreset (root.getChildFile ("B Deep.szrp"), 1.0f);
    }
};
} // namespace

// The same user at 100 % and at 200 %: every click and drag at the window's own coordinates,
// scaled, reaches the same control, and every control shows the same frame (of the strip
// drawn for its density) as at 100 %.
TEST (Standalone, AUserDrivesTheWindow)
{
    if (! canDriveTheScreen())
        GTEST_SKIP() << "no X display or no xdotool";
    ASSERT_TRUE (standaloneApp.existsAsFile());

    std::optional<int> mixFrameAt100;
    for (const int windowSize : { 100, 200 })
    {
        SCOPED_TRACE ("window size " + std::to_string (windowSize) + " %");
        if (! screenHolds (windowSize))
            GTEST_SKIP() << "the X screen is too small for the window at " << windowSize << " %";

        TwoPresets presets;

        App app (windowSize);
        ASSERT_TRUE (app.isShowing()) << "the window never appeared at " << windowSize << " %";
        app.parkMouse();

        // The defaults: effect on, knobs at the middle, Type 1, A, sync and stereo off.
        EXPECT_EQ (app.frameOnceShown ("bypassButton_", 2), 2);
        EXPECT_EQ (app.frameOnceShown ("depthKnob_", 50), 50);
        EXPECT_EQ (app.frameOnceShown ("rateKnob_", 50), 50);
        EXPECT_EQ (app.frameOnceShown ("typeKnob_", 0), 0);
        EXPECT_EQ (app.frameOnceShown ("abButton_", 0), 0);
        EXPECT_EQ (app.frameOnceShown ("syncButton_", 0), 0);
        EXPECT_TRUE (app.saveScreen (screenshots.getChildFile ("standalone-" + juce::String (windowSize) + ".png")));

        app.clickChild ("bypassButton_");
        EXPECT_EQ (app.frameOnceShown ("bypassButton_", 0), 0) << "the footswitch turns the effect off";

        app.clickChild ("type3ShortcutButton_");
        EXPECT_EQ (app.frameOnceShown ("typeKnob_", 2), 2) << "the lever follows the Type 3 caption";
        app.clickChild ("type2ShortcutButton_");
        EXPECT_EQ (app.frameOnceShown ("typeKnob_", 1), 1);

        app.dragChild ("mixKnob_", -60);
        const int mixFrame = app.settledFrameAfter ("mixKnob_", 50);
        EXPECT_GT (mixFrame, 60) << "dragging up turns the knob up";
        if (mixFrameAt100)
            EXPECT_EQ (mixFrame, *mixFrameAt100) << "the same drag in window pixels turns the knob as far as at 100 %";
        else
            mixFrameAt100 = mixFrame;

        app.clickChild ("abButton_");
        EXPECT_EQ (app.frameOnceShown ("abButton_", 1), 1);
        EXPECT_EQ (app.frameOnceShown ("abCopyButton_", 0, Picture::copyBToA), 0) << "the copy key reads B to A";
        EXPECT_EQ (app.frameOnceShown ("mixKnob_", 50), 50) << "B has its own settings";
        app.clickChild ("abButton_");
        EXPECT_EQ (app.frameOnceShown ("mixKnob_", mixFrame), mixFrame) << "and A kept its own";

        app.clickChild ("syncButton_");
        EXPECT_EQ (app.frameOnceShown ("syncButton_", 1), 1);
        EXPECT_EQ (app.frameOnceShown ("rateSyncKnob_", 9), 9) << "the synced-rate knob takes the rate knob's place";

        // The logo opens the about panel over everything; any click closes it.
        app.clickChild ("aboutShowButton_");
        const auto aboutShows = [&] { return app.shareShowing ({ 0, 200, 325, 200 }, { { Picture::about, {} } }); };
        waitUntil ([&] { return aboutShows() > 0.99; }, 3000, 50);
        EXPECT_GT (aboutShows(), 0.99);
        app.click (160, 300);
        waitUntil ([&] { return app.showsNoOverlay(); }, 3000, 50);
        EXPECT_GT (app.backgroundShare ({ 0, 300, 30, 40 }), 0.99) << "the panel closed";

        // Previous and next step through the preset folder and load each preset.
        app.clickChild ("presetIncButton_");
        EXPECT_EQ (app.frameOnceShown ("depthKnob_", 0), 0);
        app.clickChild ("presetIncButton_");
        EXPECT_EQ (app.frameOnceShown ("depthKnob_", 100), 100);
        app.clickChild ("presetDecButton_");
        EXPECT_EQ (app.frameOnceShown ("depthKnob_", 0), 0);

        // "Save Preset As..." from the file button's menu, with a typed name.
        ASSERT_TRUE (app.openSaveBrowser());
        xdotool ("type --delay 30 \"Night Drive\"");
        xdotool ("key Return");
        const auto saved = presets.root.getChildFile ("Night Drive.szrp");
        waitUntil ([&] { return saved.loadFileAsString().contains ("</varnokPatch>"); }, 3000);
        ASSERT_TRUE (saved.existsAsFile()) << "the browser saved nothing";
        EXPECT_TRUE (saved.loadFileAsString().contains (R"(<Value property="depth" type="number">0.00000</Value>)"));
        waitUntil ([&] { return app.showsNoOverlay(); }, 3000, 50);
        EXPECT_GT (app.backgroundShare ({ 0, 300, 30, 40 }), 0.99) << "the browser closed";
    }
}

TEST (Standalone, TypingReachesTheNameBoxAtEveryOpeningAndAfterAnAlert)
{
    if (! canDriveTheScreen())
        GTEST_SKIP() << "no X display or no xdotool";
    CleanPresetFolder presets;
    ASSERT_TRUE (presets.root.getChildFile ("Live").createDirectory());

    App app;
    ASSERT_TRUE (app.isShowing()) << "the window never appeared";
    app.parkMouse();

    for (int opening = 1; opening <= 10; ++opening)
    {
        EXPECT_TRUE (app.openSaveBrowser()) << "opening " << opening;
        const auto name = "Take " + juce::String (opening);
        xdotool ("type --delay 20 \"" + name + "\"");
        xdotool ("key Return");
        EXPECT_TRUE (waitUntil ([&] { return presets.root.getChildFile (name + ".szrp").existsAsFile(); }, 3000))
            << "the name typed at opening " << opening << " went elsewhere";
        EXPECT_TRUE (waitUntil ([&] { return app.showsNoOverlay(); }, 3000)) << "opening " << opening;
    }

    // NEW FOLDER with the name of an existing folder: the alert, its OK by Return, and the
    // name box takes the next keys with its text kept.
    ASSERT_TRUE (app.openSaveBrowser());
    app.click (app.centreOf (layout::browserOverlay::newFolderButton));
    EXPECT_TRUE (waitUntil ([&] { return app.showsAlertPanel (false); }, 3000, 50)) << "the new-folder overlay";
    xdotool ("type --delay 20 Live");
    xdotool ("key Return");
    EXPECT_TRUE (waitUntil ([&] { return app.showsAlertPanel (true); }, 3000, 50)) << "the alert";
    xdotool ("key Return");
    EXPECT_TRUE (waitUntil ([&] { return app.showsAlertPanel (false); }, 3000, 50)) << "the new-folder overlay again";
    xdotool ("type --delay 20 \" Set\"");
    xdotool ("key Return");
    EXPECT_TRUE (waitUntil ([&] { return presets.root.getChildFile ("Live Set").isDirectory(); }, 3000))
        << "after the alert the keys did not reach the name box";
    xdotool ("key Escape");
    EXPECT_TRUE (waitUntil ([&] { return app.showsNoOverlay(); }, 3000));
}

TEST (Standalone, KeysNeverActOnAClickedControl)
{
    if (! canDriveTheScreen())
        GTEST_SKIP() << "no X display or no xdotool";
    TwoPresets presets;

    App app;
    ASSERT_TRUE (app.isShowing()) << "the window never appeared";
    app.parkMouse();

    // Each kind of control, clicked as a user does; where a second click would show nothing
    // new, a step after it makes one visible (a hot spot pressed again would move the lever
    // back, the file button would open its menu again). Every click shows on the window; a
    // step after it waits for what it shows itself.
    struct Case
    {
        const char* control;
        std::function<void()> afterTheClick;
    };
    const Case cases[] = {
        { "stereoSpreadButton_", {} },
        { "bypassButton_", {} },
        { "abButton_", {} },
        { "presetIncButton_", {} },
        { "fileButton_",
          [&]
          {
              waitUntil ([&] { return app.showsOptionsMenu(); }, 3000, 50);
              xdotool ("key Escape");
              waitUntil ([&] { return ! app.showsOptionsMenu(); }, 3000, 50);
          } },
        { "type3ShortcutButton_",
          [&]
          {
              app.frameOnceShown ("typeKnob_", 2);
              app.dragChild ("typeKnob_", -40);
              waitUntil ([&] { return app.shownFrame ("typeKnob_") != 2; }, 3000, 50);
          } },
        { "typeKnob_", {} },
        { "depthKnob_", {} },
    };
    for (const auto& c : cases)
    {
        const auto beforeTheClick = app.grabWindow();
        if (juce::String (c.control).endsWith ("Knob_"))
            app.dragChild (c.control, c.control == std::string_view ("typeKnob_") ? 40 : -30);
        else
            app.clickChild (c.control);
        if (c.afterTheClick)
            c.afterTheClick();
        else
            waitUntil ([&] { return match (app.grabWindow(), beforeTheClick) < 0.999; }, 3000, 50);
        app.waitUntilStill();
        const auto before = app.grabWindow();

        // One key at a time: two clicks of a switch would look like none.
        for (const char* key : { "Return", "KP_Enter", "space" })
        {
            xdotool (juce::String ("key ") + key);
            app.watchFor (300, before);
            EXPECT_GT (match (app.grabWindow(), before), 0.999)
                << key << " after a click on " << c.control << " changed the window";
        }
    }
}

// A new user's first save: no preset folder yet when the app starts (the window, and with it
// the save browser, is made before the folder exists). "Save Preset As...", a name with a
// "#" and a ",", Return for SAVE: the preset lies in the preset folder under that name, and
// the browser has closed.
TEST (Standalone, ANewUsersFirstSaveLandsInThePresetFolderAsTyped)
{
    if (! canDriveTheScreen())
        GTEST_SKIP() << "no X display or no xdotool";
    ASSERT_TRUE (standaloneApp.existsAsFile());

    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    documents.getChildFile ("Varnok").deleteRecursively();
    const auto presets = presetFolder();
    ASSERT_FALSE (presets.exists());

    App app;
    ASSERT_TRUE (app.isShowing()) << "the window never appeared";
    app.parkMouse();

    ASSERT_TRUE (app.openSaveBrowser());
    EXPECT_TRUE (presets.isDirectory()) << "the preset folder is made before the browser opens";
    xdotool ("type --delay 30 \"Lead #1, warm\"");
    xdotool ("key Return");

    // The file written whole, then the browser gone.
    const auto saved = presets.getChildFile ("Lead #1, warm.szrp");
    ASSERT_TRUE (waitUntil ([&] { return saved.loadFileAsString().contains ("</varnokPatch>"); }, 3000))
        << "the browser saved nothing there; the preset folder holds "
        << presets.findChildFiles (juce::File::findFilesAndDirectories, true).size() << " entries";
    EXPECT_TRUE (waitUntil ([&] { return app.showsNoOverlay(); }, 3000)) << "the browser closed";
}
