// Strovia ZR4172 — drawing helpers of the artwork generator.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace zr4172::artwork
{

enum class TypefaceRole
{
    caption,   // screen-printed knob names and legends
    brand,     // the maker's name and large titles
    script,    // the product's name in the logo
    interface, // button captions and dialog titles
    small      // fine print, contact-sheet labels
};

/** The typefaces of the artwork, loaded from the font files that tools/setup-debian.sh
    installs, so every run draws the same glyphs whatever fonts the desktop prefers. */
class Typefaces
{
public:
    /** Returns false (and names the missing file) when a font file cannot be read. */
    bool load (juce::String& error);
    juce::Font get (TypefaceRole role, float height, float extraKerning = 0.0f) const;

private:
    juce::Typeface::Ptr faces[5];
};

/** One shading sample: the colour of a point of a surface and how much of the pixel it covers. */
struct Sample
{
    juce::Colour colour;
    float coverage = 0.0f;
};

/** Renders a procedural surface into a transparent image of width × height window pixels at
    `scale` image pixels per window pixel, averaging ss × ss samples per image pixel; the shader
    gets window-pixel coordinates relative to the image centre. */
juce::Image shadePixels (int width, int height, int ss, const std::function<Sample (float, float)>& shader,
                         int scale = 1);

/** Makes g draw in window pixels on an image of `scale` pixels per window pixel. */
void drawInWindowPixels (juce::Graphics& g, int scale);

/** Draws an image of `scale` pixels per window pixel with its top-left corner at topLeft
    (window pixels), pixel for pixel where the position allows, never resampled to another
    density. */
void drawPixels (juce::Graphics& g, const juce::Image& image, juce::Point<float> topLeft, int scale);

/** Brightness (0..1) of polished chrome whose surface normal is (nx, ny, nz), viewed head on
    and lit by a bright sky above, a dark horizon band and a grey floor. */
float chromeBrightness (float nx, float ny, float nz);

/** The font made smaller, if need be, until text fits into maxWidth. */
juce::Font fittedFont (juce::Font font, const juce::String& text, float maxWidth);

/** Adds seeded grain (and sparse flakes) inside area: metal-flake paint. The grain is a
    material with a size of its own, one window pixel, so the same seed gives the same flakes
    at every scale: each covers scale × scale pixels of an image of `scale` pixels per window
    pixel, and area is in window pixels. */
void addPaintGrain (juce::Image& image, juce::Rectangle<int> area, juce::uint32 seed, float grain, float flakeChance,
                    int scale = 1);

/** Adds seeded horizontal streaks inside area: brushed aluminium. Like the paint grain, the
    streaks are one window pixel tall at every scale. */
void addBrushStreaks (juce::Image& image, juce::Rectangle<int> area, juce::uint32 seed, float depth, int scale = 1);

/** Draws text as screen printing: flat ink with a hairline of ink thickness below it. */
void printText (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Rectangle<float> area,
                juce::Justification justification, juce::Colour ink);

/** Soft shadow of a shape, radius and offset in window pixels; blurred at the density of the
    image g draws on (`scale` pixels per window pixel, see drawInWindowPixels). */
void castShadow (juce::Graphics& g, const juce::Path& shape, float alpha, int radius, juce::Point<int> offset,
                 int scale = 1);

/** Glow of a lamp: a radial gradient from colour to transparent. */
void paintGlow (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour);

/** A path with its origin at the centre, turned clockwise by angle (radians). */
juce::Path rotated (juce::Path path, float angle, juce::Point<float> centre);

/** Pointer angle of frame `frame` of `frames`: from -150 degrees (seven o'clock) to +150
    degrees (five o'clock) in equal steps, clockwise from twelve o'clock. */
float knobAngle (int frame, int frames);

} // namespace zr4172::artwork
