// Strovia ZR4172 — the audio callback allocates nothing, whatever the host changes meanwhile.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AllocationCounter.h"
#include "ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

using namespace zr4172;
using zr4172::test::AllocationCounter;

TEST (Realtime, ProcessBlockNeverAllocates)
{
    for (const int outputs : { 1, 2 })
    {
        zr4172::test::Harness h (44100.0, 256, outputs, outputs);
        juce::AudioBuffer<float> longBuffer (outputs, 40000);
        juce::Random random (42);

        long long allocations = 0;
        for (int block = 0; block < 2000; ++block)
        {
            // What a host and the editor do between blocks, from the test thread.
            h.processor->setParameter (random.nextInt (numParameters), random.nextFloat());
            if (block % 97 == 0)
                h.processor->setCurrentProgram (random.nextInt (numPrograms));
            if (block % 41 == 0)
                h.processor->setParameter (index (ParameterIndex::phaserType),
                                           0.5f * static_cast<float> (random.nextInt (3)));
            if (block % 300 == 0)
                h.processor->setParameter (index (ParameterIndex::onBypass), block % 600 == 0 ? 0.0f : 1.0f);

            auto& buffer = block % 500 == 7 ? longBuffer : h.buffer;
            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    buffer.setSample (ch, i, random.nextFloat() - 0.5f);

            const AllocationCounter counter;
            h.processor->processBlock (buffer, h.midi);
            allocations += counter.allocations();
        }
        EXPECT_EQ (allocations, 0) << outputs << " channel(s)";
    }
}

// One instance prepared for 48 kHz and 512-sample blocks keeps its own heap under 1 MB
// (reallocations count in full, so this is an upper bound).
TEST (Realtime, OneInstanceHoldsLittleHeap)
{
    auto* processor = new StroviaZR4172AudioProcessor(); // the framework's shared statics exist by now
    delete processor;

    std::unique_ptr<StroviaZR4172AudioProcessor> instance;
    std::size_t bytes = 0;
    {
        const AllocationCounter counter;
        instance = std::make_unique<StroviaZR4172AudioProcessor>();
        instance->setPlayConfigDetails (2, 2, 48000.0, 512);
        instance->prepareToPlay (48000.0, 512);
        bytes = counter.bytes();
    }
    EXPECT_LT (bytes, 1024u * 1024u);
    EXPECT_GT (bytes, 16384u * 4u * sizeof (float)) << "the counter must see the audio buffers";
    std::printf ("one prepared instance: %zu bytes of heap\n", bytes);
}

TEST (Realtime, TheCounterSeesAllocations)
{
    static int* volatile sink = nullptr;
    long long allocations = 0;
    {
        const AllocationCounter counter;
        sink = new int (3);
        std::vector<float> grown (100);
        sink[0] = static_cast<int> (grown.size());
        allocations = counter.allocations();
    }
    delete sink;
    EXPECT_EQ (allocations, 2);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
