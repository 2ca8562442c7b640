// Strovia ZR4172 — the factory presets in an LV2 host's own preset list.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "processor/FactoryPresets.h"
#include "processor/Parameters.h"

#include "Turtle.h"

using zr4172::turtle::decimal;
using zr4172::turtle::quoted;

// Each preset carries the control port values, so that the host's controls show the preset's
// values at once, with or without the window, and a state string the wrapper hands to the
// processor, which loads the preset into the live channel of the current program as the
// window's menu does and names it after its path.
juce::String zr4172_lv2PresetsTurtle (const juce::String& pluginUri, const juce::String& stateKey)
{
    // The state key the presets use is a property of the plug-in's own, and properties carry
    // a label.
    juce::String turtle;
    turtle << "<" << stateKey << ">\n\trdfs:label \"Strovia ZR4172 state\" .\n\n";
    int number = 0;
    for (const auto& preset : zr4172::factory::hostPresets())
    {
        turtle << "<" << pluginUri << ":factory-preset-" << ++number << ">\n"
               << "\ta pset:Preset ;\n"
               << "\tlv2:appliesTo <" << pluginUri << "> ;\n"
               << "\trdfs:label " << quoted (preset.label) << " ;\n"
               << "\tlv2:port";
        for (int i = 0; i < zr4172::numParameters; ++i)
            turtle << (i == 0 ? " " : " ,\n\t\t") << "[ lv2:symbol " << quoted (zr4172::parameterTable[i].id)
                   << " ; pset:value " << decimal (preset.values[static_cast<size_t> (i)]) << " ]";
        turtle << " ;\n"
               << "\tstate:state [ <" << stateKey << "> " << quoted (preset.state.toBase64Encoding()) << " ] .\n\n";
    }
    return turtle;
}
