// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/VarnokKnob.h"

#include "controls/FilmStrip.h"

#include <cmath>

namespace zr4172
{

VarnokKnob::VarnokKnob (const juce::String& name)
    : juce::Slider (name)
{
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    setRange (0.0, 1.0, 0.0);
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
}

void VarnokKnob::setFilmStrip (const juce::Image& strip, int numFramesInStrip)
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

namespace
{
    // The single-precision value of 1 / 18.1: nineteen steps whose last lies just below 1.0.
    constexpr double syncInterval = 0.05524861812591553;

    constexpr const char* divisionNames[] = { "8/1",  "4/1",  "2/1",   "1/1",  "1/2D",  "1/2",  "1/2T",
                                              "1/4D", "1/4",  "1/4T",  "1/8D", "1/8",   "1/8T", "1/16D",
                                              "1/16", "1/16T", "1/32D", "1/32", "1/32T" };
    constexpr int numDivisions = (int) std::size (divisionNames);
} // namespace

VarnokModDelaySyncKnob::VarnokModDelaySyncKnob (const juce::String& name)
    : VarnokKnob (name)
{
    setRange (0.0, 1.0, syncInterval);
}

juce::String VarnokModDelaySyncKnob::getTextFromValue (double value)
{
    if (value <= 0.0)
        return divisionNames[0];

    // Bin k holds the values above bound k − 1 up to bound k, the bounds being k / 18 in
    // single precision, so each snapped step k × syncInterval lands in bin k.
    for (int k = 1; k < numDivisions - 1; ++k)
        if (value <= static_cast<double> (static_cast<float> (k) / 18.0f))
            return divisionNames[k];

    return divisionNames[numDivisions - 1];
}

VarnokModDelayFreq20HzMaxLog10Knob::VarnokModDelayFreq20HzMaxLog10Knob (const juce::String& name)
    : VarnokKnob (name)
{
}

juce::String VarnokModDelayFreq20HzMaxLog10Knob::getTextFromValue (double value)
{
    constexpr double lowestRate = static_cast<double> (0.01f);
    const auto hz = juce::jmax (lowestRate, (std::pow (81.0, value) - 1.0) * 0.0125 * 20.0);
    return juce::String (hz, 2) + " Hz";
}

} // namespace zr4172
