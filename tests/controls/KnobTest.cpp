// Strovia ZR4172 — the film-strip knobs: their frames, the synced-rate steps and the value
// texts.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StripProbe.h"
#include "controls/VarnokKnob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace zr4172;
using zr4172::test::drawnFrame;
using zr4172::test::makeStrip;

namespace
{
// The synced-rate knob's slider interval. Its 19 steps run from 0 to 18 × this value. Each step k
// lies just below k / 18 and so inside text bin k, and the top step stays below 1.0, as a later
// test checks.
constexpr double syncInterval = 0.05524861812591553;

// Kind 1 builds the synced-rate knob, kind 2 the free-rate knob and any other kind the plain knob.
// The tests loop over kinds 0 to 2.
std::unique_ptr<VarnokKnob> makeKnob (int kind)
{
    if (kind == 1)
        return std::make_unique<VarnokModDelaySyncKnob> ("rateSyncKnob_");
    if (kind == 2)
        return std::make_unique<VarnokModDelayFreq20HzMaxLog10Knob> ("rateKnob_");
    return std::make_unique<VarnokKnob> ("depthKnob_");
}
} // namespace

TEST (VarnokKnob, ConstructionDefaults)
{
    for (int kind = 0; kind < 3; ++kind)
    {
        const auto knob = makeKnob (kind);
        EXPECT_EQ (knob->getSliderStyle(), juce::Slider::RotaryVerticalDrag) << kind;
        EXPECT_EQ (knob->getTextBoxPosition(), juce::Slider::NoTextBox) << kind;
        EXPECT_EQ (knob->getMinimum(), 0.0) << kind;
        EXPECT_EQ (knob->getMaximum(), 1.0) << kind;
        // Only the synced-rate knob quantises its value. The other two keep interval 0, so they
        // are continuous.
        EXPECT_EQ (knob->getInterval(), kind == 1 ? syncInterval : 0.0) << kind;
    }
    EXPECT_EQ (VarnokKnob ("depthKnob_").getName(), "depthKnob_");
}

TEST (VarnokKnob, ShowsTheFrameOfItsValue)
{
    struct Case
    {
        double value;
        int frame;
    };
    // These are the same values the film-strip frame function rounds up (0.004 → 1, 0.0101 → 2),
    // so the knob must show those frames.
    const Case cases[] = { { 0.0, 0 },  { 0.004, 1 }, { 0.01, 1 },    { 0.0101, 2 }, { 0.25, 25 },
                           { 0.5, 50 }, { 0.75, 75 }, { 0.995, 100 }, { 1.0, 100 } };

    // The free-rate knob draws like the plain one; both scale the frame into the whole knob.
    for (int kind : { 0, 2 })
    {
        auto knob = makeKnob (kind);
        // The frames are 73 × 72 but the knob is twice that size. Sampling the centre and points
        // near the top-left and bottom-right corners shows the frame is stretched over the whole
        // knob rather than drawn at natural size.
        knob->setFilmStrip (makeStrip (73, 72, 101), 101);
        knob->setBounds (0, 0, 146, 144);
        for (const auto& c : cases)
        {
            knob->setValue (c.value, juce::dontSendNotification);
            const auto image = zr4172::test::snapshot (*knob);
            EXPECT_EQ (zr4172::test::frameAt (image, 73, 72, 101), c.frame) << kind << " at " << c.value;
            EXPECT_EQ (zr4172::test::frameAt (image, 1, 1, 101), c.frame) << kind << " at " << c.value;
            EXPECT_EQ (zr4172::test::frameAt (image, 144, 142, 101), c.frame) << kind << " at " << c.value;
        }
    }
}

TEST (VarnokModDelaySyncKnob, NineteenStepsFramesAndTexts)
{
    const char* texts[] = { "8/1",  "4/1", "2/1",  "1/1",   "1/2D", "1/2",   "1/2T",  "1/4D", "1/4",  "1/4T",
                            "1/8D", "1/8", "1/8T", "1/16D", "1/16", "1/16T", "1/32D", "1/32", "1/32T" };

    VarnokModDelaySyncKnob knob ("rateSyncKnob_");
    knob.setFilmStrip (makeStrip (73, 72, 19), 19);
    knob.setBounds (0, 0, 73, 72);
    for (int k = 0; k < 19; ++k)
    {
        // Aim between two steps: the slider must snap to step k.
        knob.setValue ((k + 0.3) * syncInterval, juce::dontSendNotification);
        EXPECT_DOUBLE_EQ (knob.getValue(), k * syncInterval) << k;
        // With 19 frames, step k shows frame k and its text is the k-th note value, from 8/1 at 0
        // to 1/32T at the top.
        EXPECT_EQ (drawnFrame (knob, 19), k) << k;
        EXPECT_EQ (knob.getTextFromValue (knob.getValue()), texts[k]) << k;
    }
}

