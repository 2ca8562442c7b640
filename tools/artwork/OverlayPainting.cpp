// Strovia ZR4172 — the overlays' pictures (the dialog buttons, the alert and browser panels, the
// title, the warning and error icons, the about panel) and the standalone app's icon.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ArtworkPainter.h"
#include "PainterShared.h"

#include <cmath>

namespace zr4172::artwork
{

namespace
{
/** The dark panel behind an overlay, on the image g draws on: shaded from the top, with a
    fine grain (seeded) and a brass rule along its top edge. */
void paintPanel (juce::Graphics& g, juce::Image& image, juce::Rectangle<float> panel, juce::uint32 seed, int scale)
{
    // The gradient runs from the panel's top edge to its bottom; both x values are 0, so the shade
    // changes only with y.
    g.setGradientFill (
        juce::ColourGradient (panelTop, 0.0f, panel.getY(), panelBottom, 0.0f, panel.getBottom(), false));
    g.fillRect (panel);
    // Grain is added after the fill and before the brass rule, so the rule stays flat. A flake
    // chance of 0 gives fine grain only.
    addPaintGrain (image, panel.toNearestInt(), seed, 0.02f, 0.0f, scale);
    g.setColour (brass);
    // A 2-pixel rule along the panel's top edge.
    g.fillRect (panel.withHeight (2.0f));
}
} // namespace

juce::Image ArtworkPainter::paintDialogButton (const juce::String& caption) const
{
    // Every caption is drawn on the okButton picture's size.
    const auto& info = getInfo (Picture::okButton);
    auto image = blankImage (juce::Image::ARGB, info.width, info.height);
    // Frame 0 is the resting key and frame 1 the pressed one. A new Graphics for each frame starts
    // without the previous frame's origin.
    for (int frame = 0; frame < 2; ++frame)
    {
        juce::Graphics g (image);
        drawInWindowPixels (g, scale);
        // Set after the window-pixel scale, so frame 1 starts frameHeight window pixels lower.
        g.setOrigin ({ 0, frame * info.frameHeight() });
        const auto pressed = frame == 1;
        // Leaves 4 pixels on each side, 5 above and 6 below, inside the frame.
        const auto body =
            juce::Rectangle<float> (4.0f, 5.0f, (float) info.width - 8.0f, (float) info.frameHeight() - 11.0f);
        paintKey (g, body, pressed, 5.0f);
        const auto top = body.reduced (1.0f);
        g.setColour (brass.withAlpha (pressed ? 0.35f : 0.8f));
        // A 28-pixel brass bar centred near the face's bottom, dimmed when pressed.
        g.fillRect (top.getCentreX() - 14.0f, top.getBottom() - 6.0f, 28.0f, 1.5f);
        // Shrinks the caption's font until it fits with 8 pixels spare on each side.
        g.setFont (fittedFont (fonts.get (TypefaceRole::interface, 15.0f, 0.16f), caption, top.getWidth() - 16.0f));
        g.setColour (dialogInk.withAlpha (pressed ? 0.55f : 1.0f));
        // At rest the caption sits 1 pixel higher. When pressed it drops and dims, so it seems to
        // sink with the key.
        g.drawText (caption, top.translated (0.0f, pressed ? 0.0f : -1.0f), juce::Justification::centred, false);
    }
    return image;
}

juce::Image ArtworkPainter::paintAlertPanel() const
{
    auto image = blankImage (juce::Image::ARGB, windowWidth, windowHeight);
    juce::Graphics g (image);
    drawInWindowPixels (g, scale);
    // Spans y 84 to 377 across the full width; the rest of the window-sized image stays
    // transparent.
    const juce::Rectangle<float> panel (0.0f, 84.0f, (float) windowWidth, 377.0f - 84.0f);
    paintPanel (g, image, panel, 0x5eed0004, scale);
    g.setColour (brass);
    // Keeps only the bottom 2 pixels, so brass rules mark both the panel's top and its bottom.
    g.fillRect (panel.withTrimmedTop (panel.getHeight() - 2.0f));
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    // A faint 1-pixel highlight directly under the top rule, at y 86.
    g.fillRect (panel.withTrimmedTop (2.0f).withHeight (1.0f));
    return image;
}

juce::Image ArtworkPainter::paintBrowserPanel() const
{
    auto image = blankImage (juce::Image::ARGB, windowWidth, windowHeight);
    juce::Graphics g (image);
    drawInWindowPixels (g, scale);
    // Runs from y 5 to the window's bottom.
    const juce::Rectangle<float> panel (0.0f, 5.0f, (float) windowWidth, (float) windowHeight - 5.0f);
    paintPanel (g, image, panel, 0x5eed0005, scale);
    g.setColour (brass.withAlpha (0.7f));
    // A divider at y 51, from x 12 to 313, above the file list.
    g.fillRect (12.0f, 51.0f, 301.0f, 1.0f);

    // Recess for the file list.
    const juce::Rectangle<float> well (10.0f, 57.0f, 305.0f, 279.0f);
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.fillRoundedRectangle (well, 3.0f);
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    // Growing the rectangle by half a pixel and the corner by as much places the 1-pixel outline
    // just outside the dark fill.
    g.drawRoundedRectangle (well.expanded (0.5f), 3.5f, 1.0f);
    return image;
}

juce::Image ArtworkPainter::paintTitle (const juce::String& caption) const
{
    auto image = blankImage (juce::Image::ARGB, windowWidth, windowHeight);
    juce::Graphics g (image);
    drawInWindowPixels (g, scale);
    // printText shrinks the font to the window width if needed and adds its shadow inside the band
    // from y 14 to 44.
    printText (g, caption, fonts.get (TypefaceRole::brand, 22.0f, 0.18f), { 0.0f, 14.0f, (float) windowWidth, 30.0f },
               juce::Justification::centred, ink);
    return image;
}

juce::Image ArtworkPainter::paintIcon (bool error) const
{
    auto image = blankImage (juce::Image::ARGB, windowWidth, windowHeight);
    juce::Graphics g (image);
    drawInWindowPixels (g, scale);
    // Both icons are centred on this box's centre, (163, 133.5).
    const juce::Rectangle<float> area (141.0f, 114.0f, 44.0f, 39.0f);

    if (error)
    {
        // A 38-pixel disc on the area's centre.
        const auto disc = juce::Rectangle<float> (38.0f, 38.0f).withCentre (area.getCentre());
        juce::Path shape;
        shape.addEllipse (disc);
        // The shadow is drawn first so the disc covers it, and the gradient set next replaces the
        // colour it leaves.
        castShadow (g, shape, 0.5f, 3, { 0, 1 }, scale);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffef5044), disc.getCentreX(), disc.getY(),
                                                 juce::Colour (0xffa51c14), disc.getCentreX(), disc.getBottom(),
                                                 false));
        g.fillPath (shape);
        g.setColour (juce::Colours::black.withAlpha (0.4f));
        g.strokePath (shape, juce::PathStrokeType (1.0f));
        juce::Path cross;
        // Both bars are centred on the origin because rotated turns them about (0, 0) before
        // moving them; turning the plus by pi/4 makes an X.
        cross.addRoundedRectangle (-2.6f, -10.5f, 5.2f, 21.0f, 2.0f);
        cross.addRoundedRectangle (-10.5f, -2.6f, 21.0f, 5.2f, 2.0f);
        g.setColour (juce::Colours::white);
        g.fillPath (rotated (cross, juce::MathConstants<float>::pi * 0.25f, disc.getCentre()));
        // The error icon returns here and draws no triangle.
        return image;
    }

    juce::Path triangle;
    // Apex at the top centre and base corners at the bottom, each inset 1 pixel from the area.
    triangle.addTriangle (area.getCentreX(), area.getY() + 1.0f, area.getRight() - 1.0f, area.getBottom() - 1.0f,
                          area.getX() + 1.0f, area.getBottom() - 1.0f);
    triangle = triangle.createPathWithRoundedCorners (3.0f);
    castShadow (g, triangle, 0.5f, 3, { 0, 1 }, scale);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffffd952), area.getCentreX(), area.getY(),
                                             juce::Colour (0xffe8a210), area.getCentreX(), area.getBottom(), false));
    g.fillPath (triangle);
    g.setColour (juce::Colour (0xff3a2a05));
    g.strokePath (triangle, juce::PathStrokeType (1.2f));
    g.setColour (juce::Colour (0xff1d1606));
    // The stem runs 12 to 27 pixels below the area's top and the dot 29.5 to 34.1, both inside the
    // 39-pixel box.
    g.fillRoundedRectangle (area.getCentreX() - 2.0f, area.getY() + 12.0f, 4.0f, 15.0f, 1.8f);
    g.fillEllipse (area.getCentreX() - 2.3f, area.getY() + 29.5f, 4.6f, 4.6f);
    return image;
}

