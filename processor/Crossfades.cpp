// Strovia ZR4172 — the processor's two crossfades: the effect switch, and the change of model.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "processor/Crossfades.h"

#include <utility>

namespace zr4172
{

void EffectFade::reset (int fadeLength, bool isOn) noexcept
{
    on = isOn;
    fade.length = fadeLength;
    fade.step = 0.0f;
    position = fadeLength;
    fade.value = target = on ? 1.0f : 0.0f;
}

void EffectFade::follow() noexcept
{
    const float wanted = on ? 1.0f : 0.0f;
    if (wanted == target)
        return;
    target = wanted;
    position = 0;
    fade.startTowards (wanted);
}

void ModelSwitch::reset (double sampleRate, int fadeLength, int model) noexcept
{
    delaySamples = delaySeconds * sampleRate;
    seenRequestCount = requestCount.load (std::memory_order_relaxed);
    pending = false;
    samplesSinceRequest = 0.0;

    fade.length = fadeLength;
    fade.value = 1.0f;
    fade.step = 0.0f;
    active = false;
    runningModel = targetModel = model;
}

bool ModelSwitch::requestIsDue (int numSamples) noexcept
{
    const auto requests = requestCount.load (std::memory_order_relaxed);
    if (requests != seenRequestCount)
    {
        // Every change restarts the delay, so a sweep of the selector switches once, at the end.
        seenRequestCount = requests;
        pending = true;
        samplesSinceRequest = 0.0;
    }

    if (! pending)
        return false;

    if (samplesSinceRequest < delaySamples)
    {
        samplesSinceRequest += numSamples;
        return false;
    }
    return true;
}

bool ModelSwitch::switchAtOnce (int model) noexcept
{
    active = false;
    fade.value = 0.0f;
    const bool another = model != runningModel;
    runningModel = targetModel = model;
    pending = false;
    return another;
}

ModelSwitch::Step ModelSwitch::begin (int model) noexcept
{
    if (! active)
    {
        auto step = Step::none;
        if (model != runningModel)
        {
            fade.value = 1.0f;
            fade.startTowards (0.0f);
            active = true;
            step = Step::startFade;
        }
        targetModel = model;
        pending = false;
        return step;
    }

    if (model == targetModel)
    {
        pending = false;
        return Step::none;
    }

    if (model == runningModel)
    {
        // Back to the model still heard: both keep running and the fade turns around where it
        // is. Resetting the audible model would click.
        std::swap (runningModel, targetModel);
        fade.value = 1.0f - fade.value;
        pending = false;
        return Step::turnAround;
    }

    return Step::wait;
}

} // namespace zr4172
