// Strovia ZR4172 — film-strip buttons.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "artwork/ScaledPicture.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace zr4172
{

/** What the film-strip buttons share: a strip of equal frames stacked top to bottom, one of
    which is drawn over the whole component. Without a strip nothing is drawn and the button
    still reports clicks (the editor lays such buttons over captions as hot spots). Message
    thread only. */
class FilmStripButton : public juce::Button
{
public:
    FilmStripButton (const juce::String& name, int framesInStrip, bool clickingTogglesState);

    /** Keeps the strip; a valid one sets the frame size, a null one leaves it as it was. */
    void setFilmStrip (const ScaledPicture& strip);

protected:
    void drawFrame (juce::Graphics& g, int frame) const;

    const int framesInStrip;
    ScaledPicture filmStrip;
    int frameWidth = 0;
    int frameHeight = 0;
};

/** A latching two-frame button: frame 1 while toggled on (frame 1 while held down if it has
    been set not to toggle), else frame 0. */
class Varnok2StateButton : public FilmStripButton
{
public:
    explicit Varnok2StateButton (const juce::String& name);

protected:
    void paintButton (juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;
};

/** A momentary two-frame button that only reports clicks: frame 1 while held down, else 0. */
class Varnok2StateKickButton : public FilmStripButton
{
public:
    explicit Varnok2StateKickButton (const juce::String& name);

protected:
    void paintButton (juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;
};

/** A latching four-frame button with a hover look: off shows frame 0 (1 under the mouse), on
    shows frame 3 (2 under the mouse); set not to toggle it shows 0, 1 over, 2 down. Drawn at
    40 % opacity while it or any parent is disabled. */
class Varnok4StateButton : public FilmStripButton
{
public:
    explicit Varnok4StateButton (const juce::String& name);

    virtual int getFrameHeight() const;
    virtual int getFrameWidth() const;

protected:
    void paintButton (juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;
    void applyEnabledOpacity (juce::Graphics& g) const;
};

/** The footswitch: a latching four-frame button whose strip holds off, off pressed, on (lamp
    lit) and on pressed. Set not to toggle it always shows frame 0. */
class Varnok4StateButton3PDT : public Varnok4StateButton
{
public:
    explicit Varnok4StateButton3PDT (const juce::String& name);

protected:
    void paintButton (juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;
};

} // namespace zr4172