juce::Image ArtworkPainter::paintAbout() const
{
    const auto& info = getInfo (Picture::about);
    auto image = blankImage (juce::Image::ARGB, info.width, info.height);
    juce::Graphics g (image);
    drawInWindowPixels (g, scale);
    // A vertical gradient over the picture's whole height, filled edge to edge.
    g.setGradientFill (juce::ColourGradient (panelTop, 0.0f, 0.0f, panelBottom, 0.0f, (float) info.height, false));
    g.fillAll();
    // Unlike the panels, a flake chance of 0.003 adds scattered brighter flecks.
    addPaintGrain (image, { 0, 0, info.width, info.height }, 0x5eed0006, 0.02f, 0.003f, scale);
    g.setColour (brass);
    g.fillRect (0.0f, 0.0f, (float) info.width, 2.0f);
    // Rules at the top and bottom edges, drawn after the grain so they stay flat.
    g.fillRect (0.0f, (float) info.height - 2.0f, (float) info.width, 2.0f);

    paintEmblem (g, { 162.5f, 30.0f }, 17.0f, ink);
    printText (g, "Strovia", fonts.get (TypefaceRole::script, 34.0f), { 0.0f, 48.0f, (float) info.width, 36.0f },
               juce::Justification::centred, ink);
    printText (g, "ZR4172  PHASE SHIFTER", fonts.get (TypefaceRole::caption, 11.0f, 0.32f),
               { 0.0f, 86.0f, (float) info.width, 12.0f }, juce::Justification::centred, brass);
    // The version label sits at x 150, y 112 (100 x 16) and writes bottom-left in the default font.
    g.setFont (fonts.get (TypefaceRole::caption, 12.5f, 0.16f));
    g.setColour (ink.withAlpha (0.8f));
    // Right-justified in a box that ends at x 144, the word stops 6 pixels left of the version
    // label.
    g.drawText ("VERSION", juce::Rectangle<float> (60.0f, 112.0f, 84.0f, 16.0f), juce::Justification::bottomRight,
                false);

    g.setColour (brass.withAlpha (0.6f));
    g.fillRect (40.0f, 146.0f, (float) info.width - 80.0f, 1.0f);

    struct Credit
    {
        const char* role;
        const char* name;
    };
    const Credit credits[] = { { "CONCEPT & SOUND", "Varnok studio" },
                               { "PHASE NETWORKS & DSP", "Varnok studio" },
                               { "PANEL ARTWORK", "Varnok studio, drawn in code" },
                               { "FRAMEWORK", "JUCE" } };
    // Each credit takes 44 pixels: the role sits in a 12-pixel band and the name 13 pixels lower.
    // The four credits start at 166, 210, 254 and 298, so the last name ends at 327, above the
    // name at 360.
    auto y = 166.0f;
    for (const auto& credit : credits)
    {
        // drawText gives the credits no shadow and no shrinking to fit, unlike printText.
        g.setFont (fonts.get (TypefaceRole::caption, 10.5f, 0.28f));
        g.setColour (brass);
        g.drawText (credit.role, juce::Rectangle<float> (0.0f, y, (float) info.width, 12.0f),
                    juce::Justification::centred, false);
        g.setFont (fonts.get (TypefaceRole::interface, 13.0f));
        g.setColour (dialogInk);
        g.drawText (credit.name, juce::Rectangle<float> (0.0f, y + 13.0f, (float) info.width, 16.0f),
                    juce::Justification::centred, false);
        y += 44.0f;
    }

    printText (g, "VARNOK", fonts.get (TypefaceRole::brand, 20.0f, 0.2f), { 0.0f, 360.0f, (float) info.width, 22.0f },
               juce::Justification::centred, ink);
    g.setFont (fonts.get (TypefaceRole::small, 10.0f));
    g.setColour (dialogInk.withAlpha (0.7f));
    // Wrapped as UTF-8 so the escaped bytes are read as UTF-8 text rather than as separate
    // characters.
    g.drawText (juce::CharPointer_UTF8 ("\xc2\xa9 Varnok. Free software under the GNU GPL, version 3 or later."),
                juce::Rectangle<float> (0.0f, 386.0f, (float) info.width, 14.0f), juce::Justification::centred, false);
    g.setColour (dialogInk.withAlpha (0.5f));
    g.drawText ("Click anywhere to close", juce::Rectangle<float> (0.0f, 424.0f, (float) info.width, 14.0f),
                juce::Justification::centred, false);
    return image;
}

