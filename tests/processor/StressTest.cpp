// Strovia ZR4172 — a host's threads calling in at once: audio on one, the host and the editor
// on another. Under ThreadSanitizer any unsynchronised access between them is reported.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProcessorHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

using namespace zr4172;

TEST (Stress, AudioAndMessageThreadsCallConcurrently)
{
    zr4172::test::Harness h (44100.0, 128);
    auto& processor = *h.processor;
    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };
    std::atomic<bool> allFinite { true };

    // The audio thread also takes automation between its blocks, as VST3 hosts deliver it.
    std::thread audio ([&]
    {
        juce::Random random (1);
        juce::AudioBuffer<float> buffer (2, 128);
        juce::MidiBuffer midi;
        while (running.load())
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 128; ++i)
                    buffer.setSample (ch, i, random.nextFloat() - 0.5f);
            processor.setParameter (random.nextInt (numParameters), random.nextFloat());
            processor.processBlock (buffer, midi);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 128; ++i)
                    if (! std::isfinite (buffer.getSample (ch, i)))
                        allFinite = false;
            blocks.fetch_add (1);
        }
    });

    juce::Random random (2);
    juce::MemoryBlock bank, program;
    for (int round = 0; round < 400; ++round)
    {
        processor.setParameter (random.nextInt (numParameters), random.nextFloat());
        processor.setParameter (phaserType, 0.5f * static_cast<float> (random.nextInt (3)));
        if (round % 5 == 0)
            processor.setCurrentProgram (random.nextInt (numPrograms));
        if (round % 7 == 0)
        {
            processor.getStateInformation (bank);
            processor.setStateInformation (bank.getData(), static_cast<int> (bank.getSize()));
        }
        if (round % 11 == 0)
        {
            processor.getCurrentProgramStateInformation (program);
            processor.setCurrentProgramStateInformation (program.getData(), static_cast<int> (program.getSize()));
        }
        juce::ignoreUnused (processor.getParameterText (random.nextInt (numParameters)),
                            processor.getProgramName (random.nextInt (numPrograms)),
                            processor.getParameter (random.nextInt (numParameters)));
        processor.parametersChanged = false;
        std::this_thread::yield();
    }

    // Let the audio thread run through at least one full type switch before stopping.
    const int target = blocks.load() + 200;
    while (blocks.load() < target)
        std::this_thread::yield();
    running = false;
    audio.join();

    EXPECT_GT (blocks.load(), 200);
    EXPECT_TRUE (allFinite.load());
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
