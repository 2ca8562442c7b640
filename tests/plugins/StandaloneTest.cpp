// Strovia ZR4172 — the standalone app in a real X window, driven as a user drives it: clicks,
// drags and keys sent with xdotool at the window layout's coordinates, and the result checked
// on the screen (regions of a screenshot against the film-strip frames) and in the preset
// folder. Runs with the test's temporary HOME.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

// After gtest: Xlib's macros would clash with its names.
#include "ScreenDriver.h"

using namespace screen;

namespace
{
const juce::File standaloneApp (ZR4172_STANDALONE_APP);

/** The running app and its window on the screen. */
class App : public PluginWindow
{
public:
    App()
    {
        if (ScreenReader().isOpen() && process.start (juce::StringArray { standaloneApp.getFullPathName() }))
            find (10000);
    }

    ~App()
    {
        process.kill();
        process.waitForProcessToFinish (5000);
    }

private:
    juce::ChildProcess process;
};

bool canDriveTheScreen()
{
    return ScreenReader().isOpen() && run ({ "xdotool", "version" }).isNotEmpty();
}
} // namespace

namespace
{
/** "Save Preset As..." from the file button's menu, walked with the keys. */
void openSaveBrowser (App& app)
{
    app.clickChild ("fileButton_");
    xdotool ("key Down Down Return");
    settle (500);
}

bool browserIsClosed (const App& app)
{
    return app.backgroundShare ({ 0, 300, 30, 40 }) > 0.99;
}
} // namespace

TEST (Standalone, AUserDrivesTheWindow)
{
    if (! canDriveTheScreen())
        GTEST_SKIP() << "no X display or no xdotool";
    ASSERT_TRUE (standaloneApp.existsAsFile());

    CleanPresetFolder cleanPresets;
    const auto presets = cleanPresets.root;
    writePreset (presets.getChildFile ("A Shallow.szrp"), 0.0f);
    writePreset (presets.getChildFile ("B Deep.szrp"), 1.0f);

    App app;
    ASSERT_TRUE (app.isShowing()) << "the window never appeared";
    app.parkMouse();

    // The defaults: effect on, knobs at the middle, Type 1, A, sync and stereo off.
    EXPECT_EQ (app.shownFrame ("bypassButton_"), 2);
    EXPECT_EQ (app.shownFrame ("depthKnob_"), 50);
    EXPECT_EQ (app.shownFrame ("rateKnob_"), 50);
    EXPECT_EQ (app.shownFrame ("typeKnob_"), 0);
    EXPECT_EQ (app.shownFrame ("abButton_"), 0);
    EXPECT_EQ (app.shownFrame ("syncButton_"), 0);

    app.clickChild ("bypassButton_");
    EXPECT_EQ (app.shownFrame ("bypassButton_"), 0) << "the footswitch turns the effect off";

    app.clickChild ("type3ShortcutButton_");
    EXPECT_EQ (app.shownFrame ("typeKnob_"), 2) << "the lever follows the Type 3 caption";
    app.clickChild ("type2ShortcutButton_");
    EXPECT_EQ (app.shownFrame ("typeKnob_"), 1);

    app.dragChild ("mixKnob_", -60);
    const int mixFrame = app.shownFrame ("mixKnob_");
    EXPECT_GT (mixFrame, 60) << "dragging up turns the knob up";

    app.clickChild ("abButton_");
    EXPECT_EQ (app.shownFrame ("abButton_"), 1);
    EXPECT_EQ (app.shownFrame ("abCopyButton_", Picture::copyBToA), 0) << "the copy key reads B to A";
    EXPECT_EQ (app.shownFrame ("mixKnob_"), 50) << "B has its own settings";
    app.clickChild ("abButton_");
    EXPECT_EQ (app.shownFrame ("mixKnob_"), mixFrame) << "and A kept its own";

    app.clickChild ("syncButton_");
    EXPECT_EQ (app.shownFrame ("syncButton_"), 1);
    EXPECT_EQ (app.shownFrame ("rateSyncKnob_"), 9) << "the synced-rate knob takes the rate knob's place";

    // The logo opens the about panel over everything; any click closes it.
    app.clickChild ("aboutShowButton_");
    {
        const auto about = zr4172::artwork::getImage (Picture::about);
        EXPECT_GT (match (app.grab ({ 0, 200, 325, 200 }), about.getClippedImage ({ 0, 200, 325, 200 })), 0.99);
    }
    app.click (160, 300);
    EXPECT_GT (app.backgroundShare ({ 0, 300, 30, 40 }), 0.99) << "the panel closed";

    // Previous and next step through the preset folder and load each preset.
    app.clickChild ("presetIncButton_");
    EXPECT_EQ (app.shownFrame ("depthKnob_"), 0);
    app.clickChild ("presetIncButton_");
    EXPECT_EQ (app.shownFrame ("depthKnob_"), 100);
    app.clickChild ("presetDecButton_");
    EXPECT_EQ (app.shownFrame ("depthKnob_"), 0);

    // "Save Preset As..." from the file button's menu, with a typed name.
    openSaveBrowser (app);
    xdotool ("type --delay 30 \"Night Drive\"");
    xdotool ("key Return");
    settle (500);
    const auto saved = presets.getChildFile ("Night Drive.szrp");
    ASSERT_TRUE (saved.existsAsFile()) << "the browser saved nothing";
    EXPECT_TRUE (saved.loadFileAsString().contains (R"(<Value property="depth" type="number">0.00000</Value>)"));
    EXPECT_GT (app.backgroundShare ({ 0, 300, 30, 40 }), 0.99) << "the browser closed";
}


