// Strovia ZR4172 — frame arithmetic shared by the film-strip controls.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "controls/FilmStrip.h"

#include <cmath>

namespace zr4172
{

int filmStripFrame (double value, double minimum, double maximum, int numFrames, bool ascending)
{
    if (numFrames <= 0)
        return 0;

    auto proportion = maximum > minimum ? (value - minimum) / (maximum - minimum) : 0.0;
    if (! ascending)
        proportion = 1.0 - proportion;

    // Clamped before the conversion: a value outside the range (or NaN) must not index past the strip.
    proportion = juce::jlimit (0.0, 1.0, proportion);
    if (std::isnan (proportion))
        return 0;

    const auto lastFrame = numFrames - 1;
    auto frame = static_cast<int> (std::ceil (proportion * lastFrame));

    // The product can land a hair above an exact step (0.07 × 100 gives 7.000000000000001);
    // frame k owns the proportions above (k − 1) / lastFrame up to k / lastFrame, so step back
    // when the proportion does not exceed the frame below.
    if (frame > 0 && proportion <= static_cast<double> (frame - 1) / lastFrame)
        --frame;
    return frame;
}

void drawFilmStripFrame (juce::Graphics& g, const ScaledPicture& strip, int frame, int frameWidth, int frameHeight,
                         juce::Rectangle<int> destination)
{
    if (! strip.isValid() || frameWidth <= 0 || frameHeight <= 0)
        return;

    strip.drawArea (g, { 0, frame * frameHeight, frameWidth, frameHeight }, destination);
}

} // namespace zr4172
