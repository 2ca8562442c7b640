// Strovia ZR4172 — zr4172-host: a plug-in as a host sees it, through the framework's hosting
// classes. It renders the same command line as zr4172-render, so that a built plug-in (the
// Windows one under Wine too) can be compared sample by sample with the processor, and it
// reads and writes the host state a project keeps, or shows its window.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DemoSignal.h"
#include "HostWindow.h"
#include "Rendering.h"
#include "processor/Parameters.h"

#include <cstdio>

namespace
{
using namespace zr4172::tools;

// Printed to stderr by main when the command is missing or unknown, and handed to
// parseRenderArguments for render's own errors.
const char* const usage =
    "usage: zr4172-host render PLUGIN [IN.wav] OUT.wav [renderer options]\n"
    "       zr4172-host state PLUGIN [--load FILE]... [--program N] [--set id=value]... [--out FILE]\n"
    "       zr4172-host window PLUGIN [--at SECONDS id=value]...\n"
    "\n"
    "PLUGIN is a VST3 bundle or a VST2 library (.so, .dll).\n"
    "\n"
    "render  renders as zr4172-render does (--type, --set, --at, --automation, --tempo, --block;\n"
    "        no preset files), every value handed to the plug-in as a host's automation\n"
    "state   loads each FILE as the plug-in's host state, selects program N (1..), sets the\n"
    "        values, then prints the values and the programs and writes the state to --out\n"
    "window  shows the plug-in's editor in a window titled \"zr4172-host window\" until it is\n"
    "        closed, setting each value SECONDS after the window opened, as automation does\n";

juce::File pluginFile (const juce::String& path)
{
    // Relative paths are taken from the current working directory; absolute ones stay as they are.
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (path);
#if JUCE_WINDOWS
    // The framework loads a Windows VST3 from the library inside the bundle.
    if (file.isDirectory() && file.hasFileExtension ("vst3"))
        return file.getChildFile ("Contents/x86_64-win").getChildFile (file.getFileName());
#endif
    return file;
}

std::unique_ptr<juce::AudioPluginInstance> loadPlugin (const juce::String& path, double sampleRate, int blockSize)
{
    const auto file = pluginFile (path);
    if (! file.exists())
        throw Failure { "no such plug-in: " + file.getFullPathName() };

    std::unique_ptr<juce::AudioPluginFormat> format;
    // Only the .vst3 extension selects VST3; any other file, whatever its extension, is tried as
    // VST2.
    if (file.hasFileExtension ("vst3"))
        format = std::make_unique<juce::VST3PluginFormat>();
    else
        format = std::make_unique<juce::VSTPluginFormat>();

    juce::OwnedArray<juce::PluginDescription> found;
    format->findAllTypesForFile (found, file.getFullPathName());
    // A file may hold several plug-in types; the first one found is the one loaded.
    if (found.isEmpty())
        throw Failure { "no " + format->getName() + " plug-in in " + file.getFullPathName() };

    juce::String error;
    auto instance = format->createInstanceFromDescription (*found[0], sampleRate, blockSize, error);
    if (instance == nullptr)
        throw Failure { "cannot load " + file.getFullPathName() + ": " + error };
    return instance;
}

/** The hosted parameter of one of ours: the wrappers list ours first, in our order, and add
    their own (bypass, program) after them. */
juce::AudioProcessorParameter& parameterAt (juce::AudioPluginInstance& plugin, int index)
{
    // Indices are checked against the hosted list, so an id beyond it fails with a message instead
    // of reading out of range.
    const auto& parameters = plugin.getParameters();
    if (index < 0 || index >= parameters.size())
        throw Failure { "the plug-in has no parameter " + juce::String (index) };
    return *parameters[index];
}

int render (const juce::String& path, const juce::StringArray& args)
{
    const auto options = parseRenderArguments (args, usage);
    // A preset given for the whole render or for any single automation change is refused.
    if (options.preset.has_value()
        || std::any_of (options.automation.begin(), options.automation.end(),
                        [] (const Change& change) { return change.preset.has_value(); }))
        throw Failure { "preset files are the processor's; zr4172-render loads them" };

    // Starts at 44100 and goes to readRenderInput before the plug-in is created, so the plug-in is
    // loaded at whatever rate that call leaves.
    double sampleRate = 44100.0;
    const auto input = readRenderInput (options, sampleRate);
    auto plugin = loadPlugin (path, sampleRate, options.blockSize);

    // Demo values go in first, so a --set for the same index overrides them.
    if (options.useDemo)
        for (const auto& [index, value] : demoSettings)
            parameterAt (*plugin, index).setValue (value);
    for (const auto& [index, value] : options.settings)
        parameterAt (*plugin, index).setValue (value);

    const int inputs = input.getNumChannels();
    // Read after all settings, so a --set of the stereo parameter decides the output channel
    // count; the file callback answers false because no preset files are allowed here.
    const auto stereo = parameterAt (*plugin, zr4172::index (zr4172::ParameterIndex::stereo)).getValue();
    const int outputs = outputChannelsFor (options, inputs, stereo, [] (const juce::File&) { return false; });

    // One input and one output bus: canonicalChannelSet gives mono for 1 channel and stereo for 2.
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::canonicalChannelSet (inputs));
    layout.outputBuses.add (juce::AudioChannelSet::canonicalChannelSet (outputs));
    if (! plugin->setBusesLayout (layout))
        throw Failure { "the plug-in takes no " + juce::String (inputs) + " in, " + juce::String (outputs) + " out" };

