// Strovia ZR4172 — values and strings written into the LV2 plug-in's description.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <juce_core/juce_core.h>

namespace zr4172::turtle
{

/** A float as Turtle reads it back to the same float: nine significant digits, and always a
    decimal (an integer literal would be read as another type). */
inline juce::String decimal (float value)
{
    auto text = juce::String::formatted ("%.9g", static_cast<double> (value));
    if (! text.containsAnyOf (".eE"))
        text << ".0";
    return text;
}

inline juce::String quoted (const juce::String& text)
{
    return "\"" + text.replace ("\\", "\\\\").replace ("\"", "\\\"") + "\"";
}

} // namespace zr4172::turtle