juce::Image ArtworkPainter::renderAppIcon (int size) const
{
    // Drawn on a 256-pixel grid and scaled, so every size shows the same design.
    const auto unit = (float) size / 256.0f;
    // At size 512, unit is 2 and the tile spans x 32 to 480 and y 24 to 480.
    const juce::Rectangle<float> tile (16.0f * unit, 12.0f * unit, 224.0f * unit, 228.0f * unit);
    juce::Path outline;
    outline.addRoundedRectangle (tile, 40.0f * unit);

    // Painted on its own cleared image, so the clip and the grain affect only the tile.
    juce::Image paint (juce::Image::ARGB, size, size, true);
    {
        // The scope ends this Graphics before addPaintGrain edits the pixels.
        juce::Graphics g (paint);
        // The clip leaves the corners outside the rounded outline transparent for both fills.
        g.reduceClipRegion (outline);
        g.setGradientFill (juce::ColourGradient (paintLight, tile.getX(), tile.getY(), paintDark, tile.getRight(),
                                                 tile.getBottom(), false));
        g.fillAll();
        // A radial highlight, 16% white about 60 and 50 units in from the tile's top left, fading
        // by its bottom-right corner.
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.16f), tile.getX() + 60.0f * unit,
                                                 tile.getY() + 50.0f * unit, juce::Colours::white.withAlpha (0.0f),
                                                 tile.getRight(), tile.getBottom(), true));
        g.fillAll();
    }
    // The grain covers the tile's bounding rectangle but keeps each pixel's alpha, so the cut-away
    // corners stay transparent.
    addPaintGrain (paint, tile.toNearestInt(), 0x5eed0007, 0.028f, 0.006f);

    juce::Image icon (juce::Image::ARGB, size, size, true);
    juce::Graphics g (icon);
    // The shadow goes under the tile drawn next. Its blur and drop are rounded to whole pixels: at
    // size 128 they are 4 and 2.
    castShadow (g, outline, 0.55f, juce::roundToInt (8.0f * unit), { 0, juce::roundToInt (4.0f * unit) });
    g.drawImageAt (paint, 0, 0);

    // The enclosure's rounded edge: lit from the upper left, in shade at the lower right.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.35f), tile.getX(), tile.getY(),
                                             juce::Colours::black.withAlpha (0.45f), tile.getRight(), tile.getBottom(),
                                             false));
    g.strokePath (outline, juce::PathStrokeType (2.5f * unit));
    g.setColour (ink.withAlpha (0.3f));
    // A thin ring inset 11 units inside the edge.
    g.drawRoundedRectangle (tile.reduced (11.0f * unit), 30.0f * unit, 1.6f * unit);

    // The emblem's ring inside the tick marks of a knob scale.
    const auto centre = tile.getCentre();
    // The emblem is drawn at its own ring radius of 15 and scaled so that ring lands at 66 units;
    // at size 256, emblemScale is 4.4.
    const auto ringRadius = 15.0f;
    const auto emblemScale = 66.0f * unit / ringRadius;
    // Eleven ticks spaced 30 degrees apart: tick 0 at −150°, tick 5 straight up and tick 10 at
    // +150°. Those three are the major ticks.
    for (int tick = 0; tick <= 10; ++tick)
    {
        const auto angle = knobAngle (tick, 11);
        const auto major = tick % 5 == 0;
        // (sin, −cos) points angle 0 straight up, since y grows downward.
        const juce::Point<float> direction (std::sin (angle), -std::cos (angle));
        g.setColour (ink.withAlpha (major ? 1.0f : 0.8f));
        // Ticks start 78 units out; major ones reach 94 units and are thicker, minor ones reach
        // 90.
        g.drawLine ({ centre + direction * 78.0f * unit, centre + direction * (major ? 94.0f : 90.0f) * unit },
                    (major ? 5.0f : 3.5f) * unit);
    }
    g.addTransform (juce::AffineTransform::scale (emblemScale));
    // The centre is divided by the scale because the transform multiplies every coordinate by it.
    // Nothing is drawn afterwards, so the transform is never undone.
    paintEmblem (g, centre / emblemScale, ringRadius, ink);
    return icon;
}

} // namespace zr4172::artwork
