// Strovia ZR4172 — rescanning a large preset tree, as the window does on three ticks after
// every preset change. The tree lives in a temporary folder, never the user's documents.
// SPDX-License-Identifier: GPL-3.0-or-later

//   build-tests/bench/zr4172-preset-bench

#include "presets/PresetTree.h"
#include "presets/VarnokPresetMenu.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
constexpr int topFolders = 20;
constexpr int subFoldersEach = 4;    // 20 + 80 = 100 folders
constexpr int presetsPerFolder = 20; // 2,000 presets

/** 2,000 small preset files in 100 folders, written once for all benchmarks. */
const juce::File& presetTree()
{
    // A function-local static, so the 2,000 files are written on the first call only, both
    // benchmarks share them, and the destructor deletes the folder when the program exits.
    static const struct Tree
    {
        Tree()
        {
            root.createDirectory();
            auto fill = [] (const juce::File& folder)
            {
                folder.createDirectory();
                for (int i = 0; i < presetsPerFolder; ++i)
                    folder.getChildFile ("Preset " + juce::String (i) + ".szrp").replaceWithText ("<varnokPatch/>");
            };
            for (int t = 0; t < topFolders; ++t)
            {
                const auto top = root.getChildFile ("Bank " + juce::String (t));
                fill (top);
                for (int s = 0; s < subFoldersEach; ++s)
                    fill (top.getChildFile ("Set " + juce::String (s)));
            }
        }

        ~Tree() { root.deleteRecursively(); }

        // Initialised before the constructor body runs, so root already names a folder when it is
        // created. The name is one no entry in the temporary folder has yet, so the benchmark
        // never writes into or deletes a folder that was already there.
        juce::File root = juce::File::getSpecialLocation (juce::File::tempDirectory)
                              .getNonexistentChildFile ("zr4172-preset-bench", {}, false);
    } tree;
    return tree.root;
}

void BM_PresetTreeRescan (benchmark::State& state)
{
    const auto& root = presetTree();
    // The file the constructor writes last (bank 19, set 3, preset 19), one level below a bank.
    const auto current = root.getChildFile ("Bank 19/Set 3/Preset 19.szrp");
    zr4172::PresetTree tree;
    // Only the rescan is timed: the tree on disk was written in presetTree() before the loop
    // began.
    for (auto _ : state)
        benchmark::DoNotOptimize (tree.rescan (root, "*.szrp", true, current));
    state.counters["items"] = tree.getNumItems();
    state.counters["folders"] = static_cast<double> (tree.getFolders().size()) - 1;
}

void BM_PresetMenuSetCurrentPath (benchmark::State& state)
{
    const auto& root = presetTree();
    zr4172::VarnokPresetMenu menu ("presetMenu_");
    menu.setRootFolder (root.getFullPathName());
    menu.setFilePattern ("*.szrp");
    // Each iteration passes the same path, so the time is that of resolving it again against the
    // root and pattern set above.
    for (auto _ : state)
        menu.setCurrentPath ("Bank 19/Set 3/Preset 19.szrp");
    // 1 when the menu holds a current item after the loop, showing the path was found rather than
    // missed.
    state.counters["found"] = menu.getCurrentItemId() > 0 ? 1 : 0;
}

BENCHMARK (BM_PresetTreeRescan)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PresetMenuSetCurrentPath)->Unit (benchmark::kMillisecond);
} // namespace
