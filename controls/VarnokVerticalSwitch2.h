// Strovia ZR4172 — the three-position lever.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "artwork/ScaledPicture.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace zr4172
{

/** A three-position lever: a vertical slider over 0 … 1 that, once given its three-frame
    strip, snaps to 0, 0.5 and 1 and draws frame 0, 1 or 2 (up, middle, down) unscaled at its
    top-left corner. Dragging is mirrored and stretched: the value grows as the pointer moves
    down, and the whole range takes dragLength pixels of the track instead of its full height.
    Without a strip it draws nothing and stays continuous. Message thread only. */
class VarnokVerticalSwitch2 : public juce::Slider
{
public:
    explicit VarnokVerticalSwitch2 (const juce::String& name);

    /** Keeps the strip; a valid one sets the range to 0 … 1 in steps of 0.5. */
    void setFilmStrip (const ScaledPicture& strip);

    /** Pixels of pointer travel that cover the whole range. */
    void setDragLength (double pixels);

    void paint (juce::Graphics& g) override;
    double proportionOfLengthToValue (double proportion) override;
    double valueToProportionOfLength (double value) override;

private:
    double dragScale() const;

    ScaledPicture filmStrip;
    int numFrames = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    double dragLength = 1.0;
    bool frameOrderAscending = true;
    bool dragInverted = true;
};

} // namespace zr4172
