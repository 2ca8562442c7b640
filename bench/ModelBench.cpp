// Strovia ZR4172 — what the three models cost per frame: stereo, mono, automated, and the
// silence after a burst.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

namespace zr4172::bench
{
namespace
{
void setFrameCounters (benchmark::State& state, double framesPerIteration)
{
    state.counters["per_frame"] = benchmark::Counter (framesPerIteration * static_cast<double> (state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

/** One 512-sample block per iteration, refilled from a noise loop so the signal never decays;
    automated, depth, feedback and mix change before every block as a host automating all
    three sends them, so the models glide all the time. */
void modelBlock (benchmark::State& state, bool stereo, bool automated = false)
{
    const auto index = static_cast<int> (state.range (0));
    auto model = makeRunningModel (index);
    const auto sourceLeft = noise (blockSize * 64, 1u), sourceRight = noise (blockSize * 64, 2u);
    std::vector<float> left (blockSize), right (blockSize);
    size_t offset = 0;
    int block = 0;

    for (auto _ : state)
    {
        if (automated)
            automateModel (*model, block++);
        std::memcpy (left.data(), sourceLeft.data() + offset, sizeof (float) * blockSize);
        std::memcpy (right.data(), sourceRight.data() + offset, sizeof (float) * blockSize);
        offset = (offset + blockSize) % sourceLeft.size();
        if (stereo)
            model->processStereo (left.data(), right.data(), blockSize);
        else
            model->processMono (left.data(), blockSize);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }
    setFrameCounters (state, blockSize);
    state.SetLabel (model->getName());
}

void BM_ModelStereo (benchmark::State& state)
{
    modelBlock (state, true);
}
void BM_ModelMono (benchmark::State& state)
{
    modelBlock (state, false);
}
void BM_ModelStereoAutomated (benchmark::State& state)
{
    modelBlock (state, true, true);
}

/** A loud burst, then 30 s of digital silence in 512-sample blocks: the decaying tails must not
    fall into slow subnormal arithmetic (the host's flush-to-zero is left off here). */
void BM_ModelSilenceAfterBurst (benchmark::State& state)
{
    const auto index = static_cast<int> (state.range (0));
    const int silentBlocks = static_cast<int> (30.0f * sampleRate) / blockSize;
    const auto burst = noise (blockSize, 3u);
    std::vector<float> left (blockSize), right (blockSize);

    for (auto _ : state)
    {
        state.PauseTiming();
        auto model = makeRunningModel (index);
        std::copy (burst.begin(), burst.end(), left.begin());
        std::copy (burst.begin(), burst.end(), right.begin());
        model->processStereo (left.data(), right.data(), blockSize);
        state.ResumeTiming();

        for (int b = 0; b < silentBlocks; ++b)
        {
            std::fill (left.begin(), left.end(), 0.0f);
            std::fill (right.begin(), right.end(), 0.0f);
            model->processStereo (left.data(), right.data(), blockSize);
            benchmark::DoNotOptimize (left.data());
        }
    }
    setFrameCounters (state, static_cast<double> (silentBlocks) * blockSize);
}

BENCHMARK (BM_ModelStereo)->DenseRange (0, 2);
BENCHMARK (BM_ModelMono)->DenseRange (0, 2);
BENCHMARK (BM_ModelStereoAutomated)->DenseRange (0, 2);
BENCHMARK (BM_ModelSilenceAfterBurst)->DenseRange (0, 2)->Unit (benchmark::kMillisecond);

} // namespace
} // namespace zr4172::bench
