// Strovia ZR4172 — frame arithmetic shared by the film-strip controls.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "controls/FilmStrip.h"

#include <cmath>
#include <limits>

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
    // Frame k owns the proportions above (k − 1) / lastFrame up to k / lastFrame. A value on a
    // step must stay on it on every path: the product can land a hair above the step (0.07 ×
    // 100 gives 7.000000000000001), and a value that went through the host's float parameter
    // comes back a float's precision off (0.74 returns as 0.7400000095), which would show the
    // frame above once the value is read back from the processor.
    const auto floatPrecision = proportion * static_cast<double> (std::numeric_limits<float>::epsilon());
    const auto position = proportion * lastFrame;
    const auto nearestStep = std::round (position);
    const auto onStep = std::abs (position - nearestStep) <= floatPrecision * lastFrame;
    return static_cast<int> (onStep ? nearestStep : std::ceil (position));
}

void drawFilmStripFrame (juce::Graphics& g, const ScaledPicture& strip, int frame, int frameWidth, int frameHeight,
                         juce::Rectangle<int> destination)
{
    if (! strip.isValid() || frameWidth <= 0 || frameHeight <= 0)
        return;

    strip.drawArea (g, { 0, frame * frameHeight, frameWidth, frameHeight }, destination);
}

} // namespace zr4172