// 1.0 clamps to the top step, 18 × interval, which stays below 1.0 itself. 0.5 lies nearer step 9
// (about 0.497) than step 10 (about 0.552), so it snaps to 9.
TEST (VarnokModDelaySyncKnob, TopStepStaysBelowOneAndHalfSnapsToStepNine)
{
    VarnokModDelaySyncKnob knob ("rateSyncKnob_");
    knob.setFilmStrip (makeStrip (73, 72, 19), 19);
    knob.setBounds (0, 0, 73, 72);

    knob.setValue (1.0, juce::dontSendNotification);
    EXPECT_DOUBLE_EQ (knob.getValue(), 18 * syncInterval);
    EXPECT_LT (knob.getValue(), 1.0);
    EXPECT_EQ (knob.getTextFromValue (knob.getValue()), "1/32T");
    EXPECT_EQ (drawnFrame (knob, 19), 18);

    knob.setValue (0.5, juce::dontSendNotification);
    EXPECT_DOUBLE_EQ (knob.getValue(), 9 * syncInterval);
    EXPECT_EQ (knob.getTextFromValue (knob.getValue()), "1/4T");
    EXPECT_EQ (drawnFrame (knob, 19), 9);
}

TEST (VarnokModDelaySyncKnob, TextBinsCloseAtTheSinglePrecisionBounds)
{
    VarnokModDelaySyncKnob knob ("rateSyncKnob_");
    struct Case
    {
        double value;
        const char* text;
    };
    // Each bin bound is k / 18 computed in single precision. A bound itself still shows the lower
    // text and the next double above it shows the next text, so bin k covers (bound(k − 1),
    // bound(k)]. Values at or below 0 read 8/1, and values of 1.0 or more read 1/32T.
    const auto bound = [] (int k) { return static_cast<double> (static_cast<float> (k) / 18.0f); };
    const Case cases[] = {
        { -0.2, "8/1" },
        { 0.0, "8/1" },
        { std::nextafter (0.0, 1.0), "4/1" },
        { bound (1), "4/1" },
        { std::nextafter (bound (1), 1.0), "2/1" },
        { 0.5, "1/4T" },
        { std::nextafter (0.5, 1.0), "1/8D" },
        { bound (17), "1/32" },
        { std::nextafter (bound (17), 1.0), "1/32T" },
        { 1.0, "1/32T" },
        { 1.7, "1/32T" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (knob.getTextFromValue (c.value), c.text) << c.value;
}

TEST (VarnokModDelayFreq20HzMaxLog10Knob, TextIsHertzWithTwoDecimals)
{
    VarnokModDelayFreq20HzMaxLog10Knob knob ("rateKnob_");
    // (81^v - 1) x 0.25 Hz: 81^0.25 = 3, 81^0.5 = 9, 81^0.75 = 27.
    struct Case
    {
        double value;
        const char* text;
    };
    // Worked through the formula, 0.75 gives (27 − 1) × 0.25 = 6.50 and 1.0 gives 80 × 0.25 =
    // 20.00. The text never reads below 0.01 Hz, which the 0 and 0.001 rows show.
    const Case cases[] = { { 0.0, "0.01 Hz" }, { 0.001, "0.01 Hz" }, { 0.25, "0.50 Hz" },
                           { 0.5, "2.00 Hz" }, { 0.75, "6.50 Hz" },  { 1.0, "20.00 Hz" } };
    for (const auto& c : cases)
        EXPECT_EQ (knob.getTextFromValue (c.value), c.text) << c.value;
}

// With no strip the knob paints no pixel. Passing an empty juce::Image removes the strip again,
// and neither change alters the value.
TEST (VarnokKnob, WithoutAStripDrawsNothingAndKeepsItsValue)
{
    VarnokKnob knob ("depthKnob_");
    knob.setBounds (0, 0, 73, 72);
    knob.setValue (0.7, juce::dontSendNotification);
    EXPECT_TRUE (zr4172::test::drewNothing (knob));

    knob.setFilmStrip (makeStrip (73, 72, 101), 101);
    EXPECT_FALSE (zr4172::test::drewNothing (knob));
    knob.setFilmStrip (juce::Image(), 101);
    EXPECT_TRUE (zr4172::test::drewNothing (knob));
    EXPECT_DOUBLE_EQ (knob.getValue(), 0.7);
}
