// Strovia ZR4172 — the three-position lever.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "controls/VarnokVerticalSwitch2.h"

#include "controls/FilmStrip.h"

#include <cmath>

namespace zr4172
{

namespace
{
constexpr int leverPositions = 3;
}

VarnokVerticalSwitch2::VarnokVerticalSwitch2 (const juce::String& name) : juce::Slider (name)
{
    setSliderStyle (juce::Slider::LinearVertical);
    setRange (0.0, 1.0, 0.0);
    // As the knobs: the lever leaves the keyboard with the host.
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
}

void VarnokVerticalSwitch2::setFilmStrip (const ScaledPicture& strip)
{
    filmStrip = strip;
    if (filmStrip.isValid())
    {
        setRange (0.0, 1.0, 0.5);
        numFrames = leverPositions;
        frameHeight = filmStrip.getHeight() / leverPositions;
        frameWidth = filmStrip.getWidth();
    }
    else
    {
        numFrames = 0;
    }
    repaint();
}

void VarnokVerticalSwitch2::setDragLength (double pixels)
{
    dragLength = pixels;
}

void VarnokVerticalSwitch2::paint (juce::Graphics& g)
{
    if (! filmStrip.isValid() || numFrames <= 0)
        return;

    const auto frame = filmStripFrame (getValue(), getMinimum(), getMaximum(), numFrames, frameOrderAscending);
    drawFilmStripFrame (g, filmStrip, frame, frameWidth, frameHeight, { 0, 0, frameWidth, frameHeight });
}

double VarnokVerticalSwitch2::dragScale() const
{
    // A lever not laid out yet, or a zero drag length, falls back to the plain track.
    const auto k = dragLength > 0.0 ? getHeight() / dragLength : 0.0;
    return k > 0.0 ? k : 1.0;
}

double VarnokVerticalSwitch2::proportionOfLengthToValue (double proportion)
{
    const auto k = dragScale();
    const auto stretched = dragInverted ? k * (1.0 - proportion) : k * proportion;
    // Past the covered fraction of the track the lever stays at its end position; clamping here
    // keeps the framework's range conversion inside its domain.
    return juce::Slider::proportionOfLengthToValue (juce::jlimit (0.0, 1.0, stretched));
}

double VarnokVerticalSwitch2::valueToProportionOfLength (double value)
{
    const auto range = getMaximum() - getMinimum();
    auto n = range > 0.0 ? (value - getMinimum()) / range : 0.0;
    if (getSkewFactor() != 1.0)
        n = std::pow (n, getSkewFactor());

    const auto k = dragScale();
    return dragInverted ? 1.0 - n / k : n / k;
}

} // namespace zr4172
