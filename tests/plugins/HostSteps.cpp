// Strovia ZR4172 — what a user does in the plug-in's window in any host, each step with what
// must follow from it.
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "HostStage.h"

// Last: Xlib's macros clash with the framework's and gtest's names.
#include "HostSteps.h"

#include <iostream>

namespace hosts
{

using namespace screen;

juce::File settingsFile()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory)
        .getChildFile (".config/Varnok/StroviaZR4172.settings");
}

namespace
{
/** Clicks into a text box of an open overlay. The window manager answers the click by
    focusing the host's window and the overlay takes the keyboard back; nothing on the screen
    shows when both have had their turn, so the typing waits a while. */
void clickIntoTextBox (PluginWindow& window, juce::Point<int> box)
{
    window.click (box);
    settle (300);
}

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
} // namespace

void typeIntoTheOverlays (PluginWindow& window, const juce::String& host)
{
    const auto presets = presetFolder();

    ASSERT_TRUE (window.openSaveBrowser()) << host;
    clickIntoTextBox (window, browserNameBox (window));
    xdotool ("type --delay 40 \"" + host + " Lead\"");
    window.saveScreen (screenshotFile (host + " - save browser"));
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
    atTwo.saveScreen (screenshotFile (host + " - window size 200"));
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
    back.saveScreen (screenshotFile (host + " - window size 100 again"));
    std::cout << host << ": window / frame " << describe (before.window) << " / " << describe (before.frame)
              << " at 100 %, " << describe (grown.window) << " / " << describe (grown.frame) << " at 200 %, "
              << describe (shrunk.window) << " / " << describe (shrunk.frame) << " at 100 % again" << std::endl;
    EXPECT_FALSE (settingsFile().loadFileAsString().contains ("windowSize"))
        << host << ": 100 % is the host's own size";
    EXPECT_TRUE (frameShowsNoBlack (back)) << host << ": black in the host's frame after shrinking";
}

void closeWindow (const juce::String& id)
{
    xdotool ("windowactivate --sync " + id + " key alt+F4");
}

int xErrorLinesIn (const juce::File& log)
{
    int errors = 0;
    for (const auto& line : juce::StringArray::fromLines (log.loadFileAsString()))
        if (line.containsIgnoreCase ("X Window System error") || line.contains ("BadWindow")
            || line.contains ("BadDrawable"))
            ++errors;
    return errors;
}

} // namespace hosts
