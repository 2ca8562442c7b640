// Strovia ZR4172 — reading the X screen back in tests: pixels, windows and the keyboard focus.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <juce_graphics/juce_graphics.h>

#include <chrono>
#include <cstdlib>
#include <thread>

// Xlib last, and this header after gtest and the framework: its macros (None, Bool, Status,
// KeyPress...) clash with their names.
#include "platform/linux/X11Windows.h"
#include <X11/Xutil.h>

namespace screen
{

/** The X screen of DISPLAY: pixels, and where the keyboard focus is. */
class ScreenReader
{
public:
    ScreenReader() : display (open()) {}
    ~ScreenReader()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }
    ScreenReader (const ScreenReader&) = delete;
    ScreenReader& operator= (const ScreenReader&) = delete;

    bool isOpen() const { return display != nullptr; }

    juce::Colour pixelAt (juce::Point<int> p) const
    {
        const auto one = grab ({ p.x, p.y, 1, 1 });
        return one.isValid() ? one.getPixelAt (0, 0) : juce::Colour();
    }

    juce::Image grab (juce::Rectangle<int> area) const
    {
        auto* x = XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(),
                             static_cast<unsigned> (area.getWidth()), static_cast<unsigned> (area.getHeight()),
                             AllPlanes, ZPixmap);
        if (x == nullptr)
            return {};
        juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), true);
        {
            const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
            for (int py = 0; py < area.getHeight(); ++py)
                for (int px = 0; px < area.getWidth(); ++px)
                {
                    const auto pixel = XGetPixel (x, px, py);
                    pixels.setPixelColour (px, py,
                                           juce::Colour ((juce::uint8) ((pixel >> 16) & 0xff),
                                                         (juce::uint8) ((pixel >> 8) & 0xff),
                                                         (juce::uint8) (pixel & 0xff)));
                }
        }
        XDestroyImage (x);
        return image;
    }

    juce::Rectangle<int> bounds() const
    {
        return { 0, 0, DisplayWidth (display, DefaultScreen (display)),
                 DisplayHeight (display, DefaultScreen (display)) };
    }

    /** The innermost window at a point of the screen. */
    ::Window windowAt (juce::Point<int> p) const
    {
        const auto root = DefaultRootWindow (display);
        ::Window current = root;
        for (;;)
        {
            ::Window child = 0;
            int x = 0, y = 0;
            if (! XTranslateCoordinates (display, root, current, p.x, p.y, &x, &y, &child) || child == 0)
                return current;
            current = child;
        }
    }

    /** Where a window's top-left corner lies on the screen. */
    juce::Point<int> originOf (::Window window) const
    {
        ::Window child = 0;
        int x = 0, y = 0;
        XTranslateCoordinates (display, window, DefaultRootWindow (display), 0, 0, &x, &y, &child);
        return { x, y };
    }

    /** The window a window lies in (0 for the root). */
    ::Window parentOf (::Window window) const { return zr4172::x11::parentOf (display, window); }

    /** A window's width and height. */
    juce::Point<int> sizeOf (::Window window) const
    {
        XWindowAttributes attributes {};
        if (XGetWindowAttributes (display, window, &attributes) == 0)
            return {};
        return { attributes.width, attributes.height };
    }

    /** True once a window manager has announced itself on the screen. */
    bool windowManagerRuns() const
    {
        return zr4172::x11::hasProperty (display, DefaultRootWindow (display), "_NET_SUPPORTING_WM_CHECK");
    }

    /** True while the keyboard focus is on the window or inside it. */
    bool focusIsWithin (::Window window) const
    {
        ::Window focus = 0;
        int revert = 0;
        XGetInputFocus (display, &focus, &revert);
        for (auto w = focus; w != 0 && w != PointerRoot; w = parentOf (w))
            if (w == window)
                return true;
        return false;
    }

private:
    /** The X server now and then refuses a connection that follows another closely (Xvfb
        answers EAGAIN or resets it), which would make a test fail at random; a few tries
        a little apart get through. */
    static Display* open()
    {
        if (std::getenv ("DISPLAY") == nullptr)
            return nullptr;
        for (int attempt = 0;; ++attempt)
        {
            if (auto* opened = XOpenDisplay (nullptr); opened != nullptr || attempt == 20)
                return opened;
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        }
    }

    Display* display;
};

} // namespace screen
