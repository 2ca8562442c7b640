// Strovia ZR4172 — the one-pole filters, the all-pass stage and the output gain ramp, against
// closed-form references.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ModelProbe.h"
#include "dsp/AllpassChain.h"
#include "dsp/OnePoleFilters.h"
#include "dsp/SmoothVolume.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>

namespace zr4172
{
namespace
{
using Complex = std::complex<double>;
constexpr double pi = 3.141592653589793;

/** Frequency response at w rad/sample, fitted by least squares to the settled output of a sine:
    for input sin(w n) the output is Re H sin(w n) + Im H cos(w n). */
Complex measureResponse (const std::function<double (double)>& process, double w, int settle, int measure)
{
    // The settling samples are thrown away, so only the steady-state response enters the fit.
    for (int n = 0; n < settle; ++n)
        process (std::sin (w * n));

    // These sums form the 2 × 2 normal equations for fitting y ≈ a·sin(wn) + b·cos(wn).
    double ss = 0, cc = 0, sc = 0, ys = 0, yc = 0;
    for (int n = settle; n < settle + measure; ++n)
    {
        const double s = std::sin (w * n), c = std::cos (w * n);
        const double y = process (s);
        ss += s * s;
        cc += c * c;
        sc += s * c;
        ys += y * s;
        yc += y * c;
    }
    // Cramer's rule on [[ss, sc], [sc, cc]]·[a, b] = [ys, yc]. Coefficient a is the real part and
    // b the imaginary part of the response.
    const double det = ss * cc - sc * sc;
    return { (ys * cc - yc * sc) / det, (yc * ss - ys * sc) / det };
}

// One response check: which filter, its cutoff and sample rate in Hz, and the test frequency in
// Hz.
struct ResponseCase
{
    const char* filter;
    float cutoff;
    float sampleRate;
    double frequency;
};

class FilterResponseTest : public ::testing::TestWithParam<ResponseCase>
{
};

TEST_P (FilterResponseTest, SettledResponseMatchesClosedForm)
{
    const auto& c = GetParam();
    const double w = 2.0 * pi * c.frequency / c.sampleRate;
    // e is z⁻¹ on the unit circle at w rad/sample, the variable both closed forms below are
    // written in.
    const Complex e = std::exp (Complex (0.0, -w));

    Complex expected;
    Complex measured;
    if (std::string (c.filter) == "OnePole")
    {
        OnePole lowpass;
        lowpass.setSampleRate (c.sampleRate);
        lowpass.setCutoff (c.cutoff);
        // The reference is a single pole at p = exp(−2π fc/fs) with unit DC gain: at w = 0, e = 1
        // and (1 − p)/(1 − p) = 1.
        const double p = std::exp (-2.0 * pi * c.cutoff / c.sampleRate);
        expected = (1.0 - p) / (1.0 - p * e);
        measured = measureResponse (
            [&] (double x)
            {
                // processSample filters x in place, so returning x returns the filtered sample.
                lowpass.processSample (x);
                return x;
            },
            w, 20000, 40000);
    }
    else
    {
        OnePoleHighpass highpass;
        highpass.setSampleRate (c.sampleRate);
        highpass.setCutoff (c.cutoff);
        // The reference uses a prewarped coefficient g = tan(π fc/fs). At DC (e = 1) the numerator
        // is zero, and at Nyquist (e = −1) the gain is 2 / 2 = 1.
        const double g = std::tan (pi * c.cutoff / c.sampleRate);
        expected = (1.0 - e) / ((1.0 + g) - (1.0 - g) * e);
        // Settling lasts 40 periods of the cutoff, which scales with how slowly a low cutoff
        // settles. For 33 Hz at 44.1 kHz that is 40 × 44100 / 33 ≈ 53454 samples.
        const int settle = static_cast<int> (40.0 * c.sampleRate / c.cutoff);
        measured = measureResponse (
            [&] (double x)
            {
                highpass.processSample (x);
                return x;
            },
            w, settle, 40000);
    }

    EXPECT_NEAR (measured.real(), expected.real(), 1.0e-6);
    EXPECT_NEAR (measured.imag(), expected.imag(), 1.0e-6);
}

// Each filter is tested below, at and above its cutoff, and at an 8 kHz and a 384 kHz sample rate
// as well as 44.1 kHz.
INSTANTIATE_TEST_SUITE_P (Cutoffs, FilterResponseTest,
                          ::testing::Values (ResponseCase { "OnePole", 200.0f, 44100.0f, 50.0 },
                                             ResponseCase { "OnePole", 200.0f, 44100.0f, 200.0 },
                                             ResponseCase { "OnePole", 200.0f, 44100.0f, 5000.0 },
                                             ResponseCase { "OnePole", 200.0f, 8000.0f, 1000.0 },
                                             ResponseCase { "OnePole", 200.0f, 384000.0f, 200.0 },
                                             ResponseCase { "OnePoleHighpass", 33.0f, 44100.0f, 10.0 },
                                             ResponseCase { "OnePoleHighpass", 33.0f, 44100.0f, 33.0 },
                                             ResponseCase { "OnePoleHighpass", 33.0f, 44100.0f, 1000.0 },
                                             ResponseCase { "OnePoleHighpass", 22.575f, 8000.0f, 22.575 },
                                             ResponseCase { "OnePoleHighpass", 22.575f, 384000.0f, 100.0 }));

TEST (OnePoleFilters, PassThroughAfterInitialiseAndSmootherPole)
{
    OnePole lowpass;
    OnePoleHighpass highpass;
    lowpass.setSampleRate (44100.0f);
    highpass.setSampleRate (44100.0f);
    lowpass.setCutoff (200.0f);
    highpass.setCutoff (33.0f);
    // At 200 Hz and 44.1 kHz the pole is exp(−2π·200/44100) ≈ 0.972, stored negated as a1. b0 = 1
    // + a1 = 1 − p gives unit DC gain.
    EXPECT_NEAR (-ModelProbe::a1 (lowpass), 0.972, 5.0e-4);
    EXPECT_DOUBLE_EQ (ModelProbe::b0 (lowpass), 1.0 + ModelProbe::a1 (lowpass));

    // Right after reset, both filters pass the next samples through unchanged, both stereo
    // channels included.
    lowpass.reset();
    highpass.reset();
    for (const double x : { 0.25, -1.0, 3.5, 1.0e-3 })
    {
        double l = x, r = -x, h = x;
        lowpass.processStereoSample (l, r);
        highpass.processSample (h);
        EXPECT_EQ (l, x);
        EXPECT_EQ (r, -x);
        EXPECT_EQ (h, x);
    }
    // Both filters report the base-class name.
    EXPECT_EQ (lowpass.getName(), std::string ("ModuleBase"));
    EXPECT_EQ (highpass.getName(), std::string ("ModuleBase"));
}

TEST (OnePoleFilters, HighpassTurnsConstantIntoDecayToZero)
{
    OnePoleHighpass highpass;
    highpass.setSampleRate (44100.0f);
    highpass.setCutoff (33.0f);
    // A constant 1 into the highpass must fall monotonically, never undershoot zero, and be below
    // 1e-9 after one second.
    double previous = 1.0;
    for (int n = 0; n < 44100; ++n)
    {
        double y = 1.0;
        highpass.processSample (y);
        ASSERT_GE (y, 0.0);
        ASSERT_LE (y, previous);
        previous = y;
    }
    EXPECT_LT (previous, 1.0e-9);
}

TEST (AllpassStage, UnitMagnitudeAndClosedFormPhaseForEveryCoefficient)
{
    for (const double a : { -0.99, -0.9, -0.5, 0.0, 0.3, 0.9, 0.99 })
    {
        for (const double w : { 0.01, 0.3, 1.5, 3.0 })
        {
            // Two lanes of zero state. Coefficient a gives the first-order all-pass (a − z⁻¹)/(1 −
            // a z⁻¹), whose magnitude is 1 at every w. This is checked to 1e-9 for a from −0.99 to
            // 0.99.
            AllpassLanes<MonoLane> stage { { 0.0 }, { 0.0 } };
            const MonoLane coefficient { a };
            const Complex e = std::exp (Complex (0.0, -w));
            const Complex expected = (a - e) / (1.0 - a * e);
            const Complex measured =
                measureResponse ([&] (double x) { return stage.process (coefficient, { x }).v; }, w, 5000, 20000);
            EXPECT_NEAR (std::abs (measured), 1.0, 1.0e-9) << "a " << a << " w " << w;
            EXPECT_NEAR (measured.real(), expected.real(), 1.0e-9) << "a " << a << " w " << w;
            EXPECT_NEAR (measured.imag(), expected.imag(), 1.0e-9) << "a " << a << " w " << w;
        }
    }
}

TEST (SmoothVolume, FirstRampJumpsThenLaterRampsAreLinearAndLandExactly)
{
    // The first ramp after initialise jumps straight to its target, so the first sample at target
    // 1 comes out unchanged.
    SmoothVolume gain;
    gain.setSampleRate (44100.0f);
    gain.initialise();
    gain.setTargetGain (1.0f);
    gain.startRamp();

    double left = 1.0, right = -1.0;
    gain.processStereoSample (left, right);
    EXPECT_EQ (left, 1.0);
    EXPECT_EQ (right, -1.0);

    // Advances the rest of a 2048-sample ramp before the next target is set.
    for (int n = 1; n < 2048; ++n)
        gain.nextGain();

    gain.setTargetGain (2.0f);
    gain.startRamp();
    // A ramp from 1 to 2 adds 1/2048 per sample, so sample 1024 has gain 1.5. The 2048th sample
    // lands exactly on 2, not on an accumulated sum of steps.
    for (int n = 1; n <= 2048; ++n)
    {
        double sample = 1.0;
        gain.processSample (sample);
        if (n < 2048)
            ASSERT_NEAR (sample, 1.0 + n / 2048.0, 1.0e-12) << "ramp sample " << n;
        else
            ASSERT_EQ (sample, 2.0) << "the ramp lands exactly on its target";
    }
    for (int n = 0; n < 100; ++n)
        ASSERT_EQ (gain.nextGain(), 2.0);

    gain.setTargetGain (0.5f);
    EXPECT_EQ (gain.nextGain(), 2.0) << "a new target without startRamp changes nothing";

    gain.startRamp();
    for (int n = 0; n < 1000; ++n)
        gain.nextGain();
    // Partway through the ramp to 0.5, the gain reached is read. A new ramp to 1 must start from
    // that gain, taking 1/2048 of the remaining distance as its first step.
    const double reached = ModelProbe::currentGain (gain);
    gain.setTargetGain (1.0f);
    gain.startRamp();
    EXPECT_NEAR (gain.nextGain(), reached + (1.0 - reached) / 2048.0, 1.0e-12)
        << "a restart starts from the gain reached";
}

} // namespace
} // namespace zr4172
