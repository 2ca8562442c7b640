// Strovia ZR4172 — the audio callback: crossfades, type switch, forwarding, tempo, layouts.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ModelProbe.h"
#include "ProcessorHarness.h"
#include "SampleRateBands.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

using namespace zr4172;
using zr4172::test::Harness;

namespace
{
float dc (int64_t, int)
{
    return 1.0f;
}

auto sineAt (double rate)
{
    return [rate] (int64_t n, int) { return zr4172::test::sine (n, 440.0, rate); };
}
} // namespace

TEST (Audio, RampLengthFollowsTheSampleRateBands)
{
    for (const auto& [rate, length] : zr4172::test::rampLengthsAtBandEdges)
    {
        Harness h (rate, 256);
        EXPECT_EQ (ProcessorProbe::rampLength (*h.processor), length) << rate;
    }
}

TEST (Audio, EffectOffPassesTheInputUnchanged)
{
    for (const int inputs : { 1, 2 })
    {
        Harness h (48000.0, 256, inputs, 2);
        h.set (ParameterIndex::onBypass, 0.0f);
        h.processor->prepareToPlay (48000.0, 256);

        const auto source = [] (int64_t n, int ch) { return ch == 0 ? 0.25f * static_cast<float> (n % 7) : -0.5f; };
        for (int block = 0; block < 4; ++block)
        {
            const auto first = h.position;
            const auto& out = h.run (source);
            for (int i = 0; i < 256; ++i)
            {
                EXPECT_EQ (out.getSample (0, i), source (first + i, 0));
                // A single input feeds both outputs.
                EXPECT_EQ (out.getSample (1, i), source (first + i, inputs == 1 ? 0 : 1));
            }
        }
    }
}

// With "level" at 0 the processed signal is exactly silent, so a DC input of 1 reads the
// weight of the dry signal: 1 - gain of the effect crossfade.
TEST (Audio, EffectSwitchCrossfadesLinearlyOverTheRamp)
{
    for (const auto& band : zr4172::test::rampLengthsAtBandEdges)
    {
        const double rate = band.sampleRate;
        Harness h (rate, 100);
        h.set (ParameterIndex::level, 0.0f);
        h.processor->prepareToPlay (rate, 100);
        h.runFor (300, dc);
        const int ramp = ProcessorProbe::rampLength (*h.processor);

        h.set (ParameterIndex::onBypass, 0.0f);
        const auto fadeOut = h.runFor (ramp + 300, dc);
        for (int i = 0; i < ramp; ++i)
            ASSERT_NEAR (fadeOut[static_cast<size_t> (i)], static_cast<float> (i + 1) / static_cast<float> (ramp),
                         1.0e-5f)
                << "rate " << rate << " sample " << i;
        for (int i = ramp; i < ramp + 300; ++i)
            ASSERT_EQ (fadeOut[static_cast<size_t> (i)], 1.0f);

        h.set (ParameterIndex::onBypass, 1.0f);
        const auto fadeIn = h.runFor (ramp + 300, dc);
        for (int i = 0; i < ramp; ++i)
            ASSERT_NEAR (fadeIn[static_cast<size_t> (i)], 1.0f - static_cast<float> (i + 1) / static_cast<float> (ramp),
                         1.0e-5f);
        EXPECT_EQ (fadeIn.back(), 0.0f);
    }
}

TEST (Audio, FullyOffStopsTheModels)
{
    Harness h (48000.0, 512);
    h.set (ParameterIndex::onBypass, 0.0f);
    h.runFor (4096, sineAt (48000.0));

    // A value poked into a model stays put: nothing is forwarded while the effect is fully off.
    ProcessorProbe::model (*h.processor, 0).setParameter (modelDepthType, 0.123f);
    h.set (ParameterIndex::depth, 0.9f);
    h.runFor (2048, sineAt (48000.0));
    EXPECT_EQ (ProcessorProbe::model (*h.processor, 0).getParameter (modelDepthType), 0.123f);

    // Back on: the change reaches the models at the next block.
    h.set (ParameterIndex::onBypass, 1.0f);
    h.runFor (512, sineAt (48000.0));
    EXPECT_EQ (ProcessorProbe::model (*h.processor, 0).getParameter (modelDepthType), 0.9f);
}

