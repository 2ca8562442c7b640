// Strovia ZR4172 — what the artwork generator's painting files share: the palette, the window's
// size, the knob sizes, where each control sits, and the chrome ring that rims knobs, lamps,
// the lever and the plate's screws.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Painting.h"
#include "artwork/PictureTable.h"
#include "layout/WindowLayout.h"

namespace zr4172::artwork
{

inline const juce::Colour paintLight { 0xff2f6a72 };
inline const juce::Colour paintDark { 0xff173c43 };
inline const juce::Colour ink { 0xfff0e7cf };
inline const juce::Colour brass { 0xffd6a24a };
inline const juce::Colour lampAmber { 0xffffb23a };
inline const juce::Colour lampRed { 0xffff3a2a };
inline const juce::Colour panelTop { 0xff2a2c31 };
inline const juce::Colour panelBottom { 0xff18191c };
inline const juce::Colour dialogInk { 0xffd3d3d3 };

inline constexpr int windowWidth = layout::windowWidth;
inline constexpr int windowHeight = layout::windowHeight;

// Knob geometry: the pointer sweeps inside the scale printed on the face.
inline constexpr float largeKnobRadius = 24.0f;
inline constexpr float smallKnobRadius = 17.5f;

inline juce::Rectangle<float> boundsOf (const layout::Child& c)
{
    return { (float) c.x, (float) c.y, (float) c.width, (float) c.height };
}

/** Where the control showing a picture sits in the window. */
inline juce::Rectangle<float> windowBounds (Picture picture)
{
    const auto* c = layout::controlShowing (picture);
    jassert (c != nullptr);
    return c != nullptr ? boundsOf (*c) : juce::Rectangle<float>();
}

/** A polished metal ring between two radii (a disc when inner is 0), lit from the upper left. */
inline void fillChromeRing (juce::Graphics& g, juce::Point<float> centre, float outer, float inner)
{
    juce::ColourGradient metal (juce::Colour (0xffeef1f3), centre.translated (-outer, -outer),
                                juce::Colour (0xff6d7277), centre.translated (outer, outer), false);
    metal.addColour (0.45, juce::Colour (0xffb9bec3));
    metal.addColour (0.55, juce::Colour (0xff8b9095));
    juce::Path ring;
    ring.addEllipse (juce::Rectangle<float> (outer * 2.0f, outer * 2.0f).withCentre (centre));
    ring.addEllipse (juce::Rectangle<float> (inner * 2.0f, inner * 2.0f).withCentre (centre));
    ring.setUsingNonZeroWinding (false);
    g.setGradientFill (metal);
    g.fillPath (ring);
}

} // namespace zr4172::artwork
