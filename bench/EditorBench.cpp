// Strovia ZR4172 — what opening the plug-in window costs: time to build it (every film strip
// decoded) and tear it down, the heap it holds while open, and what is left once it closed.
// SPDX-License-Identifier: GPL-3.0-or-later

//   build-tests/bench/zr4172_editor_bench

#include "editor/StroviaZR4172AudioProcessorEditor.h"
#include "processor/StroviaZR4172AudioProcessor.h"

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <malloc.h>

namespace
{
double heapMegabytes()
{
    return static_cast<double> (mallinfo2().uordblks) / (1024.0 * 1024.0);
}

void OpenAndCloseTheWindow (benchmark::State& state)
{
    StroviaZR4172AudioProcessor processor;
    {
        // Once before timing: the framework's own singletons (fonts, look and feel) are made on
        // the first window and stay; they are not the window's cost.
        StroviaZR4172AudioProcessorEditor warmUp (processor);
    }

    for (auto _ : state)
    {
        auto editor = std::make_unique<StroviaZR4172AudioProcessorEditor> (processor);
        benchmark::DoNotOptimize (editor.get());
        editor.reset();
    }

    const double before = heapMegabytes();
    auto editor = std::make_unique<StroviaZR4172AudioProcessorEditor> (processor);
    const double open = heapMegabytes();
    editor.reset();
    const double after = heapMegabytes();
    state.counters["held_MB"] = open - before;
    state.counters["left_after_close_MB"] = after - before;
}
BENCHMARK (OpenAndCloseTheWindow)->Unit (benchmark::kMillisecond);
} // namespace

int main (int argc, char** argv)
{
    // The window lists the preset folder: never the user's.
    const auto home = juce::File::createTempFile ("zr4172-bench");
    home.createDirectory();
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        benchmark::Initialize (&argc, argv);
        if (benchmark::ReportUnrecognizedArguments (argc, argv))
            result = 1;
        else
            benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    home.deleteRecursively();
    return result;
}
