// Strovia ZR4172 — the painter of every embedded picture: which painting makes each picture,
// and the film strips that set a control's frames over the face. What each paints lives in a
// file of its own: FacePainting.cpp, ControlPainting.cpp, OverlayPainting.cpp.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ArtworkPainter.h"
#include "PainterShared.h"

namespace zr4172::artwork
{

// Paints the face once, here, because every strip built later in paintStrip crops it. Nothing may
// call render before this constructor has set `face`.
ArtworkPainter::ArtworkPainter (const Typefaces& typefaces, int pictureScale) : fonts (typefaces), scale (pictureScale)
{
    makeKnobMaterials();
    face = paintFace();
}

// Sizes are given in window pixels and multiplied by the scale. For example, 40 × 20 at scale 2
// gives an 80 × 40 image, cleared to transparent.
juce::Image ArtworkPainter::blankImage (juce::Image::PixelFormat format, int width, int height) const
{
    return { format, width * scale, height * scale, true };
}

// Stacks the picture's frames from top to bottom in one image. Each frame is the crop of the face
// under the control with that frame's control painted over it. The strip is RGB when the table
// gives the picture no alpha, so the face crop is what keeps it opaque.
juce::Image ArtworkPainter::paintStrip (Picture picture, const FramePainter& paintFrame) const
{
    const auto& info = getInfo (picture);
    const auto place = windowBounds (picture);
    auto strip = blankImage (info.hasAlpha ? juce::Image::ARGB : juce::Image::RGB, info.width, info.height);
    const auto frameHeight = info.frameHeight();

    for (int frame = 0; frame < info.frames; ++frame)
    {
        // Each frame's control is painted on its own transparent layer, so its edge can be faded
        // before it is laid over the face.
        auto control = blankImage (juce::Image::ARGB, info.width, frameHeight);
        {
            juce::Graphics cg (control);
            drawInWindowPixels (cg, scale);
            paintFrame (cg, frame, { 0.0f, 0.0f, (float) info.width, (float) frameHeight });
        }

        // The control fades out over the two outermost rings of window pixels, so the frame's
        // edge is the face itself and a shadow reaching the edge cannot leave a seam.
        for (int y = 0; y < control.getHeight(); ++y)
        {
            for (int x = 0; x < control.getWidth(); ++x)
            {
                // The ring is the distance to the nearest edge in image pixels, divided by the
                // scale. At scale 2, x = 0 or 1 gives ring 0 (alpha 0), x = 2 or 3 gives ring 1
                // (alpha halved), and x = 4 is left as painted.
                const auto ring =
                    juce::jmin (juce::jmin (x, control.getWidth() - 1 - x), juce::jmin (y, control.getHeight() - 1 - y))
                    / scale;
                if (ring < 2)
                    control.multiplyAlphaAt (x, y, ring == 0 ? 0.0f : 0.5f);
            }
        }

        juce::Graphics g (strip);
        drawInWindowPixels (g, scale);
        // Moves to the frame's slot: frame 3 with a frame height of 60 starts 180 down. The clip
        // keeps the face crop from spilling into the neighbouring frames.
        g.setOrigin ({ 0, frame * frameHeight });
        g.reduceClipRegion (0, 0, info.width, frameHeight);
        // Shifts the whole face by minus the control's window position, so the part of the face
        // under the control lands at the frame's origin. The int cast drops any fraction of that
        // position.
        drawPixels (g, face, { -(float) (int) place.getX(), -(float) (int) place.getY() }, scale);
        drawPixels (g, control, {}, scale);
    }
    return strip;
}

juce::Image ArtworkPainter::render (Picture picture) const
{
    // A knob's frame count comes from its own table entry, and knobAngle turns each frame into an
    // angle across that count.
    const auto knob = [this, picture] (float radius)
    {
        const auto frames = getInfo (picture).frames;
        return paintStrip (picture,
                           [this, radius, frames] (juce::Graphics& g, int frame, juce::Rectangle<float> bounds)
                           { paintKnob (g, bounds, knobAngle (frame, frames), radius); });
    };
    // Frame 1 is the pressed key. The body is inset by 2 window pixels inside the frame.
    const auto key = [this, picture] (const juce::String& caption)
    {
        return paintStrip (picture,
                           [this, caption] (juce::Graphics& g, int frame, juce::Rectangle<float> bounds)
                           {
                               const auto body = bounds.reduced (2.0f);
                               paintKey (g, body, frame == 1);
                               paintKeyCaption (g, body, caption, frame == 1, 12.5f);
                           });
    };
    const auto copyKey = [this, picture] (const juce::String& from, const juce::String& to)
    {
        return paintStrip (picture,
                           [this, from, to] (juce::Graphics& g, int frame, juce::Rectangle<float> bounds)
                           { paintCopyKey (g, bounds, from, to, frame == 1); });
    };
    const auto lampButton = [this, picture] (const juce::String& caption)
    {
        return paintStrip (picture,
                           [this, caption] (juce::Graphics& g, int frame, juce::Rectangle<float> bounds)
                           { paintLampButton (g, bounds, caption, frame == 1); });
    };

    switch (picture)
    {
        // A copy, so that a caller changing the image cannot alter the face that later strips
        // crop.
        case Picture::background: return face.createCopy();
        case Picture::fileButton: return key ("FILE");
        case Picture::previousArrow:
        case Picture::nextArrow:
            return paintStrip (picture,
                               [this, picture] (juce::Graphics& g, int frame, juce::Rectangle<float> bounds)
                               { paintArrowKey (g, bounds, picture == Picture::nextArrow, frame == 1); });
        case Picture::abSelector:
            return paintStrip (picture,
                               [this] (juce::Graphics& g, int frame, juce::Rectangle<float> bounds)
                               { paintAbSelector (g, bounds, frame == 1); });
        case Picture::copyAToB: return copyKey ("A", "B");
        case Picture::copyBToA: return copyKey ("B", "A");
        // Frame 0 is off, 1 is off and pressed, 2 is on, and 3 is on and pressed.
        case Picture::footswitch:
            return paintStrip (picture,
                               [this] (juce::Graphics& g, int frame, juce::Rectangle<float> bounds)
                               { paintFootswitch (g, bounds, frame >= 2, frame % 2 == 1); });
        case Picture::stereoButton: return lampButton ("STEREO");
        case Picture::syncButton: return lampButton ("SYNC");
        // The frame number is passed on as the lever's position.
        case Picture::typeLever:
            return paintStrip (picture,
                               [this] (juce::Graphics& g, int frame, juce::Rectangle<float> bounds)
                               { paintLever (g, bounds, frame); });
        case Picture::rateKnob:
        case Picture::rateSyncKnob:
        case Picture::depthKnob:
        case Picture::mixKnob:
        // These five knobs share the large radius. Only the feedback knob uses the small one.
        case Picture::levelKnob: return knob (largeKnobRadius);
        case Picture::feedbackKnob: return knob (smallKnobRadius);
        case Picture::about: return paintAbout();
        case Picture::browserPanel: return paintBrowserPanel();
        case Picture::titleSaveAs: return paintTitle ("SAVE AS");
        case Picture::alertPanel: return paintAlertPanel();
        case Picture::warningIcon: return paintIcon (false);
        case Picture::errorIcon: return paintIcon (true);
        case Picture::okButton: return paintDialogButton ("OK");
        case Picture::cancelButton: return paintDialogButton ("CANCEL");
        case Picture::saveButton: return paintDialogButton ("SAVE");
        case Picture::newFolderButton: return paintDialogButton ("NEW FOLDER");
    }
    // Reached only for a value not named in the switch; the caller then gets an invalid image.
    return {};
}

} // namespace zr4172::artwork
