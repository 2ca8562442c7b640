// Strovia ZR4172 — behaviour shared by the three phaser models.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/PhaserModel.h"

namespace zr4172
{
namespace
{
struct ModelParameterInfo
{
    const char* name;
    float defaultValue;
};

constexpr ModelParameterInfo modelParameterTable[numModelParameters] = {
    { "Bypass", 1.0f }, { "Rate", 0.5f }, { "RateSync", 0.5f }, { "DepthType", 0.5f }, { "Feedback", 0.5f },
    { "Mix", 0.5f },    { "Level", 0.5f }, { "StereoOn", 1.0f }, { "SyncOn", 0.0f },
};
} // namespace

PhaserModel::PhaserModel()
{
    parameters = std::make_unique<float[]> (numModelParameters);
    parameterCount = numModelParameters;

    for (int i = 0; i < numModelParameters; ++i)
        setParameter (i, getParameterDefault (i));
}

void PhaserModel::setParameter (int index, float value)
{
    if (index >= 0 && index < parameterCount)
        parameters[index] = value;
}

float PhaserModel::getParameterDefault (int index) const
{
    // "SyncOn" deliberately reports 0 like any index past the end of the defaults.
    return index >= 0 && index < modelSyncOn ? modelParameterTable[index].defaultValue : 0.0f;
}

const char* PhaserModel::getParameterName (int index) const
{
    return index >= 0 && index < numModelParameters ? modelParameterTable[index].name : "";
}

} // namespace zr4172
