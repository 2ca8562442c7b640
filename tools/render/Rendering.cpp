// Strovia ZR4172 — the command line of a render, its files and the block loop a host runs.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Rendering.h"

#include "DemoSignal.h"
#include "processor/Parameters.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace zr4172::tools
{
namespace
{
// Reports a constant tempo and a playing transport, with no position, so a synced rate follows
// --tempo. renderBlocks hands the processor a pointer to a local instance and clears it again
// before that instance goes away.
struct FixedTempo : juce::AudioPlayHead
{
    double bpm = 120.0;
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        info.setIsPlaying (true);
        return info;
    }
};

// Shared by times, parameter values, --tempo and --block. It also returns infinities and NaN,
// which each caller rejects with its own range check.
double parseNumber (const juce::String& text, const juce::String& what)
{
    // The C library reads the whole text or nothing; the program never changes its locale.
    const auto trimmed = text.trim().toStdString();
    char* end = nullptr;
    // strtod stops at the first character it cannot use. For example, "1.5x" leaves end on the
    // "x", so the text is rejected rather than read as 1.5.
    const double value = std::strtod (trimmed.c_str(), &end);
    if (trimmed.empty() || end != trimmed.c_str() + trimmed.size())
        throw Failure { what + " is not a number: " + text };
    return value;
}

/** A parameter id and its value 0..1, as given to --set, --at and in automation files. */
std::pair<int, float> parseSetting (const juce::String& id, const juce::String& valueText)
{
    // A negative index means the id names no parameter.
    const int index = zr4172::parameterIndexForId (id);
    if (index < 0)
        throw Failure { "unknown parameter id: " + id };
    const double value = parseNumber (valueText, id);
    // The negated form also rejects NaN, because every comparison with NaN is false.
    if (! (value >= 0.0 && value <= 1.0))
        throw Failure { "value of " + id + " must lie within 0..1, not " + juce::String (value) };
    return { index, static_cast<float> (value) };
}

double parseTime (const juce::String& text)
{
    const double seconds = parseNumber (text, "time");
    // Negated for the same reason as the value check, so NaN and infinity fail here.
    if (! (seconds >= 0.0 && seconds <= 1.0e6))
        throw Failure { "time must lie within 0..1000000 seconds, not " + text.trim() };
    return seconds;
}

// A plain parameter change, with no preset file attached.
Change makeChange (double seconds, std::pair<int, float> setting)
{
    return { seconds, setting.first, setting.second };
}

/** Reads "seconds,id,value" lines; an error names the file and the line, and stops everything. */
std::vector<Change> readAutomationFile (const juce::File& file)
{
    if (! file.existsAsFile())
        throw Failure { "no such automation file: " + file.getFullPathName() };
    // Limits what a mistaken file name (say, an audio file) can make the renderer read.
    if (file.getSize() > 16 * 1024 * 1024)
        throw Failure { "automation file too large: " + file.getFullPathName() };

    juce::StringArray lines;
    // addLines splits on line breaks, so i counts lines from 0 and error messages add 1.
    lines.addLines (file.loadFileAsString());
    std::vector<Change> changes;
    for (int i = 0; i < lines.size(); ++i)
    {
        // Drops everything from the first "#". For example, "1.5, rate, 0.3 # slower" becomes
        // "1.5, rate, 0.3", and blank or comment-only lines are skipped.
        const auto text = lines[i].upToFirstOccurrenceOf ("#", false, false).trim();
        if (text.isEmpty())
            continue;
        try
        {
            juce::StringArray fields;
            // No quote characters are given, so every comma separates fields. The id is trimmed
            // explicitly, while the time and the value are trimmed inside parseNumber.
            fields.addTokens (text, ",", "");
            if (fields.size() != 3)
                throw Failure { "expected seconds,id,value: " + text };
            changes.push_back (makeChange (parseTime (fields[0]), parseSetting (fields[1].trim(), fields[2])));
        }
        catch (const Failure& failure)
        {
            // Wraps the inner message with the file name and its 1-based line number; the first
            // bad line ends the whole render.
            throw Failure { file.getFileName() + " line " + juce::String (i + 1) + ": " + failure.message };
        }
    }
    return changes;
}

} // namespace

