// Strovia ZR4172 — every model through the extremes of every setting and sample-rate band:
// finite, bounded, no subnormals.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DspTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace zr4172::test
{
namespace
{
/** Every model, both channel layouts and every band edge of the supported sample rates, with
    each of depth, feedback, mix and level at 0 and 1 and the LFO at both ends of its free and
    synced ranges: a full-scale noise burst and the silence after it stay finite, bounded and
    free of subnormals. */
class ModelSweepTest : public ::testing::TestWithParam<std::tuple<int, bool, float>>
{
};

struct RateMode
{
    const char* name;
    float rate, rateSync;
    bool sync;
    float bpm;
};

constexpr RateMode rateModes[] = {
    { "free slowest", 0.0f, 0.5f, false, 120.0f },
    { "free fastest", 1.0f, 0.5f, false, 120.0f },
    { "8/1 at 30 BPM", 0.5f, 0.0f, true, 30.0f },
    { "1/32T at 300 BPM", 0.5f, 1.0f, true, 300.0f },
};

TEST_P (ModelSweepTest, FiniteBoundedAndNoSubnormals)
{
    const auto [modelIndex, stereo, sampleRate] = GetParam();
    constexpr int burst = 4096, tail = 4096, block = 512;
    // Relative to the level gain (2 × "Level"): full feedback alone makes resonant peaks of up
    // to ×5 (+14 dB), and white noise with mix 1 peaks near 4.2 at unity level; an unstable
    // chain overshoots this by orders of magnitude within a few thousand samples.
    constexpr float boundAtUnityLevel = 6.0f;

    for (const auto& mode : rateModes)
    {
        for (int corner = 0; corner < 16; ++corner)
        {
            ModelSettings settings;
            settings.depth = (corner & 1) ? 1.0f : 0.0f;
            settings.feedback = (corner & 2) ? 1.0f : 0.0f;
            settings.mix = (corner & 4) ? 1.0f : 0.0f;
            settings.level = (corner & 8) ? 1.0f : 0.0f;
            settings.rate = mode.rate;
            settings.rateSync = mode.rateSync;
            settings.sync = mode.sync;
            settings.bpm = mode.bpm;
            settings.stereo = stereo;

            const float bound = boundAtUnityLevel * std::max (2.0f * settings.level, 1.0f);
            auto model = makePreparedModel (modelIndex, sampleRate, settings);
            Noise noise (static_cast<std::uint32_t> (corner + 1));
            StereoSignal signal (burst + tail);
            for (int i = 0; i < burst; ++i)
            {
                signal.left[(size_t) i] = noise.next();
                signal.right[(size_t) i] = noise.next();
            }
            signal.process (*model, block, stereo);

            SCOPED_TRACE (std::string (mode.name) + ", depth " + std::to_string (settings.depth) + ", feedback "
                          + std::to_string (settings.feedback) + ", mix " + std::to_string (settings.mix) + ", level "
                          + std::to_string (settings.level));
            for (int i = 0; i < signal.size(); ++i)
            {
                for (const float x : { signal.left[(size_t) i], signal.right[(size_t) i] })
                {
                    ASSERT_TRUE (std::isfinite (x)) << "sample " << i;
                    ASSERT_LE (std::abs (x), bound) << "sample " << i;
                    ASSERT_FALSE (isSubnormal (x)) << "sample " << i;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P (AllModels, ModelSweepTest,
                          ::testing::Combine (::testing::Values (0, 1, 2), ::testing::Bool(),
                                              ::testing::Values (8000.0f, 22050.0f, 44100.0f, 48000.0f, 96000.0f,
                                                                 192000.0f, 384000.0f)),
                          [] (const auto& testInfo)
                          {
                              return std::string (modelNames[std::get<0> (testInfo.param)])
                                  + (std::get<1> (testInfo.param) ? "_stereo_" : "_mono_")
                                  + std::to_string (static_cast<int> (std::get<2> (testInfo.param)));
                          });

} // namespace
} // namespace zr4172::test
