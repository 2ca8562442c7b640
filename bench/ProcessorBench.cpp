// Strovia ZR4172 — what the processor's audio callback costs per frame: effect on, effect off,
// and during a change of type.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BenchSupport.h"
#include "ProcessorProbe.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace zr4172::bench
{
namespace
{
constexpr int onBypass = 0;
constexpr int phaserType = 1;

/** A processor prepared at 48 kHz with 512-sample stereo blocks, and its noise source. */
struct ProcessorRig
{
    ProcessorRig()
    {
        processor.setPlayConfigDetails (2, 2, sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
        processor.setParameter (2, 0.75f); // rate: LFO running at 6.5 Hz
        // Playing, as a host is when changes come: before the first block they are taken at once.
        runBlock();
    }

    ~ProcessorRig() { processor.releaseResources(); }

    void runBlock()
    {
        buffer.copyFrom (0, 0, source.data() + offset, blockSize);
        buffer.copyFrom (1, 0, source.data() + offset + 1, blockSize);
        offset = (offset + blockSize) % (source.size() - static_cast<size_t> (blockSize) - 1);
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    StroviaZR4172AudioProcessor processor;
    juce::AudioBuffer<float> buffer { 2, blockSize };
    juce::MidiBuffer midi;
    std::vector<float> source = noise (blockSize * 64, 7u);
    size_t offset = 0;
};

void setFrameCounter (benchmark::State& state, double frames)
{
    state.counters["per_frame"] =
        benchmark::Counter (frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ProcessorEffectOn (benchmark::State& state)
{
    ProcessorRig rig;
    for (auto _ : state)
        rig.runBlock();
    setFrameCounter (state, static_cast<double> (state.iterations()) * blockSize);
}

void BM_ProcessorEffectOff (benchmark::State& state)
{
    ProcessorRig rig;
    rig.processor.setParameter (onBypass, 0.0f);
    for (int b = 0; b < 16; ++b)
        rig.runBlock();
    for (auto _ : state)
        rig.runBlock();
    setFrameCounter (state, static_cast<double> (state.iterations()) * blockSize);
}

/** Only the blocks in which two models run and crossfade are timed. */
void BM_ProcessorTypeCrossfade (benchmark::State& state)
{
    ProcessorRig rig;
    double frames = 0.0;
    int type = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        type = (type + 1) % 3;
        rig.processor.setParameter (phaserType, 0.5f * static_cast<float> (type));
        while (! ProcessorProbe::modelSwitch (rig.processor).isFading())
            rig.runBlock();
        state.ResumeTiming();

        while (ProcessorProbe::modelSwitch (rig.processor).isFading())
        {
            rig.runBlock();
            frames += blockSize;
        }
    }
    setFrameCounter (state, frames);
}

BENCHMARK (BM_ProcessorEffectOn);
BENCHMARK (BM_ProcessorEffectOff);
BENCHMARK (BM_ProcessorTypeCrossfade);

} // namespace
} // namespace zr4172::bench