TEST (Audio, OnlyChangedValuesReachTheModels)
{
    Harness h (48000.0, 256);
    h.runFor (512, sineAt (48000.0));

    for (int m = 0; m < 3; ++m)
        ProcessorProbe::model (*h.processor, m).setParameter (modelMix, 0.77f);
    h.runFor (512, sineAt (48000.0));
    for (int m = 0; m < 3; ++m)
        EXPECT_EQ (ProcessorProbe::model (*h.processor, m).getParameter (modelMix), 0.77f)
            << "an unchanged value was re-sent";

    struct Case
    {
        ParameterIndex parameter;
        float value;
        int modelIndex;
        float expected;
    };
    const Case cases[] = {
        { ParameterIndex::depth, 0.8f, modelDepthType, 0.8f },
        { ParameterIndex::feedback, 0.1f, modelFeedback, 0.1f },
        { ParameterIndex::mix, 0.3f, modelMix, 0.3f },
        { ParameterIndex::level, 0.7f, modelLevel, 0.7f },
        { ParameterIndex::rate, 0.2f, modelRate, 0.2f },
        { ParameterIndex::rateSync, 0.9f, modelRateSync, 0.9f },
        { ParameterIndex::stereo, 0.4f, modelStereoOn, 1.0f },
        { ParameterIndex::sync, 1.0f, modelSyncOn, 1.0f },
        { ParameterIndex::stereo, 0.0f, modelStereoOn, 0.0f },
        // Hosts can send anything: values reach the models finite and inside 0..1.
        { ParameterIndex::rate, 7.0f, modelRate, 1.0f },
        { ParameterIndex::depth, -3.0f, modelDepthType, 0.0f },
        { ParameterIndex::mix, std::numeric_limits<float>::quiet_NaN(), modelMix, 0.5f },
    };
    for (const auto& c : cases)
    {
        h.set (c.parameter, c.value);
        h.runFor (256, sineAt (48000.0));
        for (int m = 0; m < 3; ++m)
            EXPECT_EQ (ProcessorProbe::model (*h.processor, m).getParameter (c.modelIndex), c.expected)
                << h.processor->getParameterName (index (c.parameter)) << " model " << m;
    }
    for (int m = 0; m < 3; ++m)
        EXPECT_EQ (ProcessorProbe::model (*h.processor, m).getParameter (modelBypass), 1.0f);
}

TEST (Audio, DerivedValuesAreRecomputedOnTheActiveModelOnly)
{
    Harness h (48000.0, 256);
    h.runFor (512, sineAt (48000.0));
    const auto minimum = [&h] (int m)
    { return ModelProbe::minCoefficient (dynamic_cast<PhaserModel&> (ProcessorProbe::model (*h.processor, m))); };
    const float before[] = { minimum (0), minimum (1), minimum (2) };

    h.set (ParameterIndex::depth, 1.0f);
    h.runFor (256, sineAt (48000.0));
    EXPECT_LT (minimum (0), before[0] - 0.1f) << "the active model recomputes its sweep range";
    EXPECT_EQ (minimum (1), before[1]);
    EXPECT_EQ (minimum (2), before[2]);
    EXPECT_EQ (ProcessorProbe::model (*h.processor, 2).getParameter (modelDepthType), 1.0f)
        << "but stores the value for later";
}

