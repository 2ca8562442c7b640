// Strovia ZR4172 — the factory presets.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "processor/FactoryPresets.h"

#include "common/RateLaws.h"
#include "processor/PatchCodec.h"
#include "processor/PatchXml.h"
#include "processor/PresetFolder.h"
#include "processor/ProgramBank.h"

#include <algorithm>
#include <cmath>

namespace zr4172::factory
{
namespace
{
// Synced presets keep, as their free rate, what their division runs at at this tempo.
constexpr double referenceBpm = 120.0;

double divisionHz (int row)
{
    // One eighth note lasts 0.25 s at 120 BPM. For example, a division of 2 eighths cycles in 0.5
    // s, which gives 2 Hz.
    return 1.0 / (static_cast<double> (syncDivisions[row].cycleEighths) * 0.5 * (60.0 / referenceBpm));
}

/** The division whose rate at the reference tempo lies nearest to hz, by ratio. */
int nearestDivision (double hz)
{
    // Starting at row 0 and replacing only on a strictly nearer row means a tie goes to the lower
    // row. For example, at 0.3 Hz a 0.25 Hz row (ratio 1.2) beats a 0.5 Hz row (ratio 1.67).
    int best = 0;
    for (int row = 1; row < numSyncDivisions; ++row)
        if (std::abs (std::log (divisionHz (row) / hz)) < std::abs (std::log (divisionHz (best) / hz)))
            best = row;
    return best;
}

juce::String text (std::string_view s)
{
    // A string_view need not end in a terminator, so its size is passed explicitly.
    return juce::String::fromUTF8 (s.data(), static_cast<int> (s.size()));
}
} // namespace

int divisionIndex (const FactoryPreset& preset)
{
    for (int row = 0; row < numSyncDivisions; ++row)
        if (preset.sweep.division == syncDivisions[row].name)
            return row;
    return -1;
}

double rateValueForHz (double hz)
{
    // For example, 0 Hz gives 0, 2 Hz gives log 9 / log 81 = 0.5, and 20 Hz gives 1. Faster rates
    // are clamped to 1.
    return juce::jlimit (0.0, 1.0, std::log (1.0 + hz / 0.25) / std::log (81.0));
}

std::array<float, numParameters> parameterValues (const FactoryPreset& preset)
{
    const bool isSynced = ! preset.sweep.division.empty();
    // A free-running preset still gets a division row, the one nearest its rate, so that switching
    // sync on lands on a close division.
    const int row = isSynced ? divisionIndex (preset) : nearestDivision (preset.sweep.hz);
    const double hz = isSynced ? divisionHz (row) : preset.sweep.hz;

    // The array is zero-initialised, so any parameter not set below stays at 0.
    std::array<float, numParameters> values {};
    values[index (ParameterIndex::onBypass)] = 1.0f;
    // Types 1, 2 and 3 become 0, 0.5 and 1.
    values[index (ParameterIndex::phaserType)] = 0.5f * static_cast<float> (preset.type - 1);
    values[index (ParameterIndex::rate)] = static_cast<float> (rateValueForHz (hz));
    // The row is stored as a fraction of syncSteps.
    values[index (ParameterIndex::rateSync)] = static_cast<float> (row) / static_cast<float> (syncSteps);
    values[index (ParameterIndex::depth)] = preset.depth;
    values[index (ParameterIndex::feedback)] = preset.feedback;
    values[index (ParameterIndex::mix)] = preset.mix;
    values[index (ParameterIndex::level)] = preset.level;
    values[index (ParameterIndex::stereo)] = preset.stereo ? 1.0f : 0.0f;
    values[index (ParameterIndex::sync)] = isSynced ? 1.0f : 0.0f;
    return values;
}

juce::File presetFileIn (const juce::File& presetFolder, const FactoryPreset& preset)
{
    // For example, "Tempo/One Bar Sweep.szrp".
    return presetFolder.getChildFile (text (preset.folder)).getChildFile (text (preset.name) + presetFileExtension);
}

void applyTo (StroviaZR4172AudioProcessor& processor, const FactoryPreset& preset)
{
    const auto values = parameterValues (preset);
    // Each parameter is set in index order and the host is notified of each change.
    for (int index = 0; index < numParameters; ++index)
        processor.setParameterAndNotifyHost (index, values[static_cast<size_t> (index)]);
}

bool writePresetFile (StroviaZR4172AudioProcessor& processor, const juce::File& file)
{
    auto document = processor.createStateXml (true);
    // The write is attempted only after create() has succeeded in making the file and its folders.
    return file.create() && document->writeTo (file, juce::XmlElement::TextFormat());
}

juce::String describeAsMarkdown()
{
    juce::String markdown;
    std::string_view folder;
    for (const auto& preset : factoryPresets)
    {
        // A heading is written each time the folder changes from the previous row, so the table
        // must keep each folder's presets together.
        if (preset.folder != folder)
        {
            folder = preset.folder;
            markdown << "\n### " << text (folder) << "\n\n";
        }
        // For example, "0.35 Hz" for a free-running preset or "sync 1/4" for a synced one.
        const auto sweep = preset.sweep.division.empty() ? juce::String (preset.sweep.hz, 2) + " Hz"
                                                         : "sync " + text (preset.sweep.division);
        markdown << "- **" << text (preset.name) << "** (Type " << preset.type << ", " << sweep
                 << (preset.stereo ? ", stereo" : "") << "): " << text (preset.use) << "\n";
    }
    // This drops the newline written before the first heading.
    return markdown.trimStart();
}

std::vector<HostPreset> hostPresets()
{
    std::vector<HostPreset> presets;
    for (const auto& preset : factoryPresets)
    {
        // The preset document as the plug-in saves it, and the values as it reads them back.
        ProgramBank bank;
        const auto values = parameterValues (preset);
        for (int i = 0; i < numParameters; ++i)
            bank.setValue (0, 0, i, values[static_cast<size_t> (i)]);
        // The values go through the preset document and are read back, so the host's values are
        // exactly what loading the file would produce.
        auto document = patch::createPresetDocument (bank);

        HostPreset host;
        patch::readPresetDocument (document.get(),
                                   [&host] (int i, float value) { host.values[static_cast<size_t> (i)] = value; });
        host.path = text (preset.folder) + "/" + text (preset.name) + presetFileExtension;
        // Every name in the table as it stands occurs once, so each label is the bare name.
        const bool nameRepeats =
            std::count_if (factoryPresets.begin(), factoryPresets.end(),
                           [&preset] (const FactoryPreset& other) { return other.name == preset.name; })
            > 1;
        host.label = nameRepeats ? text (preset.folder) + "/" + text (preset.name) : text (preset.name);
        // host.state receives the host chunk wrapping the document together with its path.
        writePatchChunk (*patch::createHostPresetDocument (host.path, std::move (document)), host.state);
        presets.push_back (std::move (host));
    }
    return presets;
}

} // namespace zr4172::factory
