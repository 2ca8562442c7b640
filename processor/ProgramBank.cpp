// Strovia ZR4172 — the bank of twelve A/B programs and the live values.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "processor/ProgramBank.h"

#include "processor/PresetFolder.h"

namespace zr4172
{
namespace
{
constexpr auto relaxed = std::memory_order_relaxed;
} // namespace

// Starts with one table of empty names, so get() always has a table to read even before any name
// is set.
ProgramNames::ProgramNames() : current (new Table()) {}

ProgramNames::~ProgramNames()
{
    delete current.load();
}

juce::String ProgramNames::get (int program, int channel) const
{
    if (! ProgramBank::isValidProgram (program) || ! ProgramBank::isValidChannel (channel))
        return {};

    // Sequentially consistent: set() must see this reader counted whenever it could still
    // hold a table that set() has just replaced.
    readers.fetch_add (1);
    // The copy is taken while this reader is counted, so set() keeps the table alive until the
    // copy is done.
    juce::String name = current.load()->names[program][channel];
    readers.fetch_sub (1);
    return name;
}

void ProgramNames::set (int program, int channel, const juce::String& name)
{
    if (! ProgramBank::isValidProgram (program) || ! ProgramBank::isValidChannel (channel))
        return;

    const auto* old = current.load();
    // An unchanged name returns early, so setting the same name again allocates nothing and
    // retires nothing.
    if (old->names[program][channel] == name)
        return;

    // Copy on write: the table in use is never modified, so a reader sees either the old name or
    // the new one, never a half-written string.
    auto fresh = std::make_unique<Table> (*old);
    fresh->names[program][channel] = name;
    // The replaced table goes to retired instead of being deleted, since a counted reader may
    // still be copying from it.
    retired.emplace_back (current.exchange (fresh.release()));

    // A reader that arrives from now on takes the new table; one that is not counted now has
    // left already, so every table replaced so far is free.
    if (readers.load() == 0)
        retired.clear();
}

ProgramBank::ProgramBank()
{
    initialise();
}

void ProgramBank::initialise()
{
    // Resets to program 0, channel 0 of each program, every path to "Init.szrp" (shown as "Init",
    // since presetNameFromPath cuts at the last dot, index 4) and every value to its default.
    currentProgram.store (0, relaxed);

    for (auto& program : programs)
    {
        program.activeChannel.store (0, relaxed);
        for (int channel = 0; channel < numChannels; ++channel)
        {
            // The pointer difference gives the program's index: 0 for the first, 1 for the next.
            setPresetPath (static_cast<int> (&program - programs), channel, "Init.szrp");
            for (int i = 0; i < numParameters; ++i)
                program.values[channel][i].store (parameterTable[i].defaultValue, relaxed);
        }
    }

    for (int i = 0; i < numParameters; ++i)
        liveValues[i].store (parameterTable[i].defaultValue, relaxed);
}

bool ProgramBank::selectProgram (int program) noexcept
{
    // An out-of-range program leaves the current one unchanged and reports false.
    if (! isValidProgram (program))
        return false;
    currentProgram.store (program, relaxed);
    return true;
}

int ProgramBank::getActiveChannel (int program) const noexcept
{
    // An out-of-range program reports channel 0.
    return isValidProgram (program) ? programs[program].activeChannel.load (relaxed) : 0;
}

void ProgramBank::setActiveChannel (int program, int channel) noexcept
{
    if (isValidProgram (program) && isValidChannel (channel))
        programs[program].activeChannel.store (channel, relaxed);
}

float ProgramBank::getValue (int program, int channel, int index) const noexcept
{
    // Any out-of-range index reads as 0.0f.
    if (! isValidProgram (program) || ! isValidChannel (channel) || ! isValidParameterIndex (index))
        return 0.0f;
    return programs[program].values[channel][index].load (relaxed);
}

void ProgramBank::setValue (int program, int channel, int index, float value) noexcept
{
    if (isValidProgram (program) && isValidChannel (channel) && isValidParameterIndex (index))
        programs[program].values[channel][index].store (value, relaxed);
}

float ProgramBank::getCurrentValue (int index) const noexcept
{
    const int program = getCurrentProgram();
    return getValue (program, getActiveChannel (program), index);
}

float ProgramBank::getLiveValue (int index) const noexcept
{
    return isValidParameterIndex (index) ? liveValues[index].load (relaxed) : 0.0f;
}

void ProgramBank::storeLiveValue (int index, float value) noexcept
{
    if (! isValidParameterIndex (index))
        return;

    // Writes the value to the active channel of the current program and to the live array; both
    // stores are relaxed, so another thread may see one before the other.
    const int program = getCurrentProgram();
    setValue (program, getActiveChannel (program), index, value);
    liveValues[index].store (value, relaxed);
}

juce::String ProgramBank::getPresetPath (int program, int channel) const
{
    if (! isValidProgram (program) || ! isValidChannel (channel))
        return {};
    return programs[program].presetPath[channel];
}

void ProgramBank::setPresetPath (int program, int channel, const juce::String& path)
{
    if (! isValidProgram (program) || ! isValidChannel (channel))
        return;
    programs[program].presetPath[channel] = path;
    // The display name is derived here, once per path change, so get() only copies a string.
    names.set (program, channel, presetNameFromPath (path));
}

void ProgramBank::copyChannel (int program, int from, int to) noexcept
{
    if (! isValidProgram (program) || ! isValidChannel (from) || ! isValidChannel (to))
        return;

    // Copies values only: the destination channel keeps its own preset path and name. With from
    // equal to to, each value is written back unchanged.
    for (int i = 0; i < numParameters; ++i)
        setValue (program, to, i, getValue (program, from, i));
}

} // namespace zr4172