// A value changed while a model fades in must be recomputed on that model, not only stored:
// its rate and sweep range then equal those of a switch made after the value was set, and its
// level ramps towards the new gain from the block of the change on.
TEST (Audio, ValuesChangedDuringATypeFadeReachTheIncomingModel)
{
    const auto incoming = [] (Harness& h) -> PhaserModel&
    { return dynamic_cast<PhaserModel&> (ProcessorProbe::model (*h.processor, 1)); };
    const auto switchToType2 = [] (Harness& h)
    {
        h.run (sineAt (48000.0)); // playing: before the first block a new type is taken at once
        h.set (ParameterIndex::phaserType, 0.5f);
        for (int blocks = 0; ! ProcessorProbe::modelSwitch (*h.processor).isFading() && blocks < 200; ++blocks)
            h.run (sineAt (48000.0));
        ASSERT_TRUE (ProcessorProbe::modelSwitch (*h.processor).isFading());
    };
    const auto sweepOf = [] (PhaserModel& m)
    {
        return std::array<float, 3> { ModelProbe::targetIncrement (ModelProbe::lfo (m)), ModelProbe::minCoefficient (m),
                                      ModelProbe::coefficientRange (m) };
    };

    for (const auto& [parameter, value] :
         { std::pair { ParameterIndex::rate, 0.9f }, std::pair { ParameterIndex::depth, 0.95f } })
    {
        Harness changedMidFade (48000.0, 64);
        switchToType2 (changedMidFade);
        const auto stale = sweepOf (incoming (changedMidFade));
        changedMidFade.set (parameter, value);
        changedMidFade.run (sineAt (48000.0));
        ASSERT_TRUE (ProcessorProbe::modelSwitch (*changedMidFade.processor).isFading())
            << "the change must land inside the fade";

        Harness setBefore (48000.0, 64);
        setBefore.set (parameter, value);
        setBefore.run (sineAt (48000.0));
        switchToType2 (setBefore);

        const auto expected = sweepOf (incoming (setBefore));
        EXPECT_NE (expected, stale) << parameterInfo (parameter).id;
        EXPECT_EQ (sweepOf (incoming (changedMidFade)), expected) << parameterInfo (parameter).id;
    }

    // The incoming model starts at its gain (unity here); without a new ramp it would stay
    // there until its preparation ramp ends and then jump.
    Harness h (48000.0, 64);
    switchToType2 (h);
    const double before = ModelProbe::currentGain (ModelProbe::gain (incoming (h)));
    h.set (ParameterIndex::level, 0.8f);
    h.run (sineAt (48000.0));
    ASSERT_TRUE (ProcessorProbe::modelSwitch (*h.processor).isFading());
    const double after = ModelProbe::currentGain (ModelProbe::gain (incoming (h)));
    EXPECT_GT (after, before) << "the level ramp starts at the change";
    EXPECT_LT (after, 1.6);
}

TEST (Audio, HostTempoReachesTheModelsWhenItChanges)
{
    Harness h (48000.0, 256);
    for (int m = 0; m < 3; ++m)
        EXPECT_EQ (ProcessorProbe::model (*h.processor, m).getTempo(), 120.0f);

    h.playHead.bpm = 90.0;
    h.runFor (256, sineAt (48000.0));
    for (int m = 0; m < 3; ++m)
        EXPECT_EQ (ProcessorProbe::model (*h.processor, m).getTempo(), 90.0f);

    // Unchanged, zero, negative, infinite or missing tempi call nothing.
    for (int m = 0; m < 3; ++m)
        ProcessorProbe::model (*h.processor, m).setTempo (77.0f);
    for (const std::optional<double> bpm :
         { std::optional<double> (90.0), std::optional<double> (0.0), std::optional<double> (-10.0),
           std::optional<double> (INFINITY), std::optional<double> (NAN), std::optional<double>() })
    {
        h.playHead.bpm = bpm;
        h.runFor (256, sineAt (48000.0));
        for (int m = 0; m < 3; ++m)
            EXPECT_EQ (ProcessorProbe::model (*h.processor, m).getTempo(), 77.0f);
    }

    h.playHead.bpm = 140.0;
    h.runFor (256, sineAt (48000.0));
    EXPECT_EQ (ProcessorProbe::model (*h.processor, 2).getTempo(), 140.0f);
}

// Hosts prepare before they play and tell the tempo with the first block: the synced sweep must
// then run as if the tempo had been known all along, not glide there from the default tempo.
TEST (Audio, ATempoToldWithTheFirstBlockSweepsAsOneKnownWhenPreparing)
{
    Harness known (48000.0, 256), told (48000.0, 256);
    for (auto* h : { &known, &told })
    {
        h->set (ParameterIndex::phaserType, 0.5f);
        h->set (ParameterIndex::sync, 1.0f);
        h->set (ParameterIndex::rateSync, 0.6f);
        h->set (ParameterIndex::depth, 1.0f);
    }
    known.playHead.bpm = 97.0;
    told.playHead.bpm.reset();
    for (auto* h : { &known, &told })
        h->processor->prepareToPlay (48000.0, 256);
    told.playHead.bpm = 97.0;

    const auto expected = known.runFor (48000, sineAt (48000.0));
    const auto actual = told.runFor (48000, sineAt (48000.0));
    EXPECT_EQ (actual, expected);
}

