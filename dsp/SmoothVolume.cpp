// Strovia ZR4172 — a model's output gain, moved in a straight line to each new target.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dsp/SmoothVolume.h"

namespace zr4172
{

void SmoothVolume::setSampleRate (float newSampleRate)
{
    CommonBase::setSampleRate (newSampleRate);
    gainRampLength = rampLengthForSampleRate (newSampleRate);
    gainRampLengthSamples = static_cast<double> (gainRampLength);
}

void SmoothVolume::initialise()
{
    firstRamp = true;
    gainRampCounter = 0;
    currentGain = 0.0;
    gainStep = 0.0;
}

void SmoothVolume::startRamp() noexcept
{
    if (firstRamp)
    {
        currentGain = targetGain;
        firstRamp = false;
    }
    gainRampCounter = 0;
    gainStep = (targetGain - currentGain) * (1.0 / gainRampLengthSamples);
}

} // namespace zr4172
