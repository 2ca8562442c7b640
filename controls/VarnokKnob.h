// Strovia ZR4172 — film-strip knobs.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "artwork/ScaledPicture.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace zr4172
{

/** A rotary knob drawn as one frame of a film strip scaled into the whole component; the
    value (0 … 1, continuous by default) picks the frame through filmStripFrame. Dragging is
    vertical; there is no text box, so the value text shows only in the optional pop-up.
    Without a strip it draws nothing and still works. Message thread only. */
class VarnokKnob : public juce::Slider
{
public:
    explicit VarnokKnob (const juce::String& name);

    /** Keeps the strip; a null image leaves the knob without frames. */
    void setFilmStrip (const ScaledPicture& strip, int numFramesInStrip);

    void paint (juce::Graphics& g) override;

protected:
    ScaledPicture filmStrip;
    int numFrames = 0;
    int frameWidth = 0;
    int frameHeight = 0;
};

/** The tempo-synced rate knob: snaps to 19 steps k × 0.05524861812591553 (k = 0 … 18, the
    top step just below 1.0) and shows them as note divisions "8/1" … "1/32T". */
class VarnokModDelaySyncKnob : public VarnokKnob
{
public:
    explicit VarnokModDelaySyncKnob (const juce::String& name);

    juce::String getTextFromValue (double value) override;
};

/** The free rate knob: 0 … 1 shown as (81^v − 1) × 0.25 Hz, at least 0.01 Hz, with two
    decimals. */
class VarnokModDelayFreq20HzMaxLog10Knob : public VarnokKnob
{
public:
    explicit VarnokModDelayFreq20HzMaxLog10Knob (const juce::String& name);

    juce::String getTextFromValue (double value) override;
};

} // namespace zr4172
