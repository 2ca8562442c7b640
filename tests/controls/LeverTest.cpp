// Strovia ZR4172 — the three-position lever: its frames, its range and dragging it.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StripProbe.h"
#include "controls/VarnokVerticalSwitch2.h"

#include <gtest/gtest.h>

using zr4172::VarnokVerticalSwitch2;
using zr4172::test::makeStrip;

namespace
{
// The natural size of one lever frame. The test strip stacks three of these.
constexpr int leverWidth = 48;
constexpr int leverHeight = 80;
// The drag length the editor gives the lever. The range test shows it also fixes how much of the
// 80-pixel track the 0..1 range covers: 45/80 of it, measured from the top.
constexpr double editorDragLength = 45.0;

/** The lever as the editor sets it up. */
struct Lever
{
    // Sets up the lever as the editor does: strip, no text box and drag length first, then
    // natural-size bounds.
    Lever()
    {
        lever.setFilmStrip (makeStrip (leverWidth, leverHeight, 3));
        lever.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        lever.setDragLength (editorDragLength);
        lever.setBounds (0, 0, leverWidth, leverHeight);
    }

    VarnokVerticalSwitch2 lever { "typeKnob_" };
};
} // namespace

TEST (VarnokVerticalSwitch2, ConstructionDefaultsAndStrip)
{
    VarnokVerticalSwitch2 lever ("typeKnob_");
    EXPECT_EQ (lever.getSliderStyle(), juce::Slider::LinearVertical);
    EXPECT_EQ (lever.getInterval(), 0.0);
    lever.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    lever.setBounds (0, 0, leverWidth, leverHeight);
    EXPECT_TRUE (zr4172::test::drewNothing (lever));

    // Giving the lever a strip sets its range to 0..1 with interval 0.5, which makes three
    // positions. Before the strip, the interval is 0.
    lever.setFilmStrip (makeStrip (leverWidth, leverHeight, 3));
    EXPECT_EQ (lever.getMinimum(), 0.0);
    EXPECT_EQ (lever.getMaximum(), 1.0);
    EXPECT_EQ (lever.getInterval(), 0.5);
}

TEST (VarnokVerticalSwitch2, ThreePositionsShowThreeFramesAtNaturalSize)
{
    Lever l;
    // The bounds are 20 and 30 pixels larger than a frame, but the frame is drawn at natural size
    // from the top-left. Pixels inside 48 × 80 show the frame, and pixels beyond it stay empty
    // (-1).
    l.lever.setBounds (0, 0, leverWidth + 20, leverHeight + 30);
    struct Case
    {
        double set;
        double snapped;
        int frame;
    };
    // Interval 0.5 snaps to the nearest position: 0.2 → 0, 0.3 → 0.5 and 0.8 → 1.
    const Case cases[] = { { 0.0, 0.0, 0 }, { 0.2, 0.0, 0 }, { 0.3, 0.5, 1 },
                           { 0.5, 0.5, 1 }, { 0.8, 1.0, 2 }, { 1.0, 1.0, 2 } };
    for (const auto& c : cases)
    {
        l.lever.setValue (c.set, juce::dontSendNotification);
        EXPECT_DOUBLE_EQ (l.lever.getValue(), c.snapped) << c.set;
        const auto image = zr4172::test::snapshot (l.lever);
        EXPECT_EQ (zr4172::test::frameAt (image, 0, 0, 3), c.frame) << c.set;
        EXPECT_EQ (zr4172::test::frameAt (image, leverWidth - 1, leverHeight - 1, 3), c.frame) << c.set;
        EXPECT_EQ (zr4172::test::frameAt (image, leverWidth + 5, leverHeight - 1, 3), -1) << c.set;
        EXPECT_EQ (zr4172::test::frameAt (image, leverWidth - 1, leverHeight + 5, 3), -1) << c.set;
    }
}

TEST (VarnokVerticalSwitch2, RangeTakesDragLengthPixelsFromTheTop)
{
    Lever l;
    // k = 80 / 45, about 1.78, is how many times longer the track is than the range.
    const auto k = leverHeight / editorDragLength;

    // A vertical slider counts proportions from the bottom: 1 is the top of the track.
    struct Case
    {
        double proportion;
        double value;
    };
    // Proportion 1 (the top) is value 0, and the value grows downward until proportion 1 − 1/k,
    // about 0.44, reaches value 1. Everything below that, down to 0, stays at 1. For example, 0.5
    // sits at 1 − 0.5 × 45/80 ≈ 0.72.
    const Case cases[] = {
        { 1.0, 0.0 }, { 1.0 - 0.25 / k, 0.25 }, { 1.0 - 0.5 / k, 0.5 }, { 1.0 - 1.0 / k, 1.0 }, { 0.0, 1.0 }
    };
    for (const auto& c : cases)
        EXPECT_NEAR (l.lever.proportionOfLengthToValue (c.proportion), c.value, 1e-12) << c.proportion;

    for (double value : { 0.0, 0.25, 0.5, 0.75, 1.0 })
    {
        EXPECT_NEAR (l.lever.valueToProportionOfLength (value), 1.0 - value / k, 1e-12) << value;
        // Mapping a value to a proportion and back returns the value to within 1e-12, so the two
        // mappings invert each other across the range.
        EXPECT_NEAR (l.lever.proportionOfLengthToValue (l.lever.valueToProportionOfLength (value)), value, 1e-12)
            << value;
    }
}

TEST (VarnokVerticalSwitch2, DraggingDownMovesTheLeverDown)
{
    Lever l;
    // Drag positions are measured on the track the look-and-feel lays out, not on the lever's full
    // height.
    const auto track = l.lever.getLookAndFeel().getSliderLayout (l.lever).sliderBounds;
    const auto k = leverHeight / editorDragLength;
    // The y at which a drag reaches value v: the range covers 1 / k of the track from its top.
    const auto yFor = [&] (double v) { return (float) (track.getY() + v * track.getHeight() / k); };

    // A press at the y of value 0, the top of the range, must leave the value at 0.
    const juce::Point<float> down (leverWidth * 0.5f, yFor (0.0));
    l.lever.mouseDown (zr4172::test::mouseEventAt (l.lever, down, down, false));
    EXPECT_DOUBLE_EQ (l.lever.getValue(), 0.0);

    struct Step
    {
        double to;
        double value;
        int frame;
    };
    // Dragging to the y of 0.2 keeps position 0 and 0.3 reaches 0.5. Going to 1.6, past the
    // range's end, clamps at 1. Dragging back up to 0.45 and then 0.1 returns to 0.5 and then 0.
    // The lever follows the pointer both ways, and the frame matches each position.
    const Step steps[] = { { 0.2, 0.0, 0 }, { 0.3, 0.5, 1 },  { 0.6, 0.5, 1 }, { 0.8, 1.0, 2 },
                           { 1.6, 1.0, 2 }, { 0.45, 0.5, 1 }, { 0.1, 0.0, 0 } };
    for (const auto& step : steps)
    {
        const juce::Point<float> at (leverWidth * 0.5f, yFor (step.to));
        // Each drag event keeps the original press position as its down position.
        l.lever.mouseDrag (zr4172::test::mouseEventAt (l.lever, at, down, true));
        EXPECT_DOUBLE_EQ (l.lever.getValue(), step.value) << step.to;
        EXPECT_EQ (zr4172::test::drawnFrame (l.lever, 3), step.frame) << step.to;
    }
    // Releasing at the press point ends the gesture.
    l.lever.mouseUp (zr4172::test::mouseEventAt (l.lever, down, down, true));
}
