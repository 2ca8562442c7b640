// Strovia ZR4172 — zr4172-render: renders an audio file through the plug-in's processor,
// block by block, the way a host does.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DemoSignal.h"
#include "Rendering.h"
#include "processor/PresetFolder.h"
#include "processor/StroviaZR4172AudioProcessor.h"

#include <cstdio>

// The warnings switched off here for GCC-like compilers stay off down to the matching end macro at
// the bottom of the file, so both lines must be kept or removed together.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
using namespace zr4172::tools;

// Printed as it stands by --help in parseRenderArguments, which then ends the program with exit
// code 0.
const char* const usage =
    "usage: zr4172-render [IN.wav] OUT.wav [--type 1|2|3] [--set id=value]... [--preset FILE.szrp]\n"
    "                     [--at SECONDS id=value]... [--automation FILE] [--tempo BPM] [--block N]\n"
    "\n"
    "Renders IN.wav (mono or stereo WAV) through Strovia ZR4172 into OUT.wav (32-bit float).\n"
    "Without IN.wav a built-in demo (a few strummed chords) is rendered.\n"
    "\n"
    "  --type N        phaser type 1, 2 or 3\n"
    "  --set id=value  a parameter by its id, value 0..1: onBypass phaserType rate rateSync\n"
    "                  depth feedback mix level stereo sync (repeatable; applied after --preset)\n"
    "  --preset FILE   load a .szrp preset file first\n"
    "  --at SECONDS id=value\n"
    "                  change a parameter during the render (repeatable), applied at the start\n"
    "                  of the block that contains that time, as a host delivers automation\n"
    "  --at SECONDS preset=FILE.szrp\n"
    "                  load a preset file there, as the window's menu or a host's preset list\n"
    "                  loads one while the plug-in plays (its changes glide and crossfade in)\n"
    "  --automation FILE\n"
    "                  changes from a text file, one \"seconds,id,value\" a line; # starts a comment\n"
    "  --tempo BPM     host tempo for the synced rate (default 120)\n"
    "  --block N       block size in samples (default 512)\n"
    "\n"
    "A mono input renders to mono, or to stereo when the stereo spread is on or switched on.\n";

// Checking that the file exists first gives a missing file its own message. A failed load throws a
// Failure, which runCommandLine reports and turns into exit code 1. It serves --preset, --at
// preset= and the stereo probe below.
void loadPreset (StroviaZR4172AudioProcessor& processor, const juce::File& file)
{
    if (! file.existsAsFile())
        throw Failure { "no such preset file: " + file.getFullPathName() };
    const auto result = processor.loadPresetFile (file);
    if (! zr4172::presetApplied (result))
        throw Failure { "not a Strovia ZR4172 preset: " + file.getFullPathName() };
}

int run (const juce::StringArray& args)
{
    // Returns only when --help is absent, because that option prints usage and exits.
    const auto options = parseRenderArguments (args, usage);

    // Only a fallback: readRenderInput always sets it, to the demo's rate or to the WAV file's own
    // rate.
    double sampleRate = 44100.0;
    const auto input = readRenderInput (options, sampleRate);

    StroviaZR4172AudioProcessor processor;
    // The demo's own sound first: a preset and --set replace it.
    if (options.useDemo)
        for (const auto& [index, value] : zr4172::tools::demoSettings)
            processor.setParameter (index, value);
    // Order matters here: the demo settings, then the preset, then each --set, so a later step
    // overwrites an earlier one parameter by parameter.
    if (options.preset.has_value())
        loadPreset (processor, *options.preset);
    for (const auto& [index, value] : options.settings)
        processor.setParameter (index, value);

    const int inputs = input.getNumChannels();
    // The channel count must be settled before setPlayConfigDetails. Each --at preset is loaded
    // into a throwaway processor, only to read its stereo value without disturbing the real one. A
    // missing or foreign preset therefore fails here, before any audio is processed.
    const int outputs =
        outputChannelsFor (options, inputs, processor.getParameter (zr4172::index (zr4172::ParameterIndex::stereo)),
                           [] (const juce::File& preset)
                           {
                               StroviaZR4172AudioProcessor scratch;
                               loadPreset (scratch, preset);
                               return scratch.getParameter (zr4172::index (zr4172::ParameterIndex::stereo)) > 0.0f;
                           });
    // Must come before renderBlocks, which calls prepareToPlay with the same rate and block size.
    processor.setPlayConfigDetails (inputs, outputs, sampleRate, options.blockSize);
    const auto output = renderBlocks (processor, options, input, sampleRate, outputs,
                                      [&processor] (const Change& change)
                                      {
                                          // Preset changes carry index -1, so the preset is
                                          // checked first and that index never reaches
                                          // setParameter.
                                          if (change.preset.has_value())
                                              loadPreset (processor, *change.preset);
                                          else
                                              processor.setParameter (change.index, change.value);
                                      });
    // Nothing is written until the whole render has succeeded.
    writeWav (options.output, output, sampleRate);
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    // Any Failure thrown inside run becomes "zr4172-render: message" on stderr and exit code 1.
    return runCommandLine ("zr4172-render", argc, argv, run);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