TEST (Audio, ValuesSetBetweenPreparingAndTheFirstBlockAreTakenAtOnce)
{
    // A preset as a host applies it to a selection: every kind of value differs from the
    // defaults, the type and the effect switch among them.
    const std::pair<ParameterIndex, float> preset[] = {
        { ParameterIndex::phaserType, 1.0f }, { ParameterIndex::depth, 0.9f }, { ParameterIndex::feedback, 0.85f },
        { ParameterIndex::mix, 0.7f },        { ParameterIndex::level, 0.3f }, { ParameterIndex::rate, 0.2f },
        { ParameterIndex::stereo, 1.0f },     { ParameterIndex::sync, 1.0f },  { ParameterIndex::rateSync, 0.3f },
    };
    const auto setPreset = [&] (Harness& h)
    {
        for (const auto& [parameter, value] : preset)
            h.set (parameter, value);
    };

    // The effect switch turned either way by the preset.
    for (const bool effectOn : { true, false })
    {
        const auto setSwitch = [] (Harness& h, bool on) { h.set (ParameterIndex::onBypass, on ? 1.0f : 0.0f); };
        Harness before (48000.0, 256), after (48000.0, 256), playing (48000.0, 256);

        setSwitch (before, effectOn);
        setPreset (before);
        before.processor->prepareToPlay (48000.0, 256);

        for (auto* h : { &after, &playing })
        {
            setSwitch (*h, ! effectOn);
            h->processor->prepareToPlay (48000.0, 256);
        }
        setSwitch (after, effectOn);
        setPreset (after);

        EXPECT_EQ (after.runFor (24000, sineAt (48000.0)), before.runFor (24000, sineAt (48000.0))) << effectOn;
        EXPECT_EQ (ProcessorProbe::modelSwitch (*after.processor).running(), 2);

        // Once a block has been heard, the same changes glide and crossfade as ever.
        playing.run (sineAt (48000.0));
        setSwitch (playing, effectOn);
        setPreset (playing);
        playing.run (sineAt (48000.0));
        EXPECT_EQ (ProcessorProbe::modelSwitch (*playing.processor).running(), 0) << effectOn;
    }
}

TEST (Audio, TypeChangeWaitsFiftyMillisecondsThenCrossfades)
{
    const double rate = 48000.0;
    const int block = 64;
    Harness h (rate, block);
    const auto delay = static_cast<int64_t> (ModelSwitch::delaySeconds * rate);
    h.runFor (1024, sineAt (rate));

    // Three changes 10 ms apart: only the last one counts, 50 ms after it.
    h.set (ParameterIndex::phaserType, 1.0f);
    h.runFor (480, sineAt (rate));
    h.set (ParameterIndex::phaserType, 0.3f);
    h.runFor (480, sineAt (rate));
    h.set (ParameterIndex::phaserType, 0.5f);

    int64_t waited = 0;
    while (! ProcessorProbe::modelSwitch (*h.processor).isFading() && waited < 10 * delay)
    {
        EXPECT_EQ (ProcessorProbe::modelSwitch (*h.processor).running(), 0);
        h.run (sineAt (rate));
        waited += block;
    }
    // The fade starts at the beginning of the block that first reports it.
    const int64_t untilStart = waited - block;
    EXPECT_GE (untilStart, delay);
    EXPECT_LE (untilStart, delay + block);
    EXPECT_EQ (ProcessorProbe::modelSwitch (*h.processor).target(), 1);
    EXPECT_EQ (ProcessorProbe::modelSwitch (*h.processor).running(), 0);

    int64_t fading = 0;
    while (ProcessorProbe::modelSwitch (*h.processor).isFading()
           && fading < 10 * ProcessorProbe::rampLength (*h.processor))
    {
        h.run (sineAt (rate));
        fading += block;
    }
    EXPECT_EQ (fading + block, ProcessorProbe::rampLength (*h.processor));
    EXPECT_EQ (ProcessorProbe::modelSwitch (*h.processor).running(), 1);
}

