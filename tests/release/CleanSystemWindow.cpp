// Strovia ZR4172 — the standalone app as installed from the Debian package in a clean Debian
// system shows the window of the app built here, pixel for pixel outside the preset name's text
// (which each draws with the fonts its system has: the clean system has none of its own). Run by
// clean-system-test.sh on the test's X screen, which names the two commands:
//   ZR4172_REFERENCE_APP     the app built here
//   ZR4172_CLEAN_SYSTEM_APP  the installed app, started inside the clean system
//   ZR4172_SCREENSHOTS       where the two screenshots and the programs' output are kept
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

// After gtest: Xlib's macros would clash with its names.
#include "ScreenDriver.h"

#include <cstdlib>
#include <iostream>

using namespace screen;

namespace
{
juce::String environment (const char* name)
{
    const char* value = std::getenv (name);
    return value != nullptr ? juce::String (value) : juce::String();
}

const juce::File screenshots { environment ("ZR4172_SCREENSHOTS") };

/** A shell command that runs until the test ends it. */
class Running
{
public:
    Running (const juce::String& command, const juce::File& log)
    {
        process.start (
            juce::StringArray { "/bin/sh", "-c", "exec " + command + " > \"$0\" 2>&1", log.getFullPathName() }, 0);
    }
    ~Running()
    {
        process.kill();
        process.waitForProcessToFinish (10000);
    }
    Running (const Running&) = delete;
    Running& operator= (const Running&) = delete;

private:
    juce::ChildProcess process;
};

/** The window of a program once it shows its defaults (the effect on, the knobs at the middle);
    an invalid image when it never did. */
juce::Image windowOf (const juce::String& command, const juce::String& name)
{
    Running program (command, screenshots.getChildFile (name + ".log"));
    PluginWindow window;
    if (! window.find (60000))
        return {};
    window.parkMouse();
    for (const auto& [control, frame] : { std::pair { "bypassButton_", 2 }, { "depthKnob_", 50 }, { "mixKnob_", 50 } })
        if (window.frameOnceShown (control, frame, {}, 20000) != frame)
            return {};
    window.waitUntilStill (5000);
    window.saveScreen (screenshots.getChildFile (name + ".png"));
    return window.grabWindow();
}

bool noWindowShows()
{
    return waitUntil ([] { return ! PluginWindow().find (0); }, 20000, 200);
}

/** Where the window draws text (the preset name), in window pixels. */
const juce::Rectangle<int> textArea = []
{
    const auto& box = layout::child ("presetMenu_");
    return juce::Rectangle<int> { box.x, box.y, box.width, box.height };
}();

} // namespace

TEST (CleanSystemApp, ShowsTheWindowOfTheAppBuiltHere)
{
    const auto reference = environment ("ZR4172_REFERENCE_APP"), clean = environment ("ZR4172_CLEAN_SYSTEM_APP");
    ASSERT_TRUE (reference.isNotEmpty() && clean.isNotEmpty() && screenshots.createDirectory())
        << "run by clean-system-test.sh, which sets ZR4172_REFERENCE_APP, ZR4172_CLEAN_SYSTEM_APP and "
           "ZR4172_SCREENSHOTS";

    ASSERT_TRUE (noWindowShows()) << "a window of ours is on the screen already";
    const auto here = windowOf (reference, "app built here");
    ASSERT_TRUE (here.isValid()) << "the app built here never showed its defaults";
    ASSERT_TRUE (noWindowShows());
    const auto there = windowOf (clean, "app in the clean system");
    ASSERT_TRUE (there.isValid()) << "the installed app never showed its defaults; it said:\n"
                                  << screenshots.getChildFile ("app in the clean system.log").loadFileAsString();

    int compared = 0, differing = 0;
    const juce::Image::BitmapData a (here, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData b (there, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < here.getHeight(); ++y)
        for (int x = 0; x < here.getWidth(); ++x)
            if (! textArea.contains (x, y))
            {
                ++compared;
                differing += a.getPixelColour (x, y) != b.getPixelColour (x, y) ? 1 : 0;
            }
    std::cout << "[ pixels   ] " << compared << " compared, " << differing << " differing" << std::endl;
    EXPECT_EQ (compared, layout::windowWidth * layout::windowHeight - textArea.getWidth() * textArea.getHeight());
    EXPECT_EQ (differing, 0);
}
