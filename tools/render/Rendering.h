// Strovia ZR4172 — what the renderer and the plug-in host share: the command line of a render,
// WAV files in and out, and the block loop a host runs.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace zr4172::tools
{

/** What stops a render, said to the user as it stands. */
struct Failure
{
    juce::String message;
};

/** A parameter change at a time in the render, or a preset file loaded then. */
struct Change
{
    double seconds;
    int index;
    float value;
    std::optional<juce::File> preset = {};
};

struct RenderOptions
{
    juce::File input, output;
    bool useDemo = true;
    std::vector<std::pair<int, float>> settings;
    std::vector<Change> automation;
    std::optional<juce::File> preset;
    double tempo = 120.0;
    int blockSize = 512;
};

/** A parameter given as "id=value", value 0..1, as --set takes it: its index and value. */
std::pair<int, float> parseAssignment (const juce::String& assignment);

/** The options of a render ([IN.wav] OUT.wav and the settings); --help prints usage and ends
    the program. Changes come out in time order. */
RenderOptions parseRenderArguments (const juce::StringArray& args, const char* usage);

/** The input of a render: the file given, or the built-in demo. */
juce::AudioBuffer<float> readRenderInput (const RenderOptions& options, double& sampleRate);

/** 32-bit float WAV, written beside the file first so that a failed render leaves no half file. */
void writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate);

/** A mono input renders to mono unless the stereo spread is ever on; presetHasStereo says
    whether a preset file switches it on. */
int outputChannelsFor (const RenderOptions& options, int inputs, float stereoAtStart,
                       const std::function<bool (const juce::File&)>& presetHasStereo);

/** Runs input through processor block by block, as a host does: every change whose time falls
    before a block's end is handed to apply before that block. The processor must be set up
    for the input's and the output's channels. */
juce::AudioBuffer<float> renderBlocks (juce::AudioProcessor& processor, const RenderOptions& options,
                                       const juce::AudioBuffer<float>& input, double sampleRate, int outputs,
                                       const std::function<void (const Change&)>& apply);

/** A tool's main: the framework set up, the arguments after the program's name handed to run,
    and a Failure said as "name: message" with exit code 1. */
int runCommandLine (const char* name, int argc, char** argv, const std::function<int (const juce::StringArray&)>& run);

} // namespace zr4172::tools
