// Strovia ZR4172 — fuzz targets for everything that reads saved settings from outside: the
// host's bank chunk, its program chunk, and preset file bytes. After each load a few blocks
// of audio run, so a value that slips through unchecked shows up as a crash, not only a parse.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "processor/StroviaZR4172AudioProcessor.h"

#include <cstddef>
#include <cstdint>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
struct Fixture
{
    Fixture()
    {
        processor.setPlayConfigDetails (2, 2, 44100.0, 64);
        processor.prepareToPlay (44100.0, 64);
        buffer.clear();
    }

    void runAudio()
    {
        for (int block = 0; block < 4; ++block)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 64; ++i)
                    buffer.setSample (ch, i, static_cast<float> ((i * 37 + ch * 11) % 64) / 32.0f - 1.0f);
            processor.processBlock (buffer, midi);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 64; ++i)
                    if (! std::isfinite (buffer.getSample (ch, i)))
                        __builtin_trap();
        }
    }

    StroviaZR4172AudioProcessor processor;
    juce::AudioBuffer<float> buffer { 2, 64 };
    juce::MidiBuffer midi;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static Fixture fixture;
    auto& p = fixture.processor;
    const int length = static_cast<int> (std::min<size_t> (size, 1u << 30));

#if ZR4172_FUZZ_BANK
    p.setStateInformation (data, length);
#elif ZR4172_FUZZ_PROGRAM
    p.setCurrentProgramStateInformation (data, length);
#else
    juce::ignoreUnused (length);
    p.loadPresetData (data, size);
#endif

    for (int i = 0; i < zr4172::numParameters; ++i)
    {
        const float value = p.getParameter (i);
        if (! (value >= 0.0f && value <= 1.0f))
            __builtin_trap();
    }
    fixture.runAudio();
    return 0;
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
