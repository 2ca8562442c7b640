// Strovia ZR4172 — the plug-in window in the hosts musicians use: jalv (GTK and Qt) with the LV2
// and Ardour with the VST3, the LV2 and the VST2, each run on a stage of its own (HostStage.h: a
// private X screen with a window manager, JACK where the host plays through it, a HOME of its
// own) and driven with xdotool as a user drives them.
// SPDX-License-Identifier: GPL-3.0-or-later

// Typing in the save browser and the new-folder overlay, the keyboard left with the host after
// a click on a knob, the host's own control following a knob, and automation recorded from a
// knob drag. Screenshots of each host are kept in the build folder (host-screenshots/).

#include <gtest/gtest.h>

#include "HostStage.h"
#include "processor/FactoryPresets.h"

// Last: Xlib's macros clash with the framework's and gtest's names.
#include "ArdourSession.h"
#include "HostSteps.h"

#include <map>

using namespace screen;
using namespace hosts;

namespace
{
const juce::StringArray ardourPrograms { "ardour", "ardour7-lua" };
} // namespace

TEST (RealHosts, JalvWindowsTakeTypingAndLeaveTheKeyboardWithTheHost)
{
    HostReport report;
    ASSERT_TRUE (lv2Bundle().isDirectory());
    for (const juce::String host : { "jalv.gtk3", "jalv.qt5" })
    {
        Stage stage ({ host }, onScreenWithJack);
        if (stage.whyNot().isNotEmpty())
        {
            report.skip (host, stage.whyNot());
            continue;
        }
        ASSERT_TRUE (presetFolder().createDirectory());

        auto& jalv = stage.start ({ host, lv2Uri() }, host);
        PluginWindow window;
        if (! window.find (30000))
        {
            report.skip (host, "the plug-in window never appeared (see " + logFile (host).getFullPathName() + ")");
            continue;
        }
        report.ran.add (host);
        window.parkMouse();
        window.saveScreen (screenshotFile (host + " - window"));

        typeIntoTheOverlays (window, host);

        // After a knob drag the keyboard is still the host's: jalv.gtk3 quits on its shortcut.
        ASSERT_EQ (window.frameOnceShown ("depthKnob_", 50), 50) << host << ": the knob is not in view";
        window.dragChild ("depthKnob_", -30);
        EXPECT_GT (window.settledFrameAfter ("depthKnob_", 50), 50) << host;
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
        const Stage stage (ardourPrograms, onScreen);
        if (stage.whyNot().isNotEmpty())
        {
            report.skip (host, stage.whyNot());
            continue;
        }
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
            report.skip (host, "the plug-in window never appeared (see " + session.log().getFullPathName() + ")");
            continue;
        }
        report.ran.add (host);
        window.parkMouse();
        settle (2000);
        window.saveScreen (screenshotFile (host + " - window"));

        typeIntoTheOverlays (window, host);

        // A knob turned in the window moves the host's own control for that parameter.
        window.dragChild ("depthKnob_", -30);
        window.settledFrameAfter ("depthKnob_", 50);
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
        window.saveScreen (screenshotFile (host + " - lane in Write mode"));
        xdotool ("key space");
        settle (1500);
        window.dragChild ("depthKnob_", -40, 10, 100);
        settle (1300);
        xdotool ("key space");
        settle (1000);
        window.saveScreen (screenshotFile (host + " - automation written"));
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
        window.saveScreen (screenshotFile (host + " - automation touched"));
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

// Ardour 7.3 once ended on an X error (BadWindow on QueryTree) after the VST3 window, set to
// 200 %, was closed and the LV2 window of a second instance opened, after several rounds of
// opening and closing that also went to Ardour's generic controls. That sequence, twenty
// times in one run: each instance's window opened from the mixer, its Window Size changed,
// the window closed, its generic controls opened and closed, then the other instance's. Ardour
// must still run at every step and its log hold no X error.
TEST (RealHosts, ArdourOutlivesTwoInstancesWindowsOpeningAndClosing)
{
    const Stage stage (ardourPrograms, onScreen);
    if (stage.missing.isNotEmpty())
        GTEST_SKIP() << stage.missing;
    ASSERT_TRUE (stage.failed.isEmpty()) << stage.failed;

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
                window.saveScreen (screenshotFile ("Ardour stress - failed"));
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
                resized.saveScreen (screenshotFile ("Ardour stress - " + what));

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
    EXPECT_EQ (xErrorLinesIn (session.log()), 0) << "X errors in " << session.log().getFullPathName();
}

// Window Size in the LV2 hosts: the window asks the host for room through ui:resize, the host's
// frame grows with it, the choice is kept, and going back leaves no black in the frame.
TEST (RealHosts, WindowSizeInLv2Hosts)
{
    HostReport report;
    for (const juce::String host : { "jalv.gtk3", "Ardour LV2" })
    {
        const bool jalv = host == "jalv.gtk3";
        Stage stage (jalv ? juce::StringArray { "jalv.gtk3" } : ardourPrograms, jalv ? onScreenWithJack : onScreen);
        if (stage.whyNot().isNotEmpty())
        {
            report.skip (host, stage.whyNot());
            continue;
        }

        if (jalv)
        {
            stage.start ({ "jalv.gtk3", lv2Uri() }, "jalv.gtk3 window size");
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
    const Stage stage (ardourPrograms, onScreen);
    if (stage.missing.isNotEmpty())
        GTEST_SKIP() << stage.missing;
    ASSERT_TRUE (stage.failed.isEmpty()) << stage.failed;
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
            PluginWindow().saveScreen (screenshotFile ("Ardour LV2 - factory preset picked"));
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
    return run ({ "sh", "-c", script, lv2Uri() }, 90000);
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
    const Stage stage ({ "jalv" }, jackOnly);
    if (stage.missing.isNotEmpty())
        GTEST_SKIP() << stage.missing;
    ASSERT_TRUE (stage.failed.isEmpty()) << stage.failed;

    const auto listing = jalvConsole ({ "presets" });
    std::map<juce::String, juce::String> uriOf;
    for (const auto& line : juce::StringArray::fromLines (listing))
        if (const auto uri =
                line.fromLastOccurrenceOf ("> ", false, false).upToFirstOccurrenceOf (" (", false, false).trim();
            uri.startsWith (lv2Uri()) && line.endsWithChar (')'))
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
