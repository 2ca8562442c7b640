// Strovia ZR4172 — DSP module framework.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dsp/ModuleFramework.h"

#include <cstring>

namespace zr4172
{

void OscBaseClass::setSampleRate (float newSampleRate)
{
    DspBase::setSampleRate (newSampleRate);
    // The ramp length is at least 1024 samples, so the reciprocal is finite; at 48000 Hz it is
    // 2048, giving 1/2048.
    glideLength = rampLengthForSampleRate (newSampleRate);
    inverseGlideLength = 1.0f / static_cast<float> (glideLength);
}

void OscBaseClass::clearState()
{
    offset = 0.0f;
    targetIncrement = 0.0f;
    incrementStep = 0.0f;
    currentIncrement = 0.0f;
    lastTargetIncrement = 0.0f;
}

void OscBaseClass::initialise()
{
    amplitude = 1.0f;
    frequency = 0.0f;
    glideCounter = 0;
}

void OscBaseClass::update()
{
    // The target increment is the fraction of a cycle per sample; for example, 2 Hz at 48000 Hz
    // gives 1/24000.
    targetIncrement = frequency / sampleRate;
}

void OscBaseClass::jumpToTargetRate()
{
    // With the counter at its end and a zero step, the current increment is the target at once.
    glideCounter = glideLength;
    incrementStep = 0.0f;
    currentIncrement = targetIncrement;
    lastTargetIncrement = targetIncrement;
}

void ModuleModel::processRouted (float* left, float* right, int numSamples)
{
    // Any input count other than 1 or 2 leaves both buffers untouched.
    if (numInputs == 1)
    {
        processMono (left, numSamples);
        if (numSamples > 0)
            std::memcpy (right, left, sizeof (float) * static_cast<size_t> (numSamples));
    }
    else if (numInputs == 2)
    {
        processStereo (left, right, numSamples);
    }
}

} // namespace zr4172
