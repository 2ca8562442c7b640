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
    std::thread audio (
        [&]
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
        processor.setParameter (index (ParameterIndex::phaserType), 0.5f * static_cast<float> (random.nextInt (3)));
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

// Hosts ask for program names from whatever thread they like (some from the audio thread)
// while the message thread renames programs: loading a preset records its path, a project
// brings a whole bank of paths. Under ThreadSanitizer a name read that races a rename is
// reported; everywhere, every name read must be one that was actually given.
TEST (Stress, HostReadsProgramNamesWhilePathsChange)
{
    StroviaZR4172AudioProcessor processor;
    std::atomic<bool> running { true };
    std::atomic<int> reads { 0 };
    std::atomic<int> strangeNames { 0 };

    const juce::StringArray names { "Init", "Lead", "Warm Pad", "A rather longer name for a preset, to be copied" };
    std::thread host (
        [&]
        {
            while (running.load())
                for (int program = 0; program < numPrograms; ++program)
                {
                    if (! names.contains (processor.getProgramName (program)))
                        strangeNames.fetch_add (1);
                    reads.fetch_add (1);
                }
        });

    juce::MemoryBlock bank;
    for (int round = 0; round < 2000; ++round)
    {
        processor.setCurrentProgram (round % numPrograms);
        processor.setCurrentPresetPath ("Sub/" + names[round % names.size()] + ".szrp");
        if (round % 97 == 0)
        {
            processor.getStateInformation (bank);
            processor.setStateInformation (bank.getData(), static_cast<int> (bank.getSize()));
        }
        if (round % 50 == 0)
            std::this_thread::yield();
    }

    const int target = reads.load() + 1000;
    while (reads.load() < target)
        std::this_thread::yield();
    running = false;
    host.join();

    EXPECT_EQ (strangeNames.load(), 0);
}

// The names alone, renamed as fast as the message thread can, under one host thread reading:
// a table freed while that reader is still copying from it is reported by ThreadSanitizer
// (the through-the-processor test above renames too seldom to catch it).
TEST (Stress, OneReaderInsideKeepsItsTableThroughRenames)
{
    ProgramNames names;
    std::atomic<bool> running { true };
    std::atomic<int> reads { 0 }, strangeNames { 0 };
    const juce::String first ("Lead"), second ("A rather longer name for a preset, to be copied");
    names.set (0, 0, first);

    std::thread host (
        [&]
        {
            while (running.load())
            {
                const auto name = names.get (0, 0);
                if (name != first && name != second)
                    strangeNames.fetch_add (1);
                reads.fetch_add (1);
            }
        });

    while (reads.load() == 0)
        std::this_thread::yield();
    for (int round = 0; round < 200000; ++round)
        names.set (0, 0, round % 2 == 0 ? second : first);
    running = false;
    host.join();

    EXPECT_EQ (strangeNames.load(), 0);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
