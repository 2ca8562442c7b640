// Strovia ZR4172 — the effect switch's fade and the change of model, on their own: their curves
// and their timing at the edges of the sample-rate bands.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dsp/ModuleFramework.h"
#include "processor/Crossfades.h"
#include "SampleRateBands.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zr4172;

using zr4172::test::rampLengthsAtBandEdges;

// Each band-edge sample rate must map to its listed ramp length. The fade is then checked at every
// step: it falls by 1/length per nextGain call, reaches exactly 0 on call number length, holds
// there, and after a reversal lands exactly on 1.
TEST (EffectFade, GlidesLinearlyOverOneFadeLengthAndLandsOnItsTarget)
{
    for (const auto& edge : rampLengthsAtBandEdges)
    {
        const int length = rampLengthForSampleRate (edge.sampleRate);
        ASSERT_EQ (length, edge.rampLength) << edge.sampleRate;

        EffectFade fade;
        // Starting with true puts the fade at rest at full gain, so the first gain is exactly 1
        // and no ramp is running.
        fade.reset (length, true);
        EXPECT_EQ (fade.nextGain(), 1.0f) << "at rest";

        fade.setOn (false);
        // Every switch in these tests is setOn followed by follow before gains are read. At length
        // 1024 the k-th call returns 1 - k/1024, so call 256 gives 0.75.
        fade.follow();
        for (int k = 1; k < length; ++k)
            ASSERT_NEAR (fade.nextGain(), 1.0f - static_cast<float> (k) / static_cast<float> (length), 1.0e-4f)
                << edge.sampleRate << " " << k;
        // After length - 1 calls the gain is still 1/length, so the fade must not yet report fully
        // off.
        EXPECT_FALSE (fade.isFullyOff()) << "one sample before the end";
        EXPECT_EQ (fade.nextGain(), 0.0f) << edge.sampleRate << ": lands exactly on silence";
        EXPECT_TRUE (fade.isFullyOff());
        EXPECT_EQ (fade.nextGain(), 0.0f) << "and stays there";

        // Back on three quarters of the way: up again from where it is, exactly 1 after a
        // whole fade length, however the steps summed up.
        fade.setOn (true);
        fade.follow();
        // Rising from 0 for length/4 calls brings the gain to about 0.25. For a length divisible
        // by 4 it is exactly 0.25.
        for (int k = 0; k < length / 4; ++k)
            fade.nextGain();
        fade.setOn (false);
        fade.follow();
        // The reversal continues from the current gain instead of restarting. One step down from
        // 0.25 gives 0.25 - 1/length, for example 0.25 - 1/1024 at length 1024.
        const float turnedAt = fade.nextGain();
        EXPECT_NEAR (turnedAt, 0.25f - 0.25f / static_cast<float> (length), 1.0e-4f);
        fade.setOn (true);
        fade.follow();
        // From 0.25 - 1/length, length further calls at the full step would pass 1. The length-th
        // call must still land exactly on 1, with no overshoot.
        for (int k = 1; k < length; ++k)
            fade.nextGain();
        EXPECT_EQ (fade.nextGain(), 1.0f) << edge.sampleRate;
        EXPECT_FALSE (fade.isFullyOff());
    }
}

// Re-sending the state the fade already has must not start a ramp, so every gain stays exactly 0.
TEST (EffectFade, AnUnchangedSwitchStartsNoFade)
{
    EffectFade fade;
    fade.reset (1024, false);
    EXPECT_TRUE (fade.isFullyOff());
    fade.setOn (false);
    fade.follow();
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ (fade.nextGain(), 0.0f);
}