std::pair<int, float> parseAssignment (const juce::String& assignment)
{
    // A missing "=" gets its own message, because the split below would otherwise yield an empty
    // value.
    if (! assignment.containsChar ('='))
        throw Failure { "expected id=value, not " + assignment };
    // Splits at the first "=", so "mix=0.5" gives id "mix" and value "0.5". Any further "=" stays
    // in the value text, which parseNumber then rejects.
    return parseSetting (assignment.upToFirstOccurrenceOf ("=", false, false),
                         assignment.fromFirstOccurrenceOf ("=", false, false));
}

RenderOptions parseRenderArguments (const juce::StringArray& args, const char* usage)
{
    RenderOptions options;
    juce::StringArray positional;

    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        // Consumes the argument after an option by advancing the loop index, so that value is
        // never seen as an option or a file name.
        const auto next = [&]() -> juce::String
        {
            if (i + 1 >= args.size())
                throw Failure { arg + " needs a value" };
            return args[++i];
        };

        if (arg == "--help" || arg == "-h")
        {
            std::fputs (usage, stdout);
            // Leaves the program at once, so nothing after --help is parsed or run.
            std::exit (0);
        }
        else if (arg == "--type")
        {
            const auto type = next();
            if (type != "1" && type != "2" && type != "3")
                throw Failure { "--type takes 1, 2 or 3, not " + type };
            // Maps types 1, 2 and 3 to 0, 0.5 and 1.0. As part of settings, it is applied after
            // any preset, in command-line order with --set.
            options.settings.emplace_back (zr4172::index (zr4172::ParameterIndex::phaserType),
                                           0.5f * static_cast<float> (type.getIntValue() - 1));
        }
        else if (arg == "--set")
        {
            options.settings.push_back (parseAssignment (next()));
        }
        else if (arg == "--at")
        {
            // --at takes two values, the time and then either id=value or preset=FILE.
            const auto time = next();
            const auto assignment = next();
            try
            {
                // A preset change gets index -1 and value 0. Its file is resolved against the
                // working directory, just like the other file arguments.
                if (assignment.startsWith ("preset="))
                    options.automation.push_back ({ parseTime (time), -1, 0.0f,
                                                    juce::File::getCurrentWorkingDirectory().getChildFile (
                                                        assignment.fromFirstOccurrenceOf ("=", false, false)) });
                else
                    options.automation.push_back (makeChange (parseTime (time), parseAssignment (assignment)));
            }
            catch (const Failure& failure)
            {
                // Prefixes the inner message with the whole --at clause, so the user can see which
                // of several failed.
                throw Failure { "--at " + time + " " + assignment + ": " + failure.message };
            }
        }
        else if (arg == "--automation")
        {
            const auto changes = readAutomationFile (juce::File::getCurrentWorkingDirectory().getChildFile (next()));
            // Appended in file order; the stable sort at the end then orders them by time among
            // all --at changes.
            options.automation.insert (options.automation.end(), changes.begin(), changes.end());
        }
        else if (arg == "--preset")
        {
            // A later --preset replaces an earlier one; only one preset is loaded at the start.
            options.preset = juce::File::getCurrentWorkingDirectory().getChildFile (next());
        }
        else if (arg == "--tempo")
        {
            options.tempo = parseNumber (next(), "--tempo");
            if (! (options.tempo >= 1.0 && options.tempo <= 999.0))
                throw Failure { "--tempo must lie within 1..999 BPM" };
        }
        else if (arg == "--block")
        {
            const double block = parseNumber (next(), "--block");
            // The floor comparison rejects fractions such as 256.5, which the range test alone
            // would let through.
            if (! (block >= 1.0 && block <= 65536.0) || block != std::floor (block))
                throw Failure { "--block must be a whole number within 1..65536" };
            options.blockSize = static_cast<int> (block);
        }
        else if (arg.startsWith ("--"))
        {
            throw Failure { "unknown option: " + arg };
        }
        else
        {
            positional.add (arg);
        }
    }

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    // One name is the output, and the demo stays on. Two names are input and output, and useDemo
    // is turned off.
    if (positional.size() == 1)
    {
        options.output = cwd.getChildFile (positional[0]);
    }
    else if (positional.size() == 2)
    {
        options.useDemo = false;
        options.input = cwd.getChildFile (positional[0]);
        options.output = cwd.getChildFile (positional[1]);
    }
    else
    {
        throw Failure { positional.isEmpty() ? "no output file given (see --help)"
                                             : "too many file names (see --help)" };
    }

    // Compares the two resolved paths, so the input can never be replaced by the output it is
    // being rendered into.
    if (! options.useDemo && options.input == options.output)
        throw Failure { "refusing to overwrite the input file " + options.input.getFullPathName() };

    // Changes at the same time keep the order they were given in.
    std::stable_sort (options.automation.begin(), options.automation.end(),
                      [] (const Change& a, const Change& b) { return a.seconds < b.seconds; });
    return options;
}