TEST (Audio, WhileTheEffectIsOffANewTypeTakesOverWithoutAFade)
{
    Harness h (48000.0, 256);
    h.set (ParameterIndex::onBypass, 0.0f);
    h.runFor (8192, sineAt (48000.0));
    h.set (ParameterIndex::phaserType, 1.0f);
    h.runFor (4096, sineAt (48000.0));
    EXPECT_EQ (ProcessorProbe::modelSwitch (*h.processor).running(), 2);
    EXPECT_FALSE (ProcessorProbe::modelSwitch (*h.processor).isFading());

    // Back on, the new model fades in against the dry signal; no model crossfade follows.
    h.set (ParameterIndex::onBypass, 1.0f);
    h.runFor (256, sineAt (48000.0));
    EXPECT_EQ (ProcessorProbe::modelSwitch (*h.processor).running(), 2);
    EXPECT_FALSE (ProcessorProbe::modelSwitch (*h.processor).isFading());
}

TEST (Audio, TypeValuesOutsideTheRangeSelectTheNearestModel)
{
    const std::pair<float, int> cases[] = {
        { 5.0f, 2 },     { -1.0f, 0 }, { std::numeric_limits<float>::quiet_NaN(), 0 },
        { INFINITY, 2 }, { 0.25f, 1 }, { 0.75f, 2 },
    };
    for (const auto& [value, model] : cases)
    {
        Harness h (48000.0, 512);
        h.set (ParameterIndex::phaserType, value);
        h.runFor (48000, sineAt (48000.0));
        EXPECT_EQ (ProcessorProbe::modelSwitch (*h.processor).running(), model) << value;
        EXPECT_FALSE (ProcessorProbe::modelSwitch (*h.processor).isFading());

        h.processor->prepareToPlay (48000.0, 512);
        EXPECT_EQ (ProcessorProbe::modelSwitch (*h.processor).running(), model) << value;
    }
}

// Going back to the model still heard, half-way through a fade, turns the fade around: the
// heard model keeps its state, so the output moves as smoothly as in any other switch.
TEST (Audio, ReturningMidFadeIsSmooth)
{
    const double rate = 8000.0; // the fade outlasts the switch delay here
    const int block = 32;
    Harness h (rate, block);
    const auto source = [rate] (int64_t n, int) { return zr4172::test::sine (n, 220.0, rate); };
    h.runFor (4000, source);

    h.set (ParameterIndex::phaserType, 1.0f);
    while (! ProcessorProbe::modelSwitch (*h.processor).isFading())
        h.run (source);
    h.runFor (64, source);
    h.set (ParameterIndex::phaserType, 0.0f);

    float previous = h.buffer.getSample (0, block - 1);
    float largestStep = 0.0f;
    for (int i = 0; i < 4000 / block; ++i)
    {
        const auto& out = h.run (source);
        for (int s = 0; s < block; ++s)
        {
            largestStep = std::max (largestStep, std::abs (out.getSample (0, s) - previous));
            previous = out.getSample (0, s);
        }
    }
    EXPECT_FALSE (ProcessorProbe::modelSwitch (*h.processor).isFading());
    EXPECT_EQ (ProcessorProbe::modelSwitch (*h.processor).running(), 0);
    // A 220 Hz sine of amplitude 0.5 at 8 kHz moves at most 0.087 per sample; the phasers and
    // the level may scale it, but a reset or a double-run model would jump far beyond.
    EXPECT_LT (largestStep, 0.35f);
}

TEST (Audio, MonoInputFeedsBothSidesOfTheModels)
{
    Harness h (48000.0, 256, 1, 2);
    const auto& out = h.run (sineAt (48000.0));
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ (out.getSample (0, i), out.getSample (1, i)) << "stereo spread is off: both sides must match";

    Harness mono (48000.0, 256, 1, 1);
    const auto& monoOut = mono.run (sineAt (48000.0));
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ (monoOut.getSample (0, i), out.getSample (0, i));
}

TEST (Audio, BlocksLongerThanAnnouncedAreProcessedInPieces)
{
    const int longBlock = 40000;
    Harness whole (48000.0, 512);
    Harness pieces (48000.0, 512);
    const auto source = sineAt (48000.0);

    const auto& a = whole.run (source, longBlock);
    std::vector<float> expected;
    for (const int n : { 16384, 16384, longBlock - 2 * 16384 })
    {
        const auto& b = pieces.run (source, n);
        for (int i = 0; i < n; ++i)
            expected.push_back (b.getSample (1, i));
    }
    for (int i = 0; i < longBlock; ++i)
        ASSERT_EQ (a.getSample (1, i), expected[static_cast<size_t> (i)]) << i;
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
