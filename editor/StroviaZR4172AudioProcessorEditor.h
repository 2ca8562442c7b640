// Strovia ZR4172 — the plug-in window.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class StroviaZR4172AudioProcessor;

/** The plug-in window: a fixed 325 x 454 panel. Message thread only. */
class StroviaZR4172AudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit StroviaZR4172AudioProcessorEditor (StroviaZR4172AudioProcessor&);

    void paint (juce::Graphics&) override;

    static constexpr int windowWidth = 325;
    static constexpr int windowHeight = 454;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StroviaZR4172AudioProcessorEditor)
};