juce::AudioBuffer<float> readRenderInput (const RenderOptions& options, double& sampleRate)
{
    // The demo is generated at its own fixed rate, which then becomes the render's rate.
    if (options.useDemo)
    {
        sampleRate = demoSampleRate;
        return makeDemoSignal();
    }

    if (! options.input.existsAsFile())
        throw Failure { "no such file: " + options.input.getFullPathName() };

    juce::WavAudioFormat wav;
    auto stream = options.input.createInputStream();
    if (stream == nullptr)
        throw Failure { "cannot read " + options.input.getFullPathName() };

    // With true, the reader owns the stream on success and deletes it on failure. The release
    // hands the stream over so it is never owned twice.
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (stream.release(), true));
    if (reader == nullptr)
        throw Failure { "unsupported format (WAV expected): " + options.input.getFullPathName() };
    if (reader->numChannels < 1 || reader->numChannels > 2)
        throw Failure { "unsupported format: " + juce::String (reader->numChannels)
                        + " channels (mono or stereo expected)" };
    // AudioBuffer sizes are int, so the length is bounded before the cast below.
    if (reader->lengthInSamples > std::numeric_limits<int>::max() / 2)
        throw Failure { "file too long: " + options.input.getFullPathName() };

    sampleRate = reader->sampleRate;
    juce::AudioBuffer<float> audio (static_cast<int> (reader->numChannels), static_cast<int> (reader->lengthInSamples));
    // The two true flags ask for both the left and right source channels; a mono buffer has only
    // channel 0 to receive them.
    if (! reader->read (&audio, 0, audio.getNumSamples(), 0, true, true))
        throw Failure { "cannot read the audio of " + options.input.getFullPathName() };
    return audio;
}

void writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate)
{
    // Any leftover ".part" from an earlier run is deleted first, so the new file starts empty.
    const auto temporary = file.getSiblingFile (file.getFileName() + ".part");
    temporary.deleteFile();
    {
        auto stream = temporary.createOutputStream();
        if (stream == nullptr)
            throw Failure { "cannot write " + file.getFullPathName() };

        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (stream.get(), sampleRate, static_cast<unsigned> (audio.getNumChannels()), 32, {}, 0));
        if (writer == nullptr)
            throw Failure { "cannot write a WAV file at " + juce::String (sampleRate) + " Hz" };
        // The writer now owns the stream. It is released only after createWriterFor succeeds, so
        // on failure the unique_ptr still deletes it.
        stream.release();
        if (! writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()))
            throw Failure { "writing failed: " + file.getFullPathName() };
    }
    if (! temporary.moveFileTo (file))
        throw Failure { "cannot write " + file.getFullPathName() };
}

