// Strovia ZR4172 — the window's size: the host's scale or the user's choice, a host that makes
// room or keeps its frame, and a frame larger than the window.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "artwork/Artwork.h"
#include "editor/OptionsMenu.h"
#include "editor/WindowSettings.h"
#include "editor/WindowSize.h"
#include "EditorWindow.h"
#include "MessagePump.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace zr4172;
using namespace zr4172::test;
namespace layout = zr4172::layout;

namespace
{
/** A host's frame around the window: one that makes room for the window's new size, or one
    that keeps its size whatever the window asks. */
struct HostFrame : juce::Component
{
    explicit HostFrame (bool makesRoom) : follows (makesRoom) { setSize (layout::windowWidth, layout::windowHeight); }
    void childBoundsChanged (juce::Component* child) override
    {
        if (follows)
            setSize (child->getBoundsInParent().getWidth(), child->getBoundsInParent().getHeight());
    }
    const bool follows;
};

/** The sizes the window-size menu offers: text, and whether it is ticked. */
std::vector<std::pair<juce::String, bool>> sizeItems (StroviaZR4172AudioProcessorEditor& editor)
{
    std::vector<std::pair<juce::String, bool>> items;
    const auto menu = editor.getOptionsMenu().create();
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (it.getItem().itemID > OptionsMenu::windowSize)
            items.emplace_back (it.getItem().text, it.getItem().isTicked);
    return items;
}
} // namespace

TEST (WindowSize, IsTheUsersChoiceOrTheHostsAndIsKeptForNewWindowsOnly)
{
    WindowSettings settings;
    // Zero stands for no stored choice, as the check at 81 shows, so the window starts out
    // following the host's scale rather than a size left by an earlier run.
    settings.setWindowSize (0);
    {
        Window w;
        // A frame that grows with the editor, so the 200 % request below is honoured and must not
        // be reverted.
        HostFrame frame (true);
        frame.addAndMakeVisible (*w.editor);
        // With no host scale set and no stored choice the window shows 100 %.
        EXPECT_EQ (w.editor->getWindowSize().shownPercent(), 100);
        // The host's own size is labelled "(host)" and ticked while no user choice is stored.
        const std::vector<std::pair<juce::String, bool>> offered {
            { "100 % (host)", true }, { "125 %", false }, { "150 %", false }, { "175 %", false }, { "200 %", false }
        };
        EXPECT_EQ (sizeItems (*w.editor), offered);

        juce::MemoryBlock stateBefore;
        w.processor.getStateInformation (stateBefore);
        // The same menu result the user would produce by picking 200 %: the item id is the base id
        // plus the percent.
        w.editor->getOptionsMenu().handle (OptionsMenu::windowSize + 200);
        EXPECT_EQ (w.editor->getWindowSize().shownPercent(), 200);
        EXPECT_EQ (frame.getWidth(), 2 * layout::windowWidth) << "the host was asked for the room";
        EXPECT_EQ (frame.getHeight(), 2 * layout::windowHeight);
        // The editor is scaled by its transform (see 89), so its own bounds stay at the 100 %
        // layout while its bounds in the frame double.
        EXPECT_EQ (w.editor->getWidth(), layout::windowWidth) << "the layout stays in window pixels";
        EXPECT_EQ (settings.getWindowSize(), 200);
        juce::MemoryBlock stateAfter;
        w.processor.getStateInformation (stateAfter);
        // The size lives in the WindowSettings file only, so the processor's state is
        // byte-identical before and after the change.
        EXPECT_EQ (stateAfter, stateBefore) << "the size is never part of the host's project";

        // Waits past the time allowed for the host to answer, so a revert would have happened by
        // now.
        pumpFor (WindowSize::hostAnswerMs + 200);
        EXPECT_EQ (w.editor->getWindowSize().shownPercent(), 200) << "a host that made room keeps it";
        // The host now reports 150 %; the stored 200 % choice still wins, and the 150 % item is
        // labelled "(host)" but not ticked.
        w.editor->setScaleFactor (1.5f);
        EXPECT_EQ (w.editor->getWindowSize().shownPercent(), 200) << "the user's choice outranks the host's";
        EXPECT_EQ (sizeItems (*w.editor)[2], std::make_pair (juce::String ("150 % (host)"), false));
        // Choosing the size the host already gives clears the stored choice, so later host scale
        // changes are followed again (175 % at 83).
        w.editor->getWindowSize().choose (150);
        EXPECT_EQ (settings.getWindowSize(), 0) << "the host's own size picked: follow the host";
        w.editor->setScaleFactor (1.75f);
        EXPECT_EQ (w.editor->getWindowSize().shownPercent(), 175);
        // Stores 200 % as the choice that the next window opens at.
        w.editor->getWindowSize().choose (200);
    }
    {
        Window again;
        EXPECT_EQ (again.editor->getWindowSize().shownPercent(), 200) << "a new window opens at the size chosen";
        EXPECT_NEAR (again.editor->getTransform().mat00, 2.0f, 1.0e-6f);
    }
    // Clears the stored choice so the refused-resize cases below start from the host's size.
    settings.setWindowSize (0);
    // The empty entry runs the case with no settings file; the other runs it with a file whose
    // content is foreign and must survive.
    for (const auto* before : { "", "kept=by another version\n" })
    {
        if (*before != 0)
            ASSERT_TRUE (WindowSettings::defaultFile().replaceWithText (before, false, false, "\n"));
        else
            ASSERT_TRUE (WindowSettings::defaultFile().deleteFile());
        Window refused;
        // A frame that keeps its size, so the editor's new size is never matched by the host.
        HostFrame frame (false);
        frame.addAndMakeVisible (*refused.editor);
        refused.editor->getWindowSize().choose (125);
        // The chosen size shows at once, before the host has answered.
        EXPECT_EQ (refused.editor->getWindowSize().shownPercent(), 125);
        // Polls for up to the answer time plus a two-second margin for the window to fall back to
        // 100 %.
        ASSERT_TRUE (pumpUntil ([&] { return refused.editor->getWindowSize().shownPercent() == 100; },
                                WindowSize::hostAnswerMs + 2000))
            << "a host that keeps its frame gets the window back as it was";
        EXPECT_NEAR (refused.editor->getTransform().mat00, 1.0f, 1.0e-6f) << "drawn at 100 % again";
        // Maps the editor's bounds into frame coordinates, so after the revert the scaled editor
        // exactly covers the unchanged frame.
        EXPECT_EQ (frame.getLocalArea (refused.editor.get(), refused.editor->getLocalBounds()).toString(),
                   frame.getLocalBounds().toString())
            << "and filling the frame the host kept, not cut off by it";
        EXPECT_EQ (settings.getWindowSize(), 0) << "and the choice is not kept";
        if (*before != 0)
            EXPECT_EQ (WindowSettings::defaultFile().loadFileAsString(), juce::String (before))
                << "the settings file is left as it was";
        else
            EXPECT_FALSE (WindowSettings::defaultFile().exists()) << "no settings file is made";
    }

    // A value that is not a number must be read as no stored choice rather than failing.
    WindowSettings::defaultFile().replaceWithText ("windowSize=\x01garbage\n");
    EXPECT_EQ (Window().editor->getWindowSize().shownPercent(), 100) << "a garbled file reads as no choice";
    // Leaves no stored choice behind for later tests.
    settings.setWindowSize (0);
}

