// Strovia ZR4172 — the bank of twelve A/B programs and the live values.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "processor/Parameters.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <vector>

namespace zr4172
{

/** One program of the bank: two complete settings, "A" (0) and "B" (1). Values are read by
    the audio thread and written from any thread, so they are atomics; the paths belong to the
    message thread (the names hosts read from any thread are published apart, ProgramNames). */
struct ProgramSlot
{
    std::atomic<int> activeChannel { 0 };
    juce::String presetPath[numChannels];
    std::atomic<float> values[numChannels][numParameters];
};

/** The programs' names (the preset file names without extension), which hosts read from any
    thread, their audio thread included, while the message thread renames programs.

    Each rename publishes a new immutable table through an atomic pointer. A reader announces
    itself in a counter, takes the table and copies the name (a reference count, no
    allocation), and leaves; it never waits. A replaced table is freed by a later rename that
    finds no reader inside, or with this object, so no reader ever copies from freed memory.
    set() belongs to the message thread. */
class ProgramNames
{
public:
    ProgramNames();
    ~ProgramNames();

    /** Any thread; lock-free. Empty outside the bank. */
    juce::String get (int program, int channel) const;
    /** Message thread. */
    void set (int program, int channel, const juce::String& name);

private:
    struct Table
    {
        juce::String names[numPrograms][numChannels];
    };

    std::atomic<const Table*> current;
    mutable std::atomic<int> readers { 0 };
    std::vector<std::unique_ptr<const Table>> retired;

    friend struct ProgramNamesProbe; // the tests' view of the readers and the retired tables
    JUCE_DECLARE_NON_COPYABLE (ProgramNames)
};

/** Everything the user sets: twelve programs of two channels, each channel ten normalised
    values and the path of the preset file it was last loaded from or saved to, plus the
    current program and the live values the audio callback reads.

    Invariant kept by its callers: the live values equal the active channel of the current
    program, except right after copyChannel and setActiveChannel, which change the bank only.
    Out-of-range program, channel and parameter indices are ignored on write and read as 0 or
    an empty string. Values, indices and the active channels are atomics written whole with
    relaxed ordering (hosts change parameters from their audio thread too); the preset paths
    belong to the message thread, and the program names derived from them may be read from
    any thread (getProgramName). Nothing here locks, allocates on the audio path or notifies
    anyone: the processor tells the host and raises its change flags. */
class ProgramBank
{
public:
    ProgramBank();

    /** Every channel of every program to the defaults with the path "Init.szrp", program 0
        and channel A current, the live values to the defaults. */
    void initialise();

    static bool isValidProgram (int program) noexcept
    {
        return static_cast<unsigned> (program) < static_cast<unsigned> (numPrograms);
    }
    static bool isValidChannel (int channel) noexcept
    {
        return static_cast<unsigned> (channel) < static_cast<unsigned> (numChannels);
    }

    int getCurrentProgram() const noexcept { return currentProgram.load (std::memory_order_relaxed); }
    /** Makes a program current without touching the live values; false when out of range. */
    bool selectProgram (int program) noexcept;

    int getActiveChannel (int program) const noexcept;
    void setActiveChannel (int program, int channel) noexcept;
    int getCurrentChannel() const noexcept { return getActiveChannel (getCurrentProgram()); }

    float getValue (int program, int channel, int index) const noexcept;
    void setValue (int program, int channel, int index, float value) noexcept;

    /** The value of the active channel of the current program (what the host reads). */
    float getCurrentValue (int index) const noexcept;
    /** The live value the audio callback uses. */
    float getLiveValue (int index) const noexcept;
    float getLiveValue (ParameterIndex parameter) const noexcept { return getLiveValue (index (parameter)); }
    /** Stores a value into the active channel of the current program and into the live values. */
    void storeLiveValue (int index, float value) noexcept;

    juce::String getPresetPath (int program, int channel) const;
    void setPresetPath (int program, int channel, const juce::String& path);
    /** The name of a channel's preset path (presetNameFromPath); any thread, lock-free. */
    juce::String getProgramName (int program, int channel) const { return names.get (program, channel); }

    /** Copies the ten values of one channel of a program to its other channel; the preset path
        and the live values stay. */
    void copyChannel (int program, int from, int to) noexcept;

private:
    ProgramSlot programs[numPrograms];
    ProgramNames names;
    std::atomic<int> currentProgram { 0 };
    std::atomic<float> liveValues[numParameters];
};

} // namespace zr4172
