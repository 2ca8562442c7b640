// Strovia ZR4172 — the one-pole filters: the low-pass that smooths the LFO and the high-pass at
// a model's input and output.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dsp/ModuleFramework.h"

namespace zr4172
{

/** The part both one-pole filters share: a state per channel, cleared together, and the
    per-sample calls, which run the derived filter's step() on the left or right state. */
template <class Filter>
class OnePoleChannels : public ModuleBase
{
public:
    void clearState() override { stateLeft = stateRight = 0.0; }

    void processStereoSample (double& left, double& right) override
    {
        const auto& filter = static_cast<const Filter&> (*this);
        left = filter.step (left, stateLeft);
        right = filter.step (right, stateRight);
    }
    void processSample (double& sample) override
    {
        sample = static_cast<const Filter&> (*this).step (sample, stateLeft);
    }

    double stateLeft = 0.0;
    double stateRight = 0.0;
};

/** One-pole low-pass (y = b0 × x − a1 × s), used to smooth the LFO before it steers the
    all-pass coefficients. Cutoff in Hz; doubles inside, a state per channel. Its model calls
    it from the audio thread; setCutoff evaluates exp() and belongs in preparation only. */
class OnePole : public OnePoleChannels<OnePole>
{
public:
    OnePole() noexcept
    {
        OnePole::clearState();
        OnePole::initialise();
    }

    void initialise() override
    {
        b0 = 1.0;
        a1 = 0.0;
        cutoff = 0.0f;
    }

    void setCutoff (float hz);

    /** One sample through the filter with the given state; V is double or a lane type. */
    template <class V>
    V step (V x, V& state) const noexcept
    {
        const V y = x * b0 - state * a1;
        state = y;
        return y;
    }

    float getCutoff() const noexcept { return cutoff; }

private:
    /** The tests check the coefficients through this. */
    friend struct ModelProbe;

    double getB0() const noexcept { return b0; }
    double getA1() const noexcept { return a1; }

    float cutoff = 0.0f;
    double b0 = 1.0;
    double a1 = 0.0;
};

/** One-pole high-pass in zero-delay-feedback form (output = input − low-pass), taking sub-audio
    content out at a model's input and output. Cutoff in Hz; doubles inside, a state per
    channel. Audio thread, from its model; setCutoff evaluates tan() and belongs in preparation. */
class OnePoleHighpass : public OnePoleChannels<OnePoleHighpass>
{
public:
    OnePoleHighpass() noexcept
    {
        OnePoleHighpass::clearState();
        OnePoleHighpass::initialise();
    }

    void initialise() override
    {
        cutoff = 0.0f;
        g = 0.0;
        G = 0.0;
    }

    void setCutoff (float hz);

    template <class V>
    V step (V x, V& state) const noexcept
    {
        const V lowpass = (x * g + state) * G;
        state = (x - lowpass) * g + lowpass;
        return x - lowpass;
    }

    float getCutoff() const noexcept { return cutoff; }

private:
    float cutoff = 0.0f;
    double g = 0.0;
    double G = 0.0;
};

} // namespace zr4172