TEST (ModelSwitch, WaitsOutTheDelayThenFadesOverOneLength)
{
    for (const auto& edge : rampLengthsAtBandEdges)
    {
        const int length = rampLengthForSampleRate (edge.sampleRate);
        // The delay is rounded up to whole samples, so a delay that falls between samples still
        // counts the partial sample.
        const auto delay = static_cast<int> (std::ceil (ModelSwitch::delaySeconds * edge.sampleRate));
        ModelSwitch change;
        change.reset (edge.sampleRate, length, 0);
        EXPECT_FALSE (change.requestIsDue (64)) << "no request yet";

        // The delay counts whole blocks: due with the first block after it has passed.
        change.request();
        int counted = 0;
        // With one-sample blocks, each false return counts one sample of delay. The request falls
        // due on call delay + 1.
        while (! change.requestIsDue (1))
        {
            ++counted;
            // This bound ends the loop with a failure if the request never falls due, instead of
            // spinning.
            ASSERT_LE (counted, delay + 1) << edge.sampleRate;
        }
        EXPECT_EQ (counted, delay) << edge.sampleRate;

        // With model 0 running and no fade under way, begin starts a fade toward model 2 and uses
        // up the pending request.
        ASSERT_EQ (change.begin (2), ModelSwitch::Step::startFade);
        EXPECT_FALSE (change.requestIsDue (64)) << "the request is done";
        EXPECT_TRUE (change.isFading());
        EXPECT_EQ (change.running(), 0);
        EXPECT_EQ (change.target(), 2);
        int samples = 0;
        float previous = 1.0f;
        while (change.isFading())
        {
            const float weight = change.nextFade();
            ++samples;
            // The outgoing weight must drop on every sample and follow 1 - samples/length, held at
            // 0 once it gets there.
            ASSERT_LT (weight, previous) << edge.sampleRate;
            ASSERT_NEAR (weight, std::max (0.0f, 1.0f - static_cast<float> (samples) / static_cast<float> (length)),
                         1.0e-4f);
            previous = weight;
            // This bounds the loop in the same way if the fade never ends.
            ASSERT_LE (samples, length + 1) << edge.sampleRate;
        }
        // One fade length, give or take the sample the summed steps may need to reach silence.
        EXPECT_GE (samples, length - 1) << edge.sampleRate;
        EXPECT_LE (samples, length + 1) << edge.sampleRate;
        // When the fade ends, the target becomes the running model, and the weight stays at 0
        // afterwards.
        EXPECT_EQ (change.running(), 2) << "the incoming model is the running one";
        EXPECT_EQ (change.nextFade(), 0.0f);
    }
}

TEST (ModelSwitch, EveryRequestRestartsTheDelay)
{
    ModelSwitch change;
    change.reset (48000.0, 2048, 0);
    // The delay here is the truncated sample count, and the second request must push the due point
    // a full delay further.
    const int delay = static_cast<int> (ModelSwitch::delaySeconds * 48000.0);
    change.request();
    for (int k = 0; k < delay - 1; ++k)
        ASSERT_FALSE (change.requestIsDue (1));
    change.request(); // a sweep of the selector goes on
    for (int k = 0; k < delay; ++k)
        ASSERT_FALSE (change.requestIsDue (1)) << k;
    EXPECT_TRUE (change.requestIsDue (1));
}

TEST (ModelSwitch, TurnsAroundForTheModelStillHeardAndMakesAThirdOneWait)
{
    ModelSwitch change;
    change.reset (44100.0, 1024, 0);
    ASSERT_EQ (change.begin (1), ModelSwitch::Step::startFade);
    // 256 of 1024 samples puts the outgoing model 0 at weight 0.75.
    for (int k = 0; k < 256; ++k)
        change.nextFade();
    // Asking again for the model already being faded in changes nothing.
    EXPECT_EQ (change.begin (1), ModelSwitch::Step::none) << "already on its way";

    // A third model cannot join a fade in progress, so it must wait and the current fade keeps
    // running.
    EXPECT_EQ (change.begin (2), ModelSwitch::Step::wait) << "a third model waits";
    EXPECT_TRUE (change.isFading());

    // Back to model 0: it is the running one again, heard as much as it was.
    ASSERT_EQ (change.begin (0), ModelSwitch::Step::turnAround);
    EXPECT_EQ (change.running(), 1);
    EXPECT_EQ (change.target(), 0);
    EXPECT_NEAR (change.nextFade(), 0.25f - 1.0f / 1024.0f, 1.0e-4f) << "model 1 was a quarter in";
    while (change.isFading())
        change.nextFade();
    EXPECT_EQ (change.running(), 0);
}

TEST (ModelSwitch, SwitchesAtOnceWhenNothingIsHeard)
{
    ModelSwitch change;
    // This starts with model 1 running, so switching to model 2 is a change that needs no fade.
    change.reset (48000.0, 2048, 1);
    change.request();
    EXPECT_TRUE (change.switchAtOnce (2)) << "another model: the processor prepares it";
    EXPECT_FALSE (change.isFading());
    EXPECT_EQ (change.running(), 2);
    EXPECT_EQ (change.target(), 2);
    EXPECT_FALSE (change.switchAtOnce (2)) << "the same model needs nothing";
}
