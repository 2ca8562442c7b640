// Strovia ZR4172 — each model's output against its stored golden windows.
// SPDX-License-Identifier: GPL-3.0-or-later

// Golden windows: a short stretch of each model's output for a fixed input and fixed settings,
// kept in tests/dsp/golden/. After an intended change of the sound, regenerate them with
//   ZR4172_REGENERATE_GOLDEN=1 <build>/tests/dsp/dsp_tests --gtest_filter='Golden*'
// and review the difference before committing it.

#include "DspTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>

namespace zr4172::test
{
namespace
{
// One golden file: a model index into modelNames, the sample rate, stereo or mono processing, the
// settings for makePreparedModel, and the label used in the file name.
struct GoldenCase
{
    int model;
    float sampleRate;
    bool stereo;
    ModelSettings settings;
    const char* label;
};

// Each label runs models 0, 1 and 2 with identical rate and settings, so the three models' files
// can be compared like for like.
const GoldenCase goldenCases[] = {
    { 0, 48000.0f, true, { 0.6f, 0.5f, 0.8f, 0.7f, 0.6f, 0.55f, true, false, 120.0f }, "48000-stereo" },
    { 1, 48000.0f, true, { 0.6f, 0.5f, 0.8f, 0.7f, 0.6f, 0.55f, true, false, 120.0f }, "48000-stereo" },
    { 2, 48000.0f, true, { 0.6f, 0.5f, 0.8f, 0.7f, 0.6f, 0.55f, true, false, 120.0f }, "48000-stereo" },
    { 0, 44100.0f, false, { 0.4f, 0.5f, 0.3f, 0.9f, 1.0f, 0.5f, true, false, 120.0f }, "44100-mono" },
    { 1, 44100.0f, false, { 0.4f, 0.5f, 0.3f, 0.9f, 1.0f, 0.5f, true, false, 120.0f }, "44100-mono" },
    { 2, 44100.0f, false, { 0.4f, 0.5f, 0.3f, 0.9f, 1.0f, 0.5f, true, false, 120.0f }, "44100-mono" },
    { 0, 8000.0f, true, { 1.0f, 0.5f, 1.0f, 1.0f, 0.5f, 0.5f, true, false, 120.0f }, "8000-deep" },
    { 1, 8000.0f, true, { 1.0f, 0.5f, 1.0f, 1.0f, 0.5f, 0.5f, true, false, 120.0f }, "8000-deep" },
    { 2, 8000.0f, true, { 1.0f, 0.5f, 1.0f, 1.0f, 0.5f, 0.5f, true, false, 120.0f }, "8000-deep" },
    { 0, 192000.0f, true, { 0.5f, 12.0f / 18.0f, 0.5f, 0.5f, 0.5f, 0.5f, false, true, 140.0f }, "192000-synced" },
    { 1, 192000.0f, true, { 0.5f, 12.0f / 18.0f, 0.5f, 0.5f, 0.5f, 0.5f, false, true, 140.0f }, "192000-synced" },
    { 2, 192000.0f, true, { 0.5f, 12.0f / 18.0f, 0.5f, 0.5f, 0.5f, 0.5f, false, true, 140.0f }, "192000-synced" },
};

// 8192 samples are rendered but only the 256 from sample 6144 onward are stored and compared.
constexpr int renderLength = 8192;
constexpr int windowStart = 6144;
constexpr int windowLength = 256;

class GoldenTest : public ::testing::TestWithParam<GoldenCase>
{
};

TEST_P (GoldenTest, OutputWindowMatchesTheStoredOne)
{
    const auto& c = GetParam();
    auto model = makePreparedModel (c.model, c.sampleRate, c.settings);

    // The fixed seed makes the noise, and so the output, repeat exactly across runs. Left and
    // right draw alternately from one generator, so the call order is part of the input.
    Noise noise (777u);
    StereoSignal signal (renderLength);
    for (int i = 0; i < renderLength; ++i)
    {
        const double t = i / static_cast<double> (c.sampleRate);
        signal.left[(size_t) i] =
            static_cast<float> (0.5 * std::sin (2.0 * 3.141592653589793 * 220.0 * t)) + noise.next (0.25f);
        signal.right[(size_t) i] =
            static_cast<float> (0.5 * std::sin (2.0 * 3.141592653589793 * 330.0 * t)) + noise.next (0.25f);
    }
    // Processing runs in 512-sample blocks. Mono cases process only the left buffer, so the stored
    // right column stays the unprocessed input.
    signal.process (*model, 512, c.stereo);

    // The file name is the model name, a dash and the label, placed in the directory given by
    // ZR4172_GOLDEN_DIR.
    const std::string path = std::string (ZR4172_GOLDEN_DIR) + "/" + modelNames[c.model] + "-" + c.label + ".txt";

    // Only the exact value "1" switches to writing the window instead of comparing it. The test
    // then reports itself as skipped, so a regeneration run is never counted as a pass.
    if (const char* regenerate = std::getenv ("ZR4172_REGENERATE_GOLDEN");
        regenerate != nullptr && std::string (regenerate) == "1")
    {
        std::ofstream out (path);
        // Nine significant digits read back to the same float.
        out << std::setprecision (9);
        for (int i = windowStart; i < windowStart + windowLength; ++i)
            out << signal.left[(size_t) i] << ' ' << signal.right[(size_t) i] << '\n';
        ASSERT_TRUE (out.good()) << path;
        GTEST_SKIP() << "regenerated " << path;
    }

    std::ifstream in (path);
    ASSERT_TRUE (in.good()) << "missing " << path << " (see the regeneration command at the top of this file)";
    for (int i = windowStart; i < windowStart + windowLength; ++i)
    {
        float left = 0.0f, right = 0.0f;
        // A file shorter than the window fails instead of comparing against zeros.
        ASSERT_TRUE (in >> left >> right) << path << " is shorter than the window";
        // A few units in the last place of a sample near full scale.
        ASSERT_NEAR (signal.left[(size_t) i], left, 2.0e-6f) << "sample " << i;
        ASSERT_NEAR (signal.right[(size_t) i], right, 2.0e-6f) << "sample " << i;
    }
}

INSTANTIATE_TEST_SUITE_P (EachModel, GoldenTest, ::testing::ValuesIn (goldenCases),
                          [] (const auto& testInfo)
                          {
                              // Each instance is named model_label with dashes replaced by
                              // underscores, because test parameter names may hold only letters,
                              // digits and underscores.
                              std::string label =
                                  std::string (modelNames[testInfo.param.model]) + "_" + testInfo.param.label;
                              for (auto& ch : label)
                                  if (ch == '-')
                                      ch = '_';
                              return label;
                          });

} // namespace
} // namespace zr4172::test
