// Strovia ZR4172 — a plain driver for counting instructions under callgrind: blocks of noise
// through one model or through the processor.
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs 512-sample stereo blocks of noise at 48 kHz through one model or through the processor,
// for callgrind to count the instructions of the one function that matters:
//   valgrind --tool=callgrind --toggle-collect='zr4172::PhaserModel::processStereo*'
//            <build>/bench/zr4172-callgrind-driver model <0..2> [blocks] [silence|automation]
//   valgrind --tool=callgrind --toggle-collect='StroviaZR4172AudioProcessor::processBlock*'
//            <build>/bench/zr4172-callgrind-driver processor <on|off|automation> [blocks]
// Instructions per stereo frame = the "Collected" total / the frame count printed on exit.
// "automation" moves depth, feedback and mix every block, as a host automating all three does
// (the model is told as the processor tells it; the processor's own forwarding is counted).

#include "BenchSupport.h"
#include "processor/StroviaZR4172AudioProcessor.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
using namespace zr4172::bench;

struct NoiseSource
{
    std::vector<float> left = noise (blockSize * 64, 1u), right = noise (blockSize * 64, 2u);
    size_t offset = 0;

    void fill (float* l, float* r)
    {
        std::memcpy (l, left.data() + offset, sizeof (float) * blockSize);
        std::memcpy (r, right.data() + offset, sizeof (float) * blockSize);
        offset = (offset + blockSize) % left.size();
    }
};

int runModel (int index, int blocks, const std::string& mode)
{
    auto model = makeRunningModel (index);
    NoiseSource source;
    float left[blockSize], right[blockSize];
    const bool silence = mode == "silence", automation = mode == "automation";

    for (int b = 0; b < blocks; ++b)
    {
        if (automation)
        {
            automateModel (*model, b);
        }

        if (silence && b > 0)
        {
            std::memset (left, 0, sizeof (left));
            std::memset (right, 0, sizeof (right));
        }
        else
        {
            source.fill (left, right);
        }
        model->processStereo (left, right, blockSize);
    }

    std::printf ("%s: %d stereo frames (%s)\n", model->getName(), blocks * blockSize,
                 silence ? "silence after a burst" : (automation ? "noise, automated" : "noise"));
    return 0;
}

int runProcessor (const std::string& mode, int blocks)
{
    const bool effectOn = mode != "off", automation = mode == "automation";
    StroviaZR4172AudioProcessor processor;
    processor.setPlayConfigDetails (2, 2, sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
    processor.setParameter (2, 0.75f);
    if (! effectOn)
        processor.setParameter (0, 0.0f);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    NoiseSource source;
    for (int b = 0; b < blocks; ++b)
    {
        if (automation)
        {
            using zr4172::ParameterIndex;
            const int first = zr4172::index (ParameterIndex::depth);
            for (const auto parameter : { ParameterIndex::depth, ParameterIndex::feedback, ParameterIndex::mix })
                processor.setParameter (zr4172::index (parameter),
                                        automatedValue (b, zr4172::index (parameter) - first));
        }
        source.fill (buffer.getWritePointer (0), buffer.getWritePointer (1));
        processor.processBlock (buffer, midi);
    }
    processor.releaseResources();

    std::printf ("processor, effect %s: %d stereo frames\n", mode.c_str(), blocks * blockSize);
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    const std::string what = argc > 1 ? argv[1] : "model";
    const std::string which = argc > 2 ? argv[2] : "0";
    const int blocks = argc > 3 ? std::atoi (argv[3]) : 2000;

    if (what == "processor")
        return runProcessor (which, blocks);

    return runModel (std::atoi (which.c_str()), blocks, argc > 4 ? argv[4] : "noise");
}
