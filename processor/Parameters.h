// Strovia ZR4172 — the ten host parameters, described once.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/ParameterIndex.h"
#include "dsp/ModuleFramework.h"

#include <juce_core/juce_core.h>

#include <cmath>
#include <optional>

namespace zr4172
{

constexpr int numPrograms = 12;
constexpr int numChannels = 2;
constexpr int numModels = 3;

/** How a parameter's normalised value is shown and stored. */
enum class ParameterKind
{
    onOffSwitch, // "On"/"Off"; stored as "true"/"false"
    modelType,   // "Type 1".."Type 3"; stored as the model index
    divisions,   // the sync divisions; shown like a continuous value, stored as a step of 18
    continuous   // shown as value x 10, stored with five decimals
};

struct ParameterInfo
{
    const char* id;
    float defaultValue;
    ParameterKind kind;
    std::optional<ModelParameter> modelParameter; // the same setting in the models; none when the processor keeps it
};

/** The one parameter table: host names and ids, defaults, display and storage rules, and
    the model parameter each one drives. Everyone iterates this. */
inline constexpr ParameterInfo parameterTable[numParameters] = {
    { "onBypass", 1.0f, ParameterKind::onOffSwitch, std::nullopt },
    { "phaserType", 0.0f, ParameterKind::modelType, std::nullopt },
    { "rate", 0.5f, ParameterKind::continuous, modelRate },
    { "rateSync", 0.5f, ParameterKind::divisions, modelRateSync },
    { "depth", 0.5f, ParameterKind::continuous, modelDepthType },
    { "feedback", 0.5f, ParameterKind::continuous, modelFeedback },
    { "mix", 0.5f, ParameterKind::continuous, modelMix },
    { "level", 0.5f, ParameterKind::continuous, modelLevel },
    { "stereo", 0.0f, ParameterKind::onOffSwitch, modelStereoOn },
    { "sync", 0.0f, ParameterKind::onOffSwitch, modelSyncOn },
};

/** A switch parameter is on above 0; a negative or NaN value from a host is off. The audio,
    the texts, the saved documents and the window all follow this one rule. */
inline bool isSwitchOn (float value) noexcept
{
    return value > 0.0f;
}

inline bool isValidParameterIndex (int index) noexcept
{
    return static_cast<unsigned> (index) < static_cast<unsigned> (numParameters);
}

/** The entry of a parameter in the table. */
constexpr const ParameterInfo& parameterInfo (ParameterIndex parameter) noexcept
{
    return parameterTable[index (parameter)];
}

/** Index of a parameter id ("onBypass" ...), compared exactly; -1 for anything else. */
inline int parameterIndexForId (const juce::String& id)
{
    for (int i = 0; i < numParameters; ++i)
        if (id == parameterTable[i].id)
            return i;
    return -1;
}

/** Model chosen by a "phaserType" value: ceil(value x 2). Hosts can send values outside 0..1
    or NaN; those select the nearest model (NaN the first) instead of indexing past the three. */
inline int modelIndexForTypeValue (float value) noexcept
{
    if (! (value > 0.0f))
        return 0;
    if (value > 0.5f)
        return 2;
    return 1;
}

/** The host's text for a value: "On"/"Off", "Type n", or value x 10 with two decimals
    rounded half up. */
juce::String getParameterDisplayText (int index, float value);

} // namespace zr4172
