// Strovia ZR4172 — the processor's two crossfades: the effect switch, and the change of model.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <atomic>

namespace zr4172
{

/** A weight that moves by one step a sample for the length of a fade: what both crossfades
    hold. Audio thread. */
struct LinearFade
{
    /** Below this a weight counts as silent, and a fade towards silence has ended. */
    static constexpr float silence = 1.0e-15f;

    /** Samples a whole fade lasts at the prepared sample rate (rampLengthForSampleRate). */
    int length = 2048;
    float value = 1.0f;
    float step = 0.0f;

    /** Heads for target from where the weight is, in one fade length. */
    void startTowards (float target) noexcept { step = (target - value) * (1.0f / static_cast<float> (length)); }
};

/** The effect footswitch's crossfade between the dry and the processed signal: the weight of
    the processed signal glides to 1 or 0 over one fade length whenever the switch changes,
    turning around where it is when the switch changes again midway, and lands exactly on its
    target. Audio thread. */
class EffectFade
{
public:
    /** Starts at rest, fully on or fully off. */
    void reset (int fadeLength, bool isOn) noexcept;

    /** The switch as the host last set it. */
    void setOn (bool isOn) noexcept { on = isOn; }
    bool isOn() const noexcept { return on; }

    /** Off, and faded out far enough that nothing of the processed signal is heard. */
    bool isFullyOff() const noexcept { return ! on && fade.value < LinearFade::silence; }

    /** Starts a fade when the switch has changed since the last call. Once a chunk. */
    void follow() noexcept;

    /** The weight of the processed signal for the next sample. */
    float nextGain() noexcept;

private:
    LinearFade fade;
    bool on = true;
    float target = 1.0f;
    int position = 2048;
};

/** The change of model. A request (a "phaserType" change, from any thread) is latched by the
    audio thread; every further request restarts the delay, and once it has passed without one
    the incoming model fades in over one fade length while the running one fades out. A request
    for the model still heard turns the fade around; a third model waits until the running fade
    has ended. Audio thread, but for request(). */
class ModelSwitch
{
public:
    /** What begin() asks of the processor. */
    enum class Step
    {
        none,       // the model asked for is the one running, or already fading in
        startFade,  // target() must be reset and prepared, then it fades in
        turnAround, // target() is fading back in and needs the updates it missed
        wait        // a third model: ask again once the running fade has ended
    };

    /** Any thread. */
    void request() noexcept { requestCount.fetch_add (1, std::memory_order_relaxed); }

    /** Starts at rest with one model running; requests made so far are taken as seen. */
    void reset (double sampleRate, int fadeLength, int model) noexcept;

    /** Latches new requests and counts this block's samples towards the delay; true when a
        request is waiting and its delay has passed. */
    bool requestIsDue (int numSamples) noexcept;

    /** Nothing is heard: the model takes over without a fade. True when it is another model
        than the running one (the processor resets and prepares it first). */
    bool switchAtOnce (int model) noexcept;

    /** Starts or turns a fade towards the model; the request is done unless the answer is wait. */
    Step begin (int model) noexcept;

    bool isFading() const noexcept { return active; }
    int running() const noexcept { return runningModel; }
    int target() const noexcept { return targetModel; }

    /** The weight of the running model for the next sample; when it reaches silence the fade
        has ended and the incoming model is the running one. */
    float nextFade() noexcept;

    /** Delay between the last request and the start of the fade. */
    static constexpr double delaySeconds = 0.05;

private:
    std::atomic<unsigned> requestCount { 0 };
    unsigned seenRequestCount = 0;
    bool pending = false;
    double samplesSinceRequest = 0.0;
    double delaySamples = delaySeconds * 44100.0;

    LinearFade fade;
    bool active = false;
    int runningModel = 0;
    int targetModel = 0;
};

// Both run once a sample inside the processor's mixing loops; defined here so that they are
// inlined there instead of called.

inline float EffectFade::nextGain() noexcept
{
    if (position < fade.length)
    {
        ++position;
        fade.value += fade.step;
        if (fade.value > 1.0f)
            fade.value = 1.0f;
        else if (fade.value < LinearFade::silence)
            fade.value = 0.0f;

        // A fade that turned around midway accumulates rounding; it lands exactly on its
        // target, so that "fully off" is reached and the models stop.
        if (position == fade.length)
            fade.value = target;
    }
    return fade.value;
}

inline float ModelSwitch::nextFade() noexcept
{
    if (fade.value > LinearFade::silence)
        fade.value += fade.step;

    if (fade.value <= LinearFade::silence)
    {
        fade.value = 0.0f;
        active = false;
        runningModel = targetModel;
    }
    return fade.value;
}

} // namespace zr4172
