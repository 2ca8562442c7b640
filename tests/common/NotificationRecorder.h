// Strovia ZR4172 — what a host hears of the processor, for the tests.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <utility>
#include <vector>

namespace zr4172::test
{

/** Records every parameter change the host is told of, in order, and the change gestures
    around them ("begin 3", "set 3", "end 3"). */
struct NotificationRecorder : juce::AudioProcessorListener
{
    std::vector<std::pair<int, float>> changes;
    juce::StringArray events;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        changes.emplace_back (index, value);
        events.add ("set " + juce::String (index));
    }
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        events.add ("begin " + juce::String (index));
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        events.add ("end " + juce::String (index));
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
};

} // namespace zr4172::test
