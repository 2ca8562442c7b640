// Strovia ZR4172 — what the LV2 control ports say of their values, for hosts' own controls.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/RateLaws.h"
#include "processor/Parameters.h"

#include "Turtle.h"

using zr4172::turtle::decimal;
using zr4172::turtle::quoted;

namespace
{
juce::String scalePoints (const juce::StringArray& labels, const juce::Array<float>& values)
{
    juce::String turtle = "\t\tlv2:portProperty lv2:enumeration ;\n\t\tlv2:scalePoint";
    for (int i = 0; i < labels.size(); ++i)
        turtle << (i == 0 ? " " : " ,\n\t\t\t") << "[ rdfs:label " << quoted (labels[i]) << " ; rdf:value "
               << decimal (values[i]) << " ]";
    return turtle + " ;\n";
}
} // namespace

// The hosts' controls offer exactly the values the window writes: the switches as toggles,
// the type lever's three positions and the synced-rate knob's nineteen steps by name. Names,
// ranges and defaults stay those of the parameter table.
juce::String zr4172_lv2PortProperties (int parameterIndex)
{
    using namespace zr4172;
    if (! isValidParameterIndex (parameterIndex))
        return {};

    switch (parameterTable[parameterIndex].kind)
    {
        case ParameterKind::onOffSwitch: return "\t\tlv2:portProperty lv2:toggled ;\n";
        case ParameterKind::modelType:
        {
            juce::StringArray labels;
            juce::Array<float> values;
            for (const float value : { 0.0f, 0.5f, 1.0f })
            {
                labels.add (getParameterDisplayText (parameterIndex, value));
                values.add (value);
            }
            return scalePoints (labels, values);
        }
        case ParameterKind::divisions:
        {
            juce::StringArray labels;
            juce::Array<float> values;
            for (int step = 0; step < numSyncDivisions; ++step)
            {
                labels.add (syncDivisions[step].name);
                // The knob snaps to whole intervals in double and hands the processor a float.
                values.add (static_cast<float> (step * syncKnobInterval));
            }
            return scalePoints (labels, values);
        }
        case ParameterKind::continuous: break;
    }
    return {};
}
