// Strovia ZR4172 — film-strip knobs.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "controls/VarnokKnob.h"

#include "common/RateLaws.h"
#include "controls/FilmStrip.h"

#include <cmath>

namespace zr4172
{

VarnokKnob::VarnokKnob (const juce::String& name) : juce::Slider (name)
{
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    setRange (0.0, 1.0, 0.0);
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    // Dragging a knob leaves the keyboard with the host (its space bar still starts the
    // transport); a click that found no focusable knob would hand the focus to a sibling.
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
}

void VarnokKnob::setFilmStrip (const ScaledPicture& strip, int numFramesInStrip)
{
    filmStrip = strip;
    if (filmStrip.isValid() && numFramesInStrip > 0)
    {
        numFrames = numFramesInStrip;
        frameHeight = filmStrip.getHeight() / numFrames;
        frameWidth = filmStrip.getWidth();
    }
    else
    {
        numFrames = 0;
    }
    repaint();
}

void VarnokKnob::paint (juce::Graphics& g)
{
    if (! filmStrip.isValid() || numFrames <= 0)
        return;

    const auto frame = filmStripFrame (getValue(), getMinimum(), getMaximum(), numFrames);
    drawFilmStripFrame (g, filmStrip, frame, frameWidth, frameHeight, getLocalBounds());
}

VarnokModDelaySyncKnob::VarnokModDelaySyncKnob (const juce::String& name) : VarnokKnob (name)
{
    setRange (0.0, 1.0, syncKnobInterval);
}

juce::String VarnokModDelaySyncKnob::getTextFromValue (double value)
{
    // Each snapped step k × syncKnobInterval lands in division k.
    return syncDivisions[syncDivisionIndex (value)].name;
}

VarnokModDelayFreq20HzMaxLog10Knob::VarnokModDelayFreq20HzMaxLog10Knob (const juce::String& name) : VarnokKnob (name) {}

juce::String VarnokModDelayFreq20HzMaxLog10Knob::getTextFromValue (double value)
{
    const auto hz = juce::jmax (static_cast<double> (lowestRateHz), freeRateHz (value));
    return juce::String (hz, 2) + " Hz";
}

} // namespace zr4172
