// Strovia ZR4172 — what opening the plug-in window costs at 100 % and 200 %: time to build it
// and draw it once (which decodes the pictures it shows, at the density it shows them) and to
// tear it down, the heap it holds while open, and what is left once it closed.
// SPDX-License-Identifier: GPL-3.0-or-later

//   build-tests/bench/zr4172-editor-bench

#include "editor/StroviaZR4172AudioProcessorEditor.h"
#include "processor/StroviaZR4172AudioProcessor.h"

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <malloc.h>

namespace
{
double heapMegabytes()
{
    return static_cast<double> (mallinfo2().uordblks) / (1024.0 * 1024.0);
}

/** The window as a host opens it at a size: built, then drawn once at that density. */
std::unique_ptr<StroviaZR4172AudioProcessorEditor> openWindow (StroviaZR4172AudioProcessor& processor, int percent)
{
    auto editor = std::make_unique<StroviaZR4172AudioProcessorEditor> (processor);
    const auto scale = static_cast<float> (percent) / 100.0f;
    editor->setScaleFactor (scale);
    juce::Image screen (juce::Image::ARGB, juce::roundToInt (editor->getWidth() * scale),
                        juce::roundToInt (editor->getHeight() * scale), true);
    juce::Graphics g (screen);
    g.addTransform (juce::AffineTransform::scale (scale));
    editor->paintEntireComponent (g, true);
    return editor;
}

void timeOpening (benchmark::State& state, StroviaZR4172AudioProcessor& processor, int percent)
{
    for (auto _ : state)
    {
        auto editor = openWindow (processor, percent);
        benchmark::DoNotOptimize (editor.get());
        editor.reset();
    }
}

void OpenAndCloseTheWindow (benchmark::State& state)
{
    const auto percent = static_cast<int> (state.range (0));
    StroviaZR4172AudioProcessor processor;
    // Once before timing: the framework's own singletons (fonts, look and feel) are made on
    // the first window and stay; they are not the window's cost.
    openWindow (processor, percent).reset();
    timeOpening (state, processor, percent);

    const double before = heapMegabytes();
    auto editor = openWindow (processor, percent);
    const double open = heapMegabytes();
    editor.reset();
    const double after = heapMegabytes();
    state.counters["held_MB"] = open - before;
    state.counters["left_after_close_MB"] = after - before;
}

BENCHMARK (OpenAndCloseTheWindow)->ArgName ("percent")->Arg (100)->Arg (200)->Unit (benchmark::kMillisecond);

/** The same while another instance's window is open at that size: the pictures it decoded
    are shared, so only building and drawing remain. */
void OpenAndCloseASecondWindow (benchmark::State& state)
{
    const auto percent = static_cast<int> (state.range (0));
    StroviaZR4172AudioProcessor processor, other;
    const auto first = openWindow (other, percent);
    timeOpening (state, processor, percent);

    const double before = heapMegabytes();
    auto editor = openWindow (processor, percent);
    state.counters["held_MB"] = heapMegabytes() - before;
}

BENCHMARK (OpenAndCloseASecondWindow)->ArgName ("percent")->Arg (100)->Arg (200)->Unit (benchmark::kMillisecond);
} // namespace