TEST (Standalone, TypingReachesTheNameBoxAtEveryOpeningAndAfterAnAlert)
{
    if (! canDriveTheScreen())
        GTEST_SKIP() << "no X display or no xdotool";
    CleanPresetFolder cleanPresets;
    const auto presets = cleanPresets.root;
    ASSERT_TRUE (presets.getChildFile ("Live").createDirectory());

    App app;
    ASSERT_TRUE (app.isShowing()) << "the window never appeared";
    app.parkMouse();

    for (int opening = 1; opening <= 10; ++opening)
    {
        openSaveBrowser (app);
        const auto name = "Take " + juce::String (opening);
        xdotool ("type --delay 20 \"" + name + "\"");
        xdotool ("key Return");
        EXPECT_TRUE (waitUntil ([&] { return presets.getChildFile (name + ".szrp").existsAsFile(); }, 3000))
            << "the name typed at opening " << opening << " went elsewhere";
        EXPECT_TRUE (waitUntil ([&] { return browserIsClosed (app); }, 3000)) << "opening " << opening;
    }

    // NEW FOLDER with the name of an existing folder: the alert, its OK by Return, and the
    // name box takes the next keys with its text kept.
    openSaveBrowser (app);
    app.click (app.centreOf (layout::browserOverlay::newFolderButton));
    settle (500);
    xdotool ("type --delay 20 Live");
    xdotool ("key Return");
    settle (500);
    xdotool ("key Return");
    settle (500);
    xdotool ("type --delay 20 \" Set\"");
    xdotool ("key Return");
    EXPECT_TRUE (waitUntil ([&] { return presets.getChildFile ("Live Set").isDirectory(); }, 3000))
        << "after the alert the keys did not reach the name box";
    xdotool ("key Escape");
    EXPECT_TRUE (waitUntil ([&] { return browserIsClosed (app); }, 3000));
}

TEST (Standalone, KeysNeverActOnAClickedControl)
{
    if (! canDriveTheScreen())
        GTEST_SKIP() << "no X display or no xdotool";
    CleanPresetFolder cleanPresets;
    const auto presets = cleanPresets.root;
    writePreset (presets.getChildFile ("A Shallow.szrp"), 0.0f);
    writePreset (presets.getChildFile ("B Deep.szrp"), 1.0f);

    App app;
    ASSERT_TRUE (app.isShowing()) << "the window never appeared";
    app.parkMouse();

    // Each kind of control, clicked as a user does; where a second click would show nothing
    // new, a step after it makes one visible (a hot spot pressed again would move the lever
    // back, the file button would open its menu again).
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
        { "fileButton_", [] { xdotool ("key Escape"); } },
        { "type3ShortcutButton_", [&] { app.dragChild ("typeKnob_", -40); } },
        { "typeKnob_", {} },
        { "depthKnob_", {} },
    };
    for (const auto& c : cases)
    {
        if (juce::String (c.control).endsWith ("Knob_"))
            app.dragChild (c.control, c.control == std::string_view ("typeKnob_") ? 40 : -30);
        else
            app.clickChild (c.control);
        settle (400);
        if (c.afterTheClick)
            c.afterTheClick();
        settle (400);
        const auto before = app.grabWindow();

        // One key at a time: two clicks of a switch would look like none.
        for (const char* key : { "Return", "KP_Enter", "space" })
        {
            xdotool (juce::String ("key ") + key);
            settle (300);
            EXPECT_GT (match (app.grabWindow(), before), 0.999) << key << " after a click on " << c.control << " changed the window";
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

    openSaveBrowser (app);
    EXPECT_TRUE (presets.isDirectory()) << "the preset folder is made before the browser opens";
    xdotool ("type --delay 30 \"Lead #1, warm\"");
    settle();
    xdotool ("key Return");

    // The file written whole, then the browser gone.
    const auto saved = presets.getChildFile ("Lead #1, warm.szrp");
    ASSERT_TRUE (waitUntil ([&] { return saved.loadFileAsString().contains ("</varnokPatch>"); }, 3000))
        << "the browser saved nothing there; the preset folder holds "
        << presets.findChildFiles (juce::File::findFilesAndDirectories, true).size() << " entries";
    EXPECT_TRUE (waitUntil ([&] { return browserIsClosed (app); }, 3000)) << "the browser closed";
}
