// Strovia ZR4172 — the factory presets, described once: the writer makes the ".szrp" files of
// factory-presets/ from this table, the LV2 plug-in offers them in the host's preset list, the
// tests load those files back against it, and the manual lists it.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "processor/StroviaZR4172AudioProcessor.h"

#include <array>
#include <string_view>
#include <vector>

namespace zr4172::factory
{

/** How fast a preset sweeps: a free-running rate in Hz, or a tempo division by its name on
    the synced-rate knob ("1/4", "1/8D" ...). */
struct Sweep
{
    double hz;
    std::string_view division; // empty: free-running
};

constexpr Sweep freeRunning (double hz)
{
    return { hz, {} };
}
constexpr Sweep synced (std::string_view division)
{
    return { 0.0, division };
}

/** One factory preset. Depth, feedback, mix and level are the knobs' 0..1 values (level 0.5
    is unity gain, 1 is +6 dB); each level was set so that the preset sounds about as loud as
    the others. Message thread only, like every use of the processor it fills. */
struct FactoryPreset
{
    std::string_view folder;
    std::string_view name;
    int type; // 1, 2 or 3
    Sweep sweep;
    float depth, feedback, mix, level;
    bool stereo;
    std::string_view use; // what it is for, as the manual says it
};

inline constexpr std::array<FactoryPreset, 14> factoryPresets { {
    { "Subtle", "Gentle Stereo Sway", 1, freeRunning (0.35), 0.55f, 0.25f, 0.35f, 0.55f, true,
      "Clean guitar and acoustic instruments: one soft notch drifting through the low mids, the two sides moving "
      "against each other." },
    { "Subtle", "Electric Piano Glow", 2, freeRunning (0.6), 0.40f, 0.30f, 0.40f, 0.61f, true,
      "Electric piano, organ and pads: a light four-stage shimmer that stays behind the notes." },
    { "Subtle", "Bass Motion", 1, freeRunning (0.25), 0.35f, 0.20f, 0.40f, 0.55f, false,
      "Bass and kick-heavy loops: a slow low sweep in mono, so the low end stays centred and mono-safe." },
    { "Slow Swirl", "Classic Two Stage", 1, freeRunning (0.5), 0.70f, 0.45f, 0.50f, 0.58f, false,
      "The plain two-stage phaser: one wide notch with a little positive feedback, for rhythm guitar." },
    { "Slow Swirl", "Classic Four Stage", 2, freeRunning (0.35), 0.75f, 0.55f, 0.50f, 0.63f, false,
      "The four-stage sound most players mean by 'phaser': two notches and a vocal sweep, for lead and rhythm "
      "guitar." },
    { "Slow Swirl", "Wide Stereo Swirl", 2, freeRunning (0.25), 0.80f, 0.60f, 0.50f, 0.61f, true,
      "A slow, wide four-stage sweep with the right side half a cycle behind the left: synths, strings, a whole mix "
      "bus." },
    { "Slow Swirl", "Ten Stage Drift", 3, freeRunning (0.14), 0.85f, 0.50f, 0.50f, 0.65f, true,
      "Five notches gliding over seven seconds: deep, airy movement for pads, drones and ambient guitar." },
    { "Tempo", "Quarter Note Pulse", 2, synced ("1/4"), 0.60f, 0.50f, 0.50f, 0.63f, false,
      "One sweep per beat, locked to the host: pulsing chords, funk guitar, clavinet." },
    { "Tempo", "Dotted Eighth Flutter", 1, synced ("1/8D"), 0.55f, 0.60f, 0.50f, 0.50f, true,
      "A dotted-eighth flutter that rolls against straight eighth notes: arpeggios and picked patterns." },
    { "Tempo", "One Bar Sweep", 2, synced ("1/1"), 0.80f, 0.60f, 0.50f, 0.62f, true,
      "One full sweep per bar in stereo: builds, breakdowns and sustained chords." },
    { "Tempo", "Two Bar Swell", 3, synced ("2/1"), 0.90f, 0.55f, 0.50f, 0.64f, true,
      "The ten-stage model over two bars: slow swells under pads and long guitar notes." },
    { "Extreme", "Jet Sweep", 3, freeRunning (0.1), 1.00f, 1.00f, 0.50f, 0.52f, true,
      "Full depth and full feedback at a ten-second sweep: the jet-plane roar for drums, noise and transitions." },
    { "Extreme", "Resonant Squelch", 1, freeRunning (0.6), 1.00f, 1.00f, 0.50f, 0.46f, false,
      "A whistling resonant peak swept across the whole range: funky, vocal, wah-like lines." },
    { "Extreme", "Wobble Vibrato", 2, freeRunning (4.0), 0.30f, 0.00f, 1.00f, 0.47f, false,
      "Only the phase-shifted signal: no notches but a seasick pitch wobble, strongest on low notes." },
} };

/** The ten parameter values of a preset, as set on the processor before it is saved: the
    effect on, the type as the type buttons set it, the sweep as a free rate (for a synced
    preset the division's rate at 120 BPM, which it keeps when sync is switched off) and as a
    division step. */
std::array<float, numParameters> parameterValues (const FactoryPreset& preset);

/** The division row a synced preset names, -1 for a free-running one or an unknown name. */
int divisionIndex (const FactoryPreset& preset);

/** The "rate" value whose free-running rate is hz (the inverse of freeRateHz), within 0..1. */
double rateValueForHz (double hz);

/** Where a preset's file lies below a preset folder: "Folder/Name.szrp". */
juce::File presetFileIn (const juce::File& presetFolder, const FactoryPreset& preset);

/** Sets the preset's values on the processor's live channel. */
void applyTo (StroviaZR4172AudioProcessor& processor, const FactoryPreset& preset);

/** Writes the processor's live channel to file as the plug-in saves a preset, creating the
    folders it needs; false when the file cannot be written. */
bool writePresetFile (StroviaZR4172AudioProcessor& processor, const juce::File& file);

/** The factory presets as a Markdown section for the manual: folders, names and uses. */
juce::String describeAsMarkdown();

/** A factory preset as a host's own preset list offers it. */
struct HostPreset
{
    /** Its name, with its folder in front ("Tempo/...") where another folder holds the same. */
    juce::String label;
    /** Where its file lies below the preset folder, the name the window shows it by. */
    juce::String path;
    /** The values the plug-in holds once it is loaded, as the host's controls show them. */
    std::array<float, numParameters> values;
    /** The state the host hands back when it is picked: a host chunk holding the preset
        document with its path (patch::createHostPresetDocument). */
    juce::MemoryBlock state;
};

/** Every factory preset, in the order of the table. */
std::vector<HostPreset> hostPresets();

} // namespace zr4172::factory
