// Strovia ZR4172 — the painter of every embedded picture.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Painting.h"
#include "artwork/PictureTable.h"
#include "layout/WindowLayout.h"

namespace zr4172::artwork
{

/** Draws the pictures of the picture table: the pedal face first, then every control over
    the crop of the face where the control sits, so the opaque strips join the face without
    a seam. Deterministic: the same fonts give the same pixels on every run.

    One painter draws at one scale (see pictureScales): every shape, text and shading is laid
    out in window pixels and rendered at `scale` pixels per window pixel, so a picture at
    scale 2 is drawn at twice the density rather than enlarged. Seeded grain and brushing are
    per pixel of the picture, so they are as fine as the density allows. */
class ArtworkPainter
{
public:
    ArtworkPainter (const Typefaces& typefaces, int scale);

    /** The picture at this painter's scale: its table size times the scale. */
    juce::Image render (Picture picture) const;

    /** The standalone app's icon, size × size pixels: the painted enclosure as a rounded
        tile, carrying the maker's emblem inside a knob scale. */
    juce::Image renderAppIcon (int size) const;

private:
    using FramePainter = std::function<void (juce::Graphics&, int frame, juce::Rectangle<float> bounds)>;

    // ArtworkPainter.cpp: what makes each picture, and the film strips.
    /** A transparent image of width × height window pixels at this painter's scale. */
    juce::Image blankImage (juce::Image::PixelFormat format, int width, int height) const;
    juce::Image paintStrip (Picture picture, const FramePainter& paintFrame) const;

    // FacePainting.cpp
    juce::Image paintFace() const;
    void paintEmblem (juce::Graphics&, juce::Point<float> centre, float radius, juce::Colour ink) const;

    // ControlPainting.cpp
    /** The knobs' black flange and aluminium cap, shaded once per knob size. */
    void makeKnobMaterials();
    void paintKnob (juce::Graphics&, juce::Rectangle<float> bounds, float angle, float radius) const;
    void paintLever (juce::Graphics&, juce::Rectangle<float> bounds, int position) const;
    void paintFootswitch (juce::Graphics&, juce::Rectangle<float> bounds, bool on, bool pressed) const;
    void paintLampButton (juce::Graphics&, juce::Rectangle<float> bounds, const juce::String& caption, bool lit) const;
    void paintAbSelector (juce::Graphics&, juce::Rectangle<float> bounds, bool bSelected) const;
    void paintKey (juce::Graphics&, juce::Rectangle<float> body, bool pressed, float cornerRadius = 3.5f) const;
    void paintKeyCaption (juce::Graphics&, juce::Rectangle<float> body, const juce::String& caption, bool pressed,
                          float height) const;
    void paintArrowKey (juce::Graphics&, juce::Rectangle<float> bounds, bool next, bool pressed) const;
    void paintLamp (juce::Graphics&, juce::Point<float> centre, float radius, juce::Colour colour, bool lit) const;
    void paintCopyKey (juce::Graphics&, juce::Rectangle<float> bounds, const juce::String& from, const juce::String& to,
                       bool pressed) const;

    // OverlayPainting.cpp (and renderAppIcon above)
    juce::Image paintAbout() const;
    juce::Image paintBrowserPanel() const;
    juce::Image paintTitle (const juce::String& caption) const;
    juce::Image paintAlertPanel() const;
    juce::Image paintIcon (bool error) const;
    juce::Image paintDialogButton (const juce::String& caption) const;

    const Typefaces& fonts;
    const int scale;
    juce::Image face;
    juce::Image knobFlange[2], knobCap[2];
};

} // namespace zr4172::artwork
