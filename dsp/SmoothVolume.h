// Strovia ZR4172 — a model's output gain, moved in a straight line to each new target.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dsp/ModuleFramework.h"

#include <cstdint>

namespace zr4172
{

/** A model's output gain (linear factor), moved in a straight line to each new target over a
    sample-rate dependent number of samples; the first ramp after initialise jumps. Called by
    its model on the audio thread. */
class SmoothVolume : public CommonBase
{
public:
    void setSampleRate (float newSampleRate) override;
    void initialise() override;

    void processStereoSample (double& left, double& right) override
    {
        const double factor = nextGain();
        left *= factor;
        right *= factor;
    }
    void processSample (double& sample) override { sample *= nextGain(); }

    void setTargetGain (float gain) noexcept { targetGain = gain; }
    void startRamp() noexcept;

    /** Advances the ramp by one sample and returns the gain for that sample. */
    double nextGain() noexcept
    {
        if (gainRampCounter < gainRampLength)
        {
            ++gainRampCounter;
            currentGain += gainStep;
            if (gainRampCounter == gainRampLength)
                currentGain = targetGain;
        }
        return currentGain;
    }

    double getTargetGain() const noexcept { return targetGain; }

private:
    /** The tests look at the ramp through this. */
    friend struct ModelProbe;

    double getCurrentGain() const noexcept { return currentGain; }
    int getRampLength() const noexcept { return gainRampLength; }

    double currentGain = 0.0;
    double targetGain = 0.0;
    double gainStep = 0.0;
    std::int16_t gainRampCounter = 0;
    bool firstRamp = true;
    int gainRampLength = 2048;
    double gainRampLengthSamples = 2048.0;
};

} // namespace zr4172
