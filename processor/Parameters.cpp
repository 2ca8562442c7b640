// Strovia ZR4172 — the ten host parameters: the texts a host shows for their values.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "processor/Parameters.h"

#include <cmath>

juce::String zr4172::getParameterDisplayText (int index, float value)
{
    if (! isValidParameterIndex (index))
        return {};

    switch (parameterTable[index].kind)
    {
        case ParameterKind::onOffSwitch:
            // What the audio does: only a value above 0 switches on (a negative or NaN one
            // from a host is off).
            return isSwitchOn (value) ? "On" : "Off";
        case ParameterKind::modelType:
            // The model that plays, so a NaN from a host reads "Type 1" as it sounds.
            return "Type " + juce::String (modelIndexForTypeValue (value) + 1);
        case ParameterKind::divisions:
        case ParameterKind::continuous: break;
    }

    // The value x 10 with two decimals, rounded half up (whole hundredths of the shown number);
    // printf alone would round the binary value to even.
    const double hundredths = std::floor (static_cast<double> (value) * 1000.0 + 0.5);
    return juce::String (hundredths / 100.0, 2);
}
