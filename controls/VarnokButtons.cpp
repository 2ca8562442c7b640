// Strovia ZR4172 — film-strip buttons.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "controls/VarnokButtons.h"

#include "controls/FilmStrip.h"

namespace zr4172
{

namespace
{
// Opacity a four-state button is drawn with while it or any parent is disabled.
constexpr float disabledOpacity = 0.4f;
}

// framesInStrip is a divisor in setFilmStrip, so it must be above zero; every constructor here
// passes 2 or 4.
FilmStripButton::FilmStripButton (const juce::String& name, int frames, bool clickingTogglesState)
    : juce::Button (name), framesInStrip (frames)
{
    setClickingTogglesState (clickingTogglesState);
    // A plug-in window shares the keyboard with its host: a button that kept the focus after
    // a click would answer the host's Return or space with another click.
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
}

void FilmStripButton::setFilmStrip (const ScaledPicture& strip)
{
    filmStrip = strip;
    // An invalid strip keeps the previous frame size; drawFilmStripFrame draws nothing for it
    // anyway.
    if (filmStrip.isValid())
    {
        // Integer division: a 121-pixel strip of 4 frames gives 30-pixel frames, and the row left
        // over is never drawn.
        frameHeight = filmStrip.getHeight() / framesInStrip;
        frameWidth = filmStrip.getWidth();
    }
    repaint();
}

void FilmStripButton::drawFrame (juce::Graphics& g, int frame) const
{
    drawFilmStripFrame (g, filmStrip, frame, frameWidth, frameHeight, getLocalBounds());
}

Varnok2StateButton::Varnok2StateButton (const juce::String& name) : FilmStripButton (name, 2, true) {}

void Varnok2StateButton::paintButton (juce::Graphics& g, bool, bool isButtonDown)
{
    // A toggling button shows its toggle state; one set not to toggle lights only while held down.
    const auto lit = getClickingTogglesState() ? getToggleState() : isButtonDown;
    drawFrame (g, lit ? 1 : 0);
}

Varnok2StateKickButton::Varnok2StateKickButton (const juce::String& name) : FilmStripButton (name, 2, false) {}

void Varnok2StateKickButton::paintButton (juce::Graphics& g, bool, bool isButtonDown)
{
    drawFrame (g, isButtonDown ? 1 : 0);
}

Varnok4StateButton::Varnok4StateButton (const juce::String& name) : FilmStripButton (name, 4, true) {}

// Works the size out from the strip itself, giving 0 without a strip; for a valid strip it equals
// frameHeight, since framesInStrip is 4.
int Varnok4StateButton::getFrameHeight() const
{
    return filmStrip.isValid() ? filmStrip.getHeight() / 4 : 0;
}

int Varnok4StateButton::getFrameWidth() const
{
    return filmStrip.isValid() ? filmStrip.getWidth() : 0;
}

void Varnok4StateButton::applyEnabledOpacity (juce::Graphics& g) const
{
    // isEnabled() is false when any parent is disabled, so a disabled panel dims its buttons too.
    g.setOpacity (isEnabled() ? 1.0f : disabledOpacity);
}

void Varnok4StateButton::paintButton (juce::Graphics& g, bool isMouseOver, bool isButtonDown)
{
    // Set before drawFrame, so the whole strip frame is drawn dimmed.
    applyEnabledOpacity (g);

    int frame;
    // Toggled on and hovered gives 2, off and away gives 0; when not toggling, a press shows 2
    // whether or not the mouse is over.
    if (getClickingTogglesState())
        frame = getToggleState() ? (isMouseOver ? 2 : 3) : (isMouseOver ? 1 : 0);
    else
        frame = isButtonDown ? 2 : (isMouseOver ? 1 : 0);
    drawFrame (g, frame);
}

Varnok4StateButton3PDT::Varnok4StateButton3PDT (const juce::String& name) : Varnok4StateButton (name) {}

void Varnok4StateButton3PDT::paintButton (juce::Graphics& g, bool, bool isButtonDown)
{
    applyEnabledOpacity (g);

    int frame = 0;
    // A hover changes nothing here; without toggling the frame stays 0 even while pressed.
    if (getClickingTogglesState())
        frame = getToggleState() ? (isButtonDown ? 3 : 2) : (isButtonDown ? 1 : 0);
    drawFrame (g, frame);
}

} // namespace zr4172
