// Strovia ZR4172 — frame arithmetic shared by the film-strip controls.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "artwork/ScaledPicture.h"

#include <juce_graphics/juce_graphics.h>

namespace zr4172
{

/** The frame a slider control shows for value in minimum … maximum on a strip of numFrames:
    ceil (p × (numFrames − 1)) with p the value's proportion of the range (mirrored when the
    strip runs from maximum to minimum). Rounding is upwards: frame k shows the proportions
    above (k − 1) / (numFrames − 1) up to k / (numFrames − 1), so only exactly the minimum
    shows frame 0, and an exact step such as 0.07 shows its own frame although 0.07 × 100
    rounds to just above 7 in binary. Out-of-range values, an empty range and a strip without
    frames give the nearest legal frame (0 for no frames). Every film-strip slider uses this. */
int filmStripFrame (double value, double minimum, double maximum, int numFrames, bool ascending = true);

/** Draws frame `frame` of a vertical strip (frames of frameWidth × frameHeight window pixels
    stacked top to bottom) into destination, scaling it when the sizes differ, from the strip's
    pixels at the density the screen needs. Draws nothing for an invalid strip. */
void drawFilmStripFrame (juce::Graphics& g, const ScaledPicture& strip, int frame, int frameWidth, int frameHeight,
                         juce::Rectangle<int> destination);

} // namespace zr4172
