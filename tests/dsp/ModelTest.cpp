// Strovia ZR4172 — the three phaser models driven directly: sweep ranges, ramps, glides,
// stereo, sync and bad input.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DspTestSupport.h"
#include "ModelProbe.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace zr4172::test
{
namespace
{
/** The first-order all-pass coefficient for a corner of omega rad/s, in double precision. */
double allpassCoefficient (double omega, double sampleRate)
{
    // Bilinear prewarp with t = tan(omega / (2 × sampleRate)). The coefficient falls from 1 at
    // omega 0, through 0 at t = 1, toward −1 as omega nears π × sampleRate. For example, 5000
    // rad/s at 44.1 kHz gives t ≈ 0.0567 and a coefficient ≈ 0.893.
    const double t = std::tan (omega / sampleRate * 0.5);
    return (1.0 - t) / (1.0 + t);
}

/** Fixed and depth-dependent ends of each model's sweep: corner = 1 / (R × C). */
struct SweepDesign
{
    // fixedR with the capacitance gives one end of the sweep. The other end uses a resistance that
    // shrinks linearly with sweep depth: variableR − variableRPerDepth × depth. For the first row
    // at depth 1 that is 880, a corner of 1 / (880 × 47e-9) ≈ 24,200 rad/s.
    double fixedR, variableR, variableRPerDepth, capacitance;

    double fixedEnd (double sampleRate) const { return allpassCoefficient (1.0 / (fixedR * capacitance), sampleRate); }
    double variableEnd (double sweepDepth, double sampleRate) const
    {
        return allpassCoefficient (1.0 / ((variableR - variableRPerDepth * sweepDepth) * capacitance), sampleRate);
    }
};

// The rows are indexed by model index 0 to 2, in the same order as modelNames.
constexpr SweepDesign designs[] = { { 20000, 20000, 19120, 47e-9 },
                                    { 24000, 24000, 23120, 47e-9 },
                                    { 100000, 100000, 93000, 10e-9 } };

TEST (PhaserModels, NamesParametersAndIgnoredIndices)
{
    const char* const parameterNames[] = { "Bypass", "Rate",  "RateSync", "DepthType", "Feedback",
                                           "Mix",    "Level", "StereoOn", "SyncOn" };
    // Every parameter must already read its default straight after construction, before any
    // prepare.
    const float defaults[] = { 1.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 0.0f };

    for (int m = 0; m < 3; ++m)
    {
        auto model = makeModel (m);
        EXPECT_EQ (std::string (model->getName()), modelNames[m]);
        EXPECT_EQ (std::string (ModelProbe::lfo (*model).getName()), "DspBase");
        ASSERT_EQ (model->getNumParameters(), 9);
        for (int i = 0; i < 9; ++i)
        {
            EXPECT_EQ (std::string (model->getParameterName (i)), parameterNames[i]);
            EXPECT_EQ (model->getParameterDefault (i), defaults[i]);
            EXPECT_EQ (model->getParameter (i), defaults[i]);
        }
        // Index 9 is one past the last parameter, so it reads an empty name and a default of 0.
        EXPECT_EQ (std::string (model->getParameterName (9)), "");
        EXPECT_EQ (model->getParameterDefault (9), 0.0f);

        // Out-of-range indices on both sides must be ignored, leaving every parameter unchanged.
        model->setParameter (9, 0.25f);
        model->setParameter (-1, 0.25f);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ (model->getParameter (i), defaults[i]);
    }
}

struct RangeCase
{
    int model;
    float depth;
    float minCoefficient, maxCoefficient, lowest;
};

TEST (PhaserModels, SweepRangeAt44100PerModelAndDepth)
{
    // In each row, lowest equals 2 × min − max, i.e. min minus the range. For example, 2 × 0.918 −
    // 0.976 = 0.860.
    const RangeCase cases[] = {
        { 0, 0.5f, 0.918f, 0.976f, 0.860f }, { 0, 1.0f, 0.561f, 0.976f, 0.146f }, { 0, 0.0f, 0.955f, 0.976f, 0.934f },
        { 1, 0.5f, 0.930f, 0.980f, 0.880f }, { 1, 1.0f, 0.561f, 0.980f, 0.142f }, { 1, 0.0f, 0.962f, 0.980f, 0.944f },
        { 2, 0.5f, 0.928f, 0.978f, 0.878f }, { 2, 1.0f, 0.719f, 0.978f, 0.461f }, { 2, 0.0f, 0.958f, 0.978f, 0.938f },
    };
    for (const auto& c : cases)
    {
        ModelSettings settings;
        settings.depth = c.depth;
        auto model = makePreparedModel (c.model, 44100.0f, settings);
        SCOPED_TRACE (std::string (modelNames[c.model]) + " depth " + std::to_string (c.depth));
        EXPECT_NEAR (ModelProbe::minCoefficient (*model), c.minCoefficient, 1.5e-3);
        EXPECT_NEAR (ModelProbe::maxCoefficient (*model), c.maxCoefficient, 1.5e-3);
        EXPECT_NEAR (ModelProbe::lowestCoefficient (*model), c.lowest, 2.5e-3);
        // coefficientRange must equal max − min exactly as computed in float.
        EXPECT_FLOAT_EQ (ModelProbe::coefficientRange (*model),
                         ModelProbe::maxCoefficient (*model) - ModelProbe::minCoefficient (*model));
    }
}

TEST (PhaserModels, SweepStaysStableAndIsUntouchedWhereTheDesignIsStable)
{
    // Rates below 15 kHz are included, where the design's lowest coefficient can pass the stable
    // limit.
    const float sampleRates[] = { 8000, 11025, 14000, 16000, 22050, 44100, 96000, 192000, 384000 };
    for (int m = 0; m < 3; ++m)
    {
        for (const float sampleRate : sampleRates)
        {
            for (const float depth : { 0.0f, 0.5f, 1.0f })
            {
                ModelSettings settings;
                settings.depth = depth;
                auto model = makePreparedModel (m, sampleRate, settings);
                SCOPED_TRACE (std::string (modelNames[m]) + " at " + std::to_string (sampleRate) + " depth "
                              + std::to_string (depth));

                const double fixedEnd = designs[m].fixedEnd (sampleRate);
                // The depth setting 0…1 maps onto sweep depth 0.5…1, so depth 0 still sweeps. The
                // same mapping gives 0.75 for the default 0.5, as the end of the parameter-sanity
                // test expects.
                const double variableEnd = designs[m].variableEnd (0.5 * depth + 0.5, sampleRate);
                const double designMin = std::min (fixedEnd, variableEnd);
                const double designMax = std::max (fixedEnd, variableEnd);
                // The lowest coefficient reached is the minimum minus the range, matching the
                // relation in the per-model table.
                const double designLowest = 2.0 * designMin - designMax;

                EXPECT_NEAR (ModelProbe::maxCoefficient (*model), designMax, 2.0e-5);
                EXPECT_GT (ModelProbe::lowestCoefficient (*model), -1.0f);
                // Where the design's lowest stays above −0.999, the minimum must match the design
                // within 2e-5. Otherwise the model clamps the lowest to lowestStableCoefficient,
                // which this test expects only below 15 kHz.
                if (designLowest > -0.999)
                {
                    EXPECT_NEAR (ModelProbe::minCoefficient (*model), designMin, 2.0e-5);
                }
                else
                {
                    EXPECT_LT (sampleRate, 15000.0f) << "the design is stable from 22050 Hz up";
                    EXPECT_NEAR (ModelProbe::lowestCoefficient (*model), PhaserModel::lowestStableCoefficient, 1.0e-6);
                }
            }
        }
    }
}

TEST (PhaserModels, Phaser100FixedStages)
{
    Phaser100 model;
    // Before prepare, the four fixed stages hold zero.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ (ModelProbe::fixedCoefficient (model, k), 0.0f);

    prepareModel (model, 44100.0f);
    for (int k = 0; k < 4; ++k)
    {
        // Each fixed stage has a 5000 rad/s corner, derived from the sample rate given at prepare.
        EXPECT_NEAR (ModelProbe::fixedCoefficient (model, k), allpassCoefficient (5000.0, 44100.0), 1.0e-6);
        EXPECT_NEAR (ModelProbe::fixedCoefficient (model, k), 0.893, 1.0e-3);
    }

    // reset zeroes the fixed stages again, so prepare must follow reset before audio runs.
    model.reset();
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ (ModelProbe::fixedCoefficient (model, k), 0.0f);
}

TEST (PhaserModels, RampLengthsFollowTheSampleRateBands)
{
    // At each band edge, the bypass fade, the level-gain ramp and the LFO rate glide must all
    // share one length.
    for (const auto& c : rampLengthsAtBandEdges)
    {
        auto model = makePreparedModel (1, static_cast<float> (c.sampleRate));
        EXPECT_EQ (ModelProbe::fadeLength (*model), c.rampLength) << c.sampleRate;
        EXPECT_EQ (ModelProbe::rampLength (ModelProbe::gain (*model)), c.rampLength) << c.sampleRate;
        EXPECT_EQ (ModelProbe::glideLength (ModelProbe::lfo (*model)), c.rampLength) << c.sampleRate;
    }
}

/** The gain w in out = dry × (1 − w) + wet × w, where the wet signal is known well enough. */
void expectCrossfadeCurve (const std::vector<float>& dry, const std::vector<float>& wet, const std::vector<float>& out,
                           const std::function<double (int)>& expectedWeight)
{
    // The weight is w = (out − dry) / (wet − dry). Samples where wet and dry differ by less than
    // 0.05 are skipped, because dividing by a small difference magnifies rounding past the 2e-5
    // tolerance.
    int checked = 0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double difference = static_cast<double> (wet[i]) - dry[i];
        if (std::abs (difference) < 0.05)
            continue;
        const double weight = (static_cast<double> (out[i]) - dry[i]) / difference;
        ASSERT_NEAR (weight, expectedWeight (static_cast<int> (i)), 2.0e-5) << "sample " << i;
        ++checked;
    }
    // More than half the samples must have been checked, so the skip rule cannot empty the test.
    EXPECT_GT (checked, static_cast<int> (out.size()) / 2);
}

TEST (PhaserModels, BypassCrossfadeIsLinearLandsExactlyAndThenLeavesAudioAlone)
{
    // With 100-sample blocks, the 2048-sample fade ends inside block 21. The state is polled only
    // between blocks, so 2100 samples are collected.
    constexpr int block = 100;
    for (int m = 0; m < 3; ++m)
    {
        SCOPED_TRACE (modelNames[m]);
        // The reference is never bypassed and supplies the wet signal that the fading model
        // crossfades against.
        auto fading = makePreparedModel (m, 44100.0f);
        auto reference = makePreparedModel (m, 44100.0f);
        const int fadeLength = ModelProbe::fadeLength (*fading);
        ASSERT_EQ (fadeLength, 2048);
        Noise noise;

        const auto runBlock =
            [&] (bool referenceRuns, std::vector<float>& dry, std::vector<float>& wet, std::vector<float>& out)
        {
            auto input = noise.block (block, 0.5f);
            auto right = input;
            // Each model processes its own copy of the input, and only the left channels are
            // recorded.
            auto fadingOut = input, fadingRight = input, referenceOut = input, referenceRight = input;
            fading->processStereo (fadingOut.data(), fadingRight.data(), block);
            if (referenceRuns)
                reference->processStereo (referenceOut.data(), referenceRight.data(), block);
            dry.insert (dry.end(), input.begin(), input.end());
            wet.insert (wet.end(), referenceOut.begin(), referenceOut.end());
            out.insert (out.end(), fadingOut.begin(), fadingOut.end());
        };

        std::vector<float> dry, wet, out;
        for (int b = 0; b < 10; ++b)
            runBlock (true, dry, wet, out);
        // With no bypass change yet, the two identically prepared models must give bit-identical
        // output.
        ASSERT_EQ (out, wet);

        // Bypass 0 starts the fade toward dry; the default 1 means active.
        fading->setParameter (modelBypass, 0.0f);
        fading->updateParameter (modelBypass);
        dry.clear(), wet.clear(), out.clear();
        while (ModelProbe::bypassState (*fading) != PhaserModel::BypassState::bypassed)
            runBlock (true, dry, wet, out);
        expectCrossfadeCurve (dry, wet, out,
                              [&] (int i) { return std::max (0.0, 1.0 - static_cast<double> (i) / fadeLength); });
        EXPECT_EQ ((int) out.size(), (fadeLength / block + 1) * block);

        // The LFO phase is recorded once the model reports bypassed.
        const float lfoPhase = ModelProbe::phase (ModelProbe::lfo (*fading));
        for (int b = 0; b < 5; ++b)
        {
            std::vector<float> bypassedDry, unused, bypassedOut;
            // The reference does not run here; only the dry input and the output are compared.
            runBlock (false, bypassedDry, unused, bypassedOut);
            ASSERT_EQ (bypassedOut, bypassedDry) << "bypassed blocks pass unchanged";
        }
        EXPECT_EQ (ModelProbe::phase (ModelProbe::lfo (*fading)), lfoPhase) << "nothing advances while bypassed";

        fading->setParameter (modelBypass, 1.0f);
        fading->updateParameter (modelBypass);
        dry.clear(), wet.clear(), out.clear();
        while (ModelProbe::bypassState (*fading) != PhaserModel::BypassState::active)
            runBlock (true, dry, wet, out);
        // One extra full block after reaching active checks that the weight stays at 1 past the
        // end of the fade.
        runBlock (true, dry, wet, out);
        expectCrossfadeCurve (dry, wet, out,
                              [&] (int i) { return std::min (1.0, static_cast<double> (i) / fadeLength); });
    }
}

TEST (PhaserModels, ReversedFadeContinuesFromTheGainsReached)
{
    auto model = makePreparedModel (1, 44100.0f);
    StereoSignal signal (1000);
    model->setParameter (modelBypass, 0.0f);
    model->updateParameter (modelBypass);
    // After 1000 samples of the 2048-sample fade-out, the wet gain is 1 − 1000/2048 ≈ 0.512.
    signal.process (*model, 1000);
    EXPECT_FLOAT_EQ (ModelProbe::wetGain (*model), 1.0f - 1000.0f / 2048.0f);

    model->setParameter (modelBypass, 1.0f);
    model->updateParameter (modelBypass);
    // Reversing climbs from the gain reached at the same slope, so 1000 more samples reach exactly
    // 1. The state still reports fadingIn at that point, and dry + wet stays 1.
    signal.process (*model, 1000);
    EXPECT_FLOAT_EQ (ModelProbe::wetGain (*model), 1.0f);
    EXPECT_EQ (ModelProbe::bypassState (*model), PhaserModel::BypassState::fadingIn);
    EXPECT_FLOAT_EQ (ModelProbe::dryGain (*model) + ModelProbe::wetGain (*model), 1.0f);
}

TEST (PhaserModels, LevelRampIsLinearAndLandsOnDoubleGain)
{
    for (int m = 0; m < 3; ++m)
    {
        SCOPED_TRACE (modelNames[m]);
        auto ramped = makePreparedModel (m, 44100.0f);
        // The reference keeps the default level 0.5. Both models get the same warm-up, so only the
        // level differs between them.
        auto reference = makePreparedModel (m, 44100.0f);
        Noise noise;
        StereoSignal warmUp (4096);
        warmUp.left = warmUp.right = noise.block (4096, 0.5f);
        StereoSignal warmUpCopy = warmUp;
        warmUp.process (*ramped, 256);
        warmUpCopy.process (*reference, 256);

        // Level 1 means a gain of 2; the default 0.5 means a gain of 1.
        ramped->setParameter (modelLevel, 1.0f);
        ramped->updateParameter (modelLevel);

        StereoSignal a (3000), b (3000);
        a.left = a.right = b.left = b.right = noise.block (3000, 0.5f);
        a.process (*ramped, 128);
        b.process (*reference, 128);

        for (int i = 0; i < 3000; ++i)
        {
            // Near-zero reference samples are skipped, where the ratio would be dominated by
            // rounding.
            if (std::abs (b.left[(size_t) i]) < 1.0e-3f)
                continue;
            const double ratio = static_cast<double> (a.left[(size_t) i]) / b.left[(size_t) i];
            // The gain rises by 1/2048 per sample, with the first step already applied on the
            // first sample. Sample 1023 gives 1.5, and sample 2047 gives 2.
            const double expected = i + 1 < 2048 ? 1.0 + (i + 1) / 2048.0 : 2.0;
            ASSERT_NEAR (ratio, expected, 1.0e-6 * expected) << "sample " << i;
            if (i + 1 >= 2048)
            {
                // After the ramp the output is exactly double, bit for bit. So the gain must land
                // on the target itself, not on a sum of steps.
                ASSERT_EQ (a.left[(size_t) i], 2.0f * b.left[(size_t) i]) << "sample " << i;
            }
        }
    }
}

TEST (PhaserModels, MixZeroLeavesOnlyTheHighpassedInputAtUnityLevel)
{
    for (int m = 0; m < 3; ++m)
    {
        SCOPED_TRACE (modelNames[m]);
        ModelSettings settings;
        settings.mix = 0.0f;
        settings.depth = 1.0f;
        settings.feedback = 1.0f;
        // Depth and feedback are at maximum, to show they have no effect once mix is 0.
        auto model = makePreparedModel (m, 48000.0f, settings);

        OnePoleHighpass inputFilter, outputFilter;
        inputFilter.setSampleRate (48000.0f);
        outputFilter.setSampleRate (48000.0f);
        // The comparison below is bit-exact after a cast to float, so the models must filter with
        // these exact cutoffs in double precision.
        inputFilter.setCutoff (33.0f);
        outputFilter.setCutoff (22.575f);

        Noise noise;
        StereoSignal signal (4096);
        signal.left = noise.block (4096);
        signal.right = noise.block (4096);
        const StereoSignal input = signal;
        signal.process (*model, 512);

        for (int i = 0; i < signal.size(); ++i)
        {
            double l = input.left[(size_t) i], r = input.right[(size_t) i];
            // Model 0 gets no input highpass. The other two models apply the 33 Hz filter before
            // the output filter.
            if (m != 0)
                inputFilter.processStereoSample (l, r);
            outputFilter.processStereoSample (l, r);
            ASSERT_EQ (signal.left[(size_t) i], static_cast<float> (l)) << "sample " << i;
            ASSERT_EQ (signal.right[(size_t) i], static_cast<float> (r)) << "sample " << i;
        }
    }
}

TEST (PhaserModels, StereoSwitchSpreadsOrSharesTheSweep)
{
    for (int m = 0; m < 3; ++m)
    {
        SCOPED_TRACE (modelNames[m]);
        for (const bool stereo : { true, false })
        {
            ModelSettings settings;
            settings.stereo = stereo;
            // Rate 1 is the fastest free rate, 20 Hz, so the sweep moves a lot within 8192
            // samples.
            settings.rate = 1.0f;
            auto model = makePreparedModel (m, 44100.0f, settings);
            // This is the right smoother's state after prepare; with stereo off it must stay
            // untouched.
            const double frozenRight = ModelProbe::lfoSmoother (*model).stateRight;

            Noise noise;
            StereoSignal signal (8192);
            signal.left = signal.right = noise.block (8192, 0.5f);
            signal.process (*model, 512);

            if (stereo)
                EXPECT_NE (signal.left, signal.right);
            else
            {
                EXPECT_EQ (signal.left, signal.right);
                EXPECT_EQ (ModelProbe::lfoSmoother (*model).stateRight, frozenRight);
            }
        }
    }
}

TEST (PhaserModels, StereoSwitchedOffGlidesBackOntoTheSharedSweep)
{
    for (int m = 0; m < 3; ++m)
    {
        SCOPED_TRACE (modelNames[m]);
        ModelSettings settings;
        settings.rate = 1.0f;
        auto model = makePreparedModel (m, 48000.0f, settings);
        Noise noise;
        StereoSignal spread (4096);
        spread.left = spread.right = noise.block (4096, 0.5f);
        spread.process (*model, 512);
        ASSERT_NE (ModelProbe::lfoSmoother (*model).stateLeft, ModelProbe::lfoSmoother (*model).stateRight);

        // Only setParameter is called, with no updateParameter: the stereo switch must act from
        // the stored value alone.
        model->setParameter (modelStereoOn, 0.0f);
        StereoSignal rejoining (8192);
        rejoining.left = rejoining.right = noise.block (8192, 0.5f);
        rejoining.process (*model, 512);
        // On the first sample after the switch the right sweep still differs, showing it glides
        // rather than jumps.
        EXPECT_NE (rejoining.left[0], rejoining.right[0]) << "the right sweep does not jump";
        // Once the sweeps are one, only the channels' filter memories still differ, and decay.
        for (int i = rejoining.size() - 2048; i < rejoining.size(); ++i)
            ASSERT_NEAR (rejoining.left[(size_t) i], rejoining.right[(size_t) i], 1.0e-5f) << "sample " << i;

        // Once the sweeps are joined, the right smoother freezes again, as in the shared mode.
        const double frozenRight = ModelProbe::lfoSmoother (*model).stateRight;
        StereoSignal shared (2048);
        shared.left = shared.right = noise.block (2048, 0.5f);
        shared.process (*model, 512);
        EXPECT_EQ (ModelProbe::lfoSmoother (*model).stateRight, frozenRight);
    }
}

// A model that is not the active one only receives the values; when a type switch brings it
// in, reset and prepare must put it on them at once, sounding like one prepared with them.
TEST (PhaserModels, PrepareLandsOnTheSettingsWithoutAGlide)
{
    ModelSettings moved;
    moved.depth = 1.0f;
    moved.feedback = 0.9f;
    moved.mix = 0.2f;
    for (int m = 0; m < 3; ++m)
    {
        SCOPED_TRACE (modelNames[m]);
        auto incoming = makePreparedModel (m, 48000.0f);
        Noise noise;
        StereoSignal before (3000);
        before.left = before.right = noise.block (before.size(), 0.5f);
        // 3000 samples with default settings give the incoming model filter memories and an LFO
        // position that reset must clear.
        before.process (*incoming, 512);
        incoming->setParameter (modelDepthType, moved.depth);
        incoming->setParameter (modelFeedback, moved.feedback);
        incoming->setParameter (modelMix, moved.mix);
        // Values arrive through setParameter only, followed by reset and prepare, the same order a
        // type switch uses.
        incoming->reset();
        incoming->prepare();

        auto fresh = makePreparedModel (m, 48000.0f, moved);
        StereoSignal a (4096);
        a.left = noise.block (a.size(), 0.5f);
        a.right = noise.block (a.size(), 0.5f);
        StereoSignal b = a;
        a.process (*incoming, 512);
        b.process (*fresh, 512);
        // No glide may be running, and the output must match the freshly prepared model bit for
        // bit.
        EXPECT_FALSE (ModelProbe::isGliding (*incoming));
        EXPECT_EQ (a.left, b.left);
        EXPECT_EQ (a.right, b.right);
    }
}

// A changed depth, feedback or mix reaches the audio over exactly the ramp length from the
// next block on. Feedback and mix need no updateParameter: the model that fades out during a
// type switch is only given the values, and must follow them the same way.
TEST (PhaserModels, AMovedValueGlidesOverTheRampLength)
{
    const struct
    {
        int parameter;
        bool update;
    } moves[] = { { modelDepthType, true },
                  { modelFeedback, true },
                  { modelFeedback, false },
                  { modelMix, true },
                  { modelMix, false } };

    for (int m = 0; m < 3; ++m)
        for (const auto& move : moves)
            for (const float sampleRate : { 32000.0f, 48000.0f, 96000.0f })
            {
                SCOPED_TRACE (std::string (modelNames[m]) + " parameter " + std::to_string (move.parameter)
                              + (move.update ? " updated at " : " set at ") + std::to_string (sampleRate));
                auto model = makePreparedModel (m, sampleRate);
                const int length = ModelProbe::glideLength (*model);
                EXPECT_EQ (length, rampLengthForSampleRate (sampleRate));
                StereoSignal signal (1000);
                // A silent 1000-sample warm-up in blocks of 100 makes sure no glide is running
                // before the move.
                signal.process (*model, 100);
                EXPECT_FALSE (ModelProbe::isGliding (*model));

                model->setParameter (move.parameter, 0.9f);
                if (move.update)
                    model->updateParameter (move.parameter);
                // After length − 1 samples the glide is still running, and one more sample ends
                // it. So the glide spans exactly the ramp length, starting with the next block's
                // first sample.
                StereoSignal glide (length - 1);
                glide.process (*model, 100);
                EXPECT_TRUE (ModelProbe::isGliding (*model));
                StereoSignal last (1);
                last.process (*model, 1);
                EXPECT_FALSE (ModelProbe::isGliding (*model));
            }
}

// Once a glide of depth, feedback or mix is over, the model plays exactly the target values:
// summed steps alone would end within rounding of them (2048 float steps from 0.3 to 0.7 end
// some 2e-5 away). Both models are then reset, which clears every signal memory and the LFO
// but keeps the values they play, so the same input must give the same bits.
TEST (PhaserModels, AFinishedGlideLandsExactlyOnTheTarget)
{
    ModelSettings start, target;
    start.depth = start.feedback = start.mix = 0.3f;
    target.depth = target.feedback = target.mix = 0.7f;
    const int moved[] = { modelDepthType, modelFeedback, modelMix };

    for (int m = 0; m < 3; ++m)
        for (const int parameter : moved)
            for (const float sampleRate : { 32000.0f, 48000.0f, 96000.0f })
            {
                SCOPED_TRACE (std::string (modelNames[m]) + " parameter " + std::to_string (parameter) + " at "
                              + std::to_string (sampleRate));
                // Only the moved parameter takes its target value; the other two stay at the start
                // values.
                ModelSettings reached = start;
                if (parameter == modelDepthType)
                    reached.depth = target.depth;
                else if (parameter == modelFeedback)
                    reached.feedback = target.feedback;
                else
                    reached.mix = target.mix;

                auto glided = makePreparedModel (m, sampleRate, start);
                Noise noise;
                StereoSignal before (1000);
                before.left = noise.block (before.size(), 0.5f);
                before.right = noise.block (before.size(), 0.5f);
                before.process (*glided, 256);

                glided->setParameter (parameter, 0.7f);
                glided->updateParameter (parameter);
                // The extra 300 samples run past the glide's end.
                StereoSignal glide (ModelProbe::glideLength (*glided) + 300);
                glide.left = noise.block (glide.size(), 0.5f);
                glide.right = noise.block (glide.size(), 0.5f);
                glide.process (*glided, 256);
                ASSERT_FALSE (ModelProbe::isGliding (*glided));

                auto steady = makePreparedModel (m, sampleRate, reached);
                // reset clears signal memories and the LFO but keeps the played values, so from
                // here the two models must produce the same bits.
                glided->reset();
                steady->reset();
                StereoSignal a (3000);
                a.left = noise.block (a.size(), 0.5f);
                a.right = noise.block (a.size(), 0.5f);
                StereoSignal b = a;
                a.process (*glided, 256);
                b.process (*steady, 256);
                EXPECT_EQ (a.left, b.left);
                EXPECT_EQ (a.right, b.right);
            }
}

TEST (PhaserModels, SyncedRateFollowsATempoChangeAtTheNextBlock)
{
    ModelSettings settings;
    settings.sync = true;
    // 8/18 selects 2 eighths, which is 2 Hz at 120 BPM, or 2 × 1024 / 44100 ≈ 0.0464 entries per
    // sample.
    settings.rateSync = 8.0f / 18.0f;
    settings.bpm = 120.0f;
    auto model = makePreparedModel (1, 44100.0f, settings);
    const float at120 = 2.0f * 1024.0f / 44100.0f;
    EXPECT_FLOAT_EQ (ModelProbe::targetIncrement (ModelProbe::lfo (*model)), at120);
    EXPECT_FLOAT_EQ (ModelProbe::currentIncrement (ModelProbe::lfo (*model)), at120);

    // setTempo only stores the tempo; the rate is recomputed at the start of the next processing
    // call.
    model->setTempo (60.0f);
    EXPECT_FLOAT_EQ (ModelProbe::targetIncrement (ModelProbe::lfo (*model)), at120)
        << "nothing changes before the next block";

    StereoSignal signal (256);
    signal.process (*model, 256);
    const float at60 = 1.0f * 1024.0f / 44100.0f;
    EXPECT_FLOAT_EQ (ModelProbe::targetIncrement (ModelProbe::lfo (*model)), at60);
    // One 256-sample block into the glide toward 1 Hz, the increment has moved 256/2048 = 1/8 of
    // the way.
    EXPECT_NEAR (ModelProbe::currentIncrement (ModelProbe::lfo (*model)), at120 + (at60 - at120) * 256.0f / 2048.0f,
                 1.0e-6f)
        << "and glides";
}

TEST (PhaserModels, SilenceInGivesExactSilenceOut)
{
    for (int m = 0; m < 3; ++m)
        for (const bool stereo : { true, false })
        {
            auto model = makePreparedModel (m, 44100.0f);
            StereoSignal signal (4096);
            // A freshly constructed signal is silent, and the output must be exact zeros in both
            // channel layouts.
            signal.process (*model, 512, stereo);
            for (int i = 0; i < signal.size(); ++i)
                ASSERT_TRUE (signal.left[(size_t) i] == 0.0f && signal.right[(size_t) i] == 0.0f) << modelNames[m];
        }
}

TEST (PhaserModels, NonFiniteInputPoisonsOnlyTheBlockItArrivesIn)
{
    constexpr int block = 256;
    const float bad[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity() };
    for (int m = 0; m < 3; ++m)
        for (const bool stereo : { true, false })
            for (const float value : bad)
            {
                SCOPED_TRACE (std::string (modelNames[m]) + (stereo ? " stereo " : " mono ") + std::to_string (value));
                auto model = makePreparedModel (m, 44100.0f);
                Noise noise;
                StereoSignal signal (block * 6);
                signal.left = noise.block (signal.size(), 0.5f);
                signal.right = noise.block (signal.size(), 0.5f);
                // The bad samples at 522 and 532 fall in the third block (samples 512–767). Checks
                // start at the fourth block, sample 768.
                signal.left[(size_t) block * 2 + 10] = value;
                signal.right[(size_t) block * 2 + 20] = value;
                signal.process (*model, block, stereo);

                double energy = 0.0;
                for (int i = block * 3; i < signal.size(); ++i)
                {
                    ASSERT_TRUE (std::isfinite (signal.left[(size_t) i])) << "sample " << i;
                    ASSERT_TRUE (std::isfinite (signal.right[(size_t) i])) << "sample " << i;
                    // Summed energy from noise at 0.5 far exceeds 1, so this shows the output was
                    // not simply muted after the bad block.
                    energy += signal.left[(size_t) i] * signal.left[(size_t) i];
                }
                EXPECT_GT (energy, 1.0) << "the model still processes";
            }
}

// A bad value as the last sample of a block leaves the memories infinite or NaN at the block's
// end (mid-block, infinity meets infinity and becomes NaN first): the next block must start
// from repaired memories.
TEST (PhaserModels, NonFiniteLastSampleOfABlockDoesNotReachTheNextBlock)
{
    constexpr int block = 256;
    const float bad[] = { std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN() };
    for (int m = 0; m < 3; ++m)
        for (const bool stereo : { true, false })
            for (const float value : bad)
            {
                SCOPED_TRACE (std::string (modelNames[m]) + (stereo ? " stereo " : " mono ") + std::to_string (value));
                ModelSettings settings;
                // Feedback 1 keeps any bad value circulating as long as possible.
                settings.feedback = 1.0f;
                auto model = makePreparedModel (m, 44100.0f, settings);
                Noise noise;
                StereoSignal signal (block * 4);
                signal.left = noise.block (signal.size(), 0.5f);
                signal.right = noise.block (signal.size(), 0.5f);
                // Index 511 is the last sample of the second 256-sample block, so every sample
                // from 512 on must be finite.
                signal.left[(size_t) block * 2 - 1] = value;
                signal.right[(size_t) block * 2 - 1] = value;
                signal.process (*model, block, stereo);

                for (int i = block * 2; i < signal.size(); ++i)
                {
                    ASSERT_TRUE (std::isfinite (signal.left[(size_t) i])) << "sample " << i;
                    ASSERT_TRUE (std::isfinite (signal.right[(size_t) i])) << "sample " << i;
                }
            }
}

TEST (PhaserModels, HugeFiniteInputNeverBecomesInfinite)
{
    for (int m = 0; m < 3; ++m)
    {
        ModelSettings settings;
        settings.feedback = settings.mix = settings.level = settings.depth = 1.0f;
        auto model = makePreparedModel (m, 44100.0f, settings);
        StereoSignal signal (2048);
        for (int i = 0; i < signal.size(); ++i)
            signal.left[(size_t) i] = signal.right[(size_t) i] = (i / 7) % 2 == 0 ? FLT_MAX : -FLT_MAX;
        signal.process (*model, 512);
        for (int i = 0; i < signal.size(); ++i)
            ASSERT_TRUE (std::isfinite (signal.left[(size_t) i]) && std::isfinite (signal.right[(size_t) i]))
                << modelNames[m];
    }
}

TEST (PhaserModels, AnyParameterValueOrTempoKeepsTheModelSane)
{
    const float values[] = { std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(),
                             -5.0f,
                             7.0f,
                             1.0e30f };
    const float tempos[] = { std::numeric_limits<float>::quiet_NaN(), 0.0f, -120.0f, 1.0e30f,
                             std::numeric_limits<float>::infinity() };

    for (int m = 0; m < 3; ++m)
    {
        auto model = makePreparedModel (m, 8000.0f);
        Noise noise;
        int round = 0;
        for (const float value : values)
        {
            // Every parameter, bypass included, receives the value and is updated.
            for (int index = 0; index < 9; ++index)
            {
                model->setParameter (index, value);
                model->updateParameter (index);
            }
            // Sync alternates between rounds, and the tempo cycles through the five values above.
            model->setParameter (modelSyncOn, round % 2 == 0 ? 1.0f : 0.0f);
            model->updateParameter (modelSyncOn);
            model->setTempo (tempos[round++ % std::size (tempos)]);

            StereoSignal signal (2048);
            signal.left = signal.right = noise.block (2048);
            // round has already been incremented at this point, so mono processing happens in
            // rounds 3 and 6.
            signal.process (*model, 512, round % 3 != 0);
            SCOPED_TRACE (std::string (modelNames[m]) + " value " + std::to_string (value));
            for (int i = 0; i < signal.size(); ++i)
                ASSERT_TRUE (std::isfinite (signal.left[(size_t) i]) && std::abs (signal.left[(size_t) i]) < 16.0f)
                    << i;
            const float phase = ModelProbe::phase (ModelProbe::lfo (*model));
            EXPECT_TRUE (phase >= 0.0f && phase < 1024.0f);
            // The lowest coefficient must stay above −1 even at 8 kHz, where the design can exceed
            // the stable limit.
            EXPECT_GT (ModelProbe::lowestCoefficient (*model), -1.0f);
        }

        // A NaN takes the default.
        model->setParameter (modelDepthType, std::numeric_limits<float>::quiet_NaN());
        model->updateParameter (modelDepthType);
        EXPECT_EQ (ModelProbe::sweepDepth (*model), 0.75f);
    }
}

TEST (PhaserModels, SsePathGivesTheSameBitsAsThePlainPath)
{
    const ModelSettings variants[] = {
        {},
        { 1.0f, 0.5f, 1.0f, 1.0f, 1.0f, 1.0f, true, false, 120.0f },
        { 0.3f, 0.9f, 0.2f, 0.7f, 0.4f, 0.8f, false, true, 97.0f },
    };
    for (int m = 0; m < 3; ++m)
        for (const auto& settings : variants)
            for (const float sampleRate : { 8000.0f, 48000.0f })
            {
                auto vectorised = makePreparedModel (m, sampleRate, settings);
                auto plain = makePreparedModel (m, sampleRate, settings);
                // The second model runs the non-vectorised path, with all else identical.
                plain->setVectorised (false);

                Noise noise;
                StereoSignal a (480 * 16);
                a.left = noise.block (a.size());
                a.right = noise.block (a.size());
                StereoSignal b = a;
                for (int block = 0; block < 16; ++block)
                {
                    // Bypass goes off at block 4 and back on at block 10, so both fades and the
                    // bypassed stretch run through both paths.
                    if (block == 4 || block == 10)
                        for (auto* model : { vectorised.get(), plain.get() })
                        {
                            model->setParameter (modelBypass, block == 4 ? 0.0f : 1.0f);
                            model->updateParameter (modelBypass);
                        }
                    const size_t start = static_cast<size_t> (block) * 480;
                    vectorised->processStereo (a.left.data() + start, a.right.data() + start, 480);
                    plain->processStereo (b.left.data() + start, b.right.data() + start, 480);
                }
                // memcmp compares raw bits, so +0 against −0, or differing NaN bits, fail here
                // where a float equality would pass.
                ASSERT_EQ (0, std::memcmp (a.left.data(), b.left.data(), a.left.size() * sizeof (float)))
                    << modelNames[m];
                ASSERT_EQ (0, std::memcmp (a.right.data(), b.right.data(), a.right.size() * sizeof (float)))
                    << modelNames[m];
            }
}

} // namespace
} // namespace zr4172::test