int outputChannelsFor (const RenderOptions& options, int inputs, float stereoAtStart,
                       const std::function<bool (const juce::File&)>& presetHasStereo)
{
    constexpr int stereo = index (ParameterIndex::stereo);
    // For example, a mono input with stereo at 0 and "--at 3 stereo=1" gives 2 channels. A stereo
    // input always gives 2, through the max below.
    const bool spreadEver = stereoAtStart > 0.0f
        || std::any_of (options.automation.begin(), options.automation.end(),
                        [&presetHasStereo] (const Change& c) {
                            // A preset change counts when the callback finds stereo on in that
                            // file; a parameter change counts only for the stereo parameter above
                            // 0.
                            return c.preset.has_value() ? presetHasStereo (*c.preset)
                                                        : c.index == stereo && c.value > 0.0f;
                        });
    return std::max (inputs, spreadEver ? 2 : 1);
}

juce::AudioBuffer<float> renderBlocks (juce::AudioProcessor& processor, const RenderOptions& options,
                                       const juce::AudioBuffer<float>& input, double sampleRate, int outputs,
                                       const std::function<void (const Change&)>& apply)
{
    const int inputs = input.getNumChannels();
    const int block = options.blockSize;
    FixedTempo tempo;
    tempo.bpm = options.tempo;
    // Set before prepareToPlay so the tempo can be read from the first block on.
    processor.setPlayHead (&tempo);
    processor.prepareToPlay (sampleRate, block);

    const int length = input.getNumSamples();
    // The output is exactly as long as the input, so no tail is added after the last input sample.
    juce::AudioBuffer<float> output (outputs, length);
    // Sized for the output channels. When a mono input renders to stereo, channel 1 starts each
    // block as silence from clear().
    juce::AudioBuffer<float> buffer (outputs, block);
    juce::MidiBuffer midi;
    // Progress is shown only when stderr is a terminal and the input runs over 10 seconds.
    const bool showProgress = ::isatty (STDERR_FILENO) != 0 && length > sampleRate * 10.0;
    size_t nextChange = 0;

    for (int start = 0; start < length; start += block)
    {
        // The last block may be short: 1000 samples with block 512 give blocks of 512 and 488.
        const int n = std::min (block, length - start);

        // A host hands over the values for a block before the block: every change whose time
        // falls before the block's end takes effect from its first sample.
        for (; nextChange < options.automation.size(); ++nextChange)
        {
            const auto& change = options.automation[nextChange];
            // A change lands on sample floor(seconds × rate). At 0.02 s and 44100 Hz that is
            // sample 882; with block 512, it falls before the second block's end at 1024, so it
            // takes effect from sample 512.
            if (std::floor (change.seconds * sampleRate) >= static_cast<double> (start + n))
                break;
            apply (change);
        }

        // Shrinks or restores the block length. Keeping the allocation avoids reallocating, though
        // existing content is not kept.
        buffer.setSize (outputs, n, false, false, true);
        buffer.clear();
        for (int ch = 0; ch < inputs; ++ch)
            buffer.copyFrom (ch, 0, input, ch, start, n);
        // The MIDI buffer stays empty throughout.
        processor.processBlock (buffer, midi);
        for (int ch = 0; ch < outputs; ++ch)
            output.copyFrom (ch, start, buffer, ch, 0, n);

        // Updates the line once every 256 blocks, overwriting it in place with a carriage return.
        if (showProgress && (start / block) % 256 == 0)
            std::fprintf (stderr, "\rrendering %3d%%", static_cast<int> (100.0 * start / length));
    }
    if (showProgress)
        std::fputs ("\rrendering 100%\n", stderr);

    processor.releaseResources();
    // Cleared because tempo is a local that dies when this function returns.
    processor.setPlayHead (nullptr);
    return output;
}

int runCommandLine (const char* name, int argc, char** argv, const std::function<int (const juce::StringArray&)>& run)
{
    // Sets up the framework for the whole of run, including the processor and its file access.
    juce::ScopedJuceInitialiser_GUI framework;
    juce::StringArray args;
    // Skips argv[0], the program's name.
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    try
    {
        return run (args);
    }
    catch (const Failure& failure)
    {
        // Only a Failure is caught here and turned into a message with exit code 1.
        std::fprintf (stderr, "%s: %s\n", name, failure.message.toRawUTF8());
        return 1;
    }
}

} // namespace zr4172::tools
