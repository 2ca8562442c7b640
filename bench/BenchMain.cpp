// Strovia ZR4172 — the entry point of every Google Benchmark program of the project.
// SPDX-License-Identifier: GPL-3.0-or-later

// Compiled two ways (bench/CMakeLists.txt): plain, for the benchmarks of the audio code, and with
// the framework's GUI side initialised, for those that build windows, menus or pictures.

#include <benchmark/benchmark.h>

#include "TemporaryHome.h"

#if ZR4172_BENCH_MAIN_INITIALISES_GUI
#include <juce_gui_basics/juce_gui_basics.h>
#endif

int main (int argc, char** argv)
{
    // A window opened here lists the preset folder and reads the window size chosen: never the
    // user's.
    const zr4172::environment::TemporaryHome home ("bench-home");
#if ZR4172_BENCH_MAIN_INITIALISES_GUI
    const juce::ScopedJuceInitialiser_GUI framework;
#endif
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