TEST (WindowSize, AWiderOrTallerHostFrameIsFilledWithTheWindowsOwnFace)
{
    // Ardour frames the window wider to fit its tool bar; other hosts may frame it taller.
    // The margin is one even colour, the mean of the picture's outer edge: no row or column
    // carries a grain pixel out into a streak.
    Window w;
    // A size wider than the background picture, so there is a margin to sample at (pw, 0); pixels
    // beyond ph in any column are checked too.
    w.editor->setSize (392, 470);
    const auto shot = w.editor->createComponentSnapshot (w.editor->getLocalBounds());
    const auto background = artwork::getImage (artwork::Picture::background);
    const int pw = background.getWidth(), ph = background.getHeight();

    // The expected margin colour is the mean of the picture's right column (ph pixels) and bottom
    // row (pw pixels), each weighted 1/(pw + ph); the corner pixel is counted in both. With pw = 3
    // and ph = 2, five pixels each add a fifth of their channels.
    double mean[3] {};
    const auto add = [&mean, n = pw + ph] (juce::Colour c)
    {
        mean[0] += c.getRed() / static_cast<double> (n);
        mean[1] += c.getGreen() / static_cast<double> (n);
        mean[2] += c.getBlue() / static_cast<double> (n);
    };
    for (int y = 0; y < ph; ++y)
        add (background.getPixelAt (pw - 1, y));
    for (int x = 0; x < pw; ++x)
        add (background.getPixelAt (x, ph - 1));

    // The first pixel right of the picture in the top row is taken as the margin colour and must
    // lie within one step of that mean.
    const auto fill = shot.getPixelAt (pw, 0);
    EXPECT_NEAR (fill.getRed(), mean[0], 1.0);
    EXPECT_NEAR (fill.getGreen(), mean[1], 1.0);
    EXPECT_NEAR (fill.getBlue(), mean[2], 1.0);

    // Every pixel right of or below the picture must equal the sampled colour exactly, so one
    // stray pixel fails the test.
    int differing = 0;
    for (int y = 0; y < shot.getHeight(); ++y)
        for (int x = 0; x < shot.getWidth(); ++x)
            if ((x >= pw || y >= ph) && shot.getPixelAt (x, y) != fill)
                ++differing;
    EXPECT_EQ (differing, 0) << "margin pixels off the one colour";

    // The picture itself is untouched up to its edge.
    EXPECT_EQ (shot.getPixelAt (pw - 1, 200), background.getPixelAt (pw - 1, 200));
}