    // Each automation change reaches the plug-in through setValue on its hosted parameter, as a
    // host's automation would.
    const auto output = renderBlocks (*plugin, options, input, sampleRate, outputs,
                                      [&plugin] (const Change& change)
                                      { parameterAt (*plugin, change.index).setValue (change.value); });
    writeWav (options.output, output, sampleRate);
    return 0;
}

/** What a project sees of the plug-in: its values (as numbers and as the plug-in says them)
    and its programs. */
void printState (juce::AudioPluginInstance& plugin)
{
    // Only our own parameters are printed, not the wrapper's bypass or program ones listed after
    // them; %.9g prints enough digits for any float value to read back exactly.
    for (int i = 0; i < zr4172::numParameters; ++i)
    {
        auto& parameter = parameterAt (plugin, i);
        std::printf ("parameter %d %s = %.9g (%s)\n", i, parameter.getName (64).toRawUTF8(),
                     static_cast<double> (parameter.getValue()), parameter.getCurrentValueAsText().toRawUTF8());
    }
    // Programs are printed from 1, matching --program; program index 0 prints as 1.
    for (int i = 0; i < plugin.getNumPrograms(); ++i)
        std::printf ("program %d %s\n", i + 1, plugin.getProgramName (i).toRawUTF8());
    std::printf ("current program %d\n", plugin.getCurrentProgram() + 1);
}

int state (const juce::String& path, const juce::StringArray& args)
{
    // The rate and block size are only for creating the instance; nothing is prepared or played
    // here.
    auto plugin = loadPlugin (path, 48000.0, 512);
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    std::optional<juce::File> out;

    // Options act in the order given: --set after --load changes the loaded state, a later --load
    // replaces it, and the last --out wins.
    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        // Every option takes a value, so a trailing option alone is an error; ++i steps past the
        // value.
        if (i + 1 >= args.size())
            throw Failure { arg + " needs a value" };
        const auto value = args[++i];

        if (arg == "--load")
        {
            juce::MemoryBlock bytes;
            if (! cwd.getChildFile (value).loadFileAsData (bytes))
                throw Failure { "cannot read " + value };
            plugin->setStateInformation (bytes.getData(), static_cast<int> (bytes.getSize()));
        }
        else if (arg == "--program")
        {
            const int program = value.getIntValue();
            // 1-based: --program 3 selects program index 2.
            if (program < 1 || program > plugin->getNumPrograms())
                throw Failure { "--program takes 1.." + juce::String (plugin->getNumPrograms()) };
            plugin->setCurrentProgram (program - 1);
        }
        else if (arg == "--set")
        {
            const auto [index, newValue] = parseAssignment (value);
            parameterAt (*plugin, index).setValue (newValue);
        }
        else if (arg == "--out")
        {
            out = cwd.getChildFile (value);
        }
        else
        {
            throw Failure { "unknown option: " + arg };
        }
    }

    // Printed after every option has run, so the output shows the final values and the state
    // written to --out.
    printState (*plugin);
    if (out.has_value())
    {
        juce::MemoryBlock bytes;
        plugin->getStateInformation (bytes);
        if (! out->replaceWithData (bytes.getData(), bytes.getSize()))
            throw Failure { "cannot write " + out->getFullPathName() };
    }
    return 0;
}

int window (const juce::String& path, const juce::StringArray& args)
{
    std::vector<WindowChange> changes;
    // Arguments come in triples, such as --at 1.5 3=0.25, which sets index 3 to 0.25 one and a
    // half seconds after the window opens.
    for (int i = 0; i < args.size(); i += 3)
    {
        if (args[i] != "--at" || i + 2 >= args.size())
            throw Failure { "window takes --at SECONDS id=value only" };
        const auto seconds = args[i + 1];
        // Digits and dots only, so negative values and exponents are refused.
        if (seconds.isEmpty() || ! seconds.containsOnly ("0123456789."))
            throw Failure { "--at takes seconds, not " + seconds };
        const auto [index, value] = parseAssignment (args[i + 2]);
        changes.push_back ({ seconds.getDoubleValue(), index, value });
    }
    // Loaded only after all arguments are parsed, so a bad command line fails without loading the
    // plug-in; it is prepared to play before its editor shows.
    auto plugin = loadPlugin (path, 48000.0, 512);
    plugin->prepareToPlay (48000.0, 512);
    for (const auto& change : changes) // every index checked before the window opens
        static_cast<void> (parameterAt (*plugin, change.index));
    const int result = showEditorWindow (*plugin, changes);
    // Runs once the window has been closed and the message loop has returned.
    plugin->releaseResources();
    return result;
}
} // namespace

int main (int argc, char** argv)
{
    return runCommandLine ("zr4172-host", argc, argv,
                           [] (juce::StringArray args)
                           {
                               // Both a command and a plug-in path are required; otherwise the
                               // usage text goes to stderr and the exit code is 2.
                               if (args.size() < 2
                                   || (args[0] != "render" && args[0] != "state" && args[0] != "window"))
                               {
                                   std::fputs (usage, stderr);
                                   return 2;
                               }
                               const auto command = args[0], plugin = args[1];
                               // Drops the command and path so that each subcommand sees only its
                               // own options.
                               args.removeRange (0, 2);
                               if (command == "window")
                                   return window (plugin, args);
                               return command == "render" ? render (plugin, args) : state (plugin, args);
                           });
}
