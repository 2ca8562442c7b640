// Strovia ZR4172 — the size the plug-in window is shown at: the host's scale or the user's
// choice, and whether the host made room for it.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/WindowSize.h"

#include <cmath>

namespace zr4172
{

WindowSize::WindowSize (juce::AudioProcessorEditor& windowToSize, int windowWidth, int windowHeight)
    : window (windowToSize), width (windowWidth), height (windowHeight), chosen (settings.getWindowSize())
{
    apply();
}

void WindowSize::setHostScale (float newScale)
{
    hostScale = newScale > 0.0f && std::isfinite (newScale) ? newScale : 1.0f;
    apply();
}

int WindowSize::shownPercent() const noexcept
{
    return chosen > 0 ? chosen : hostPercent();
}

int WindowSize::hostPercent() const noexcept
{
    return juce::roundToInt (hostScale * 100.0f);
}

void WindowSize::apply()
{
    // The framework's own scaling path: the wrappers hear of the new bounds and ask the host
    // for them, as when the host itself scales the window.
    const auto scale = chosen > 0 ? static_cast<float> (chosen) / 100.0f : hostScale;
    if (juce::approximatelyEqual (scale, appliedScale))
        return;
    appliedScale = scale;
    // A host frame wider than the window (Ardour's tool bar) has stretched the window to fill
    // it; the room asked for at the new scale is the window's own size scaled.
    if (window.getWidth() != width || window.getHeight() != height)
        window.setSize (width, height);
    // Not the window's own override, which hands the host's scale back here.
    window.juce::AudioProcessorEditor::setScaleFactor (scale);
}

bool WindowSize::frameHoldsWindow() const
{
    const auto* top = window.getTopLevelComponent();
    if (top == &window)
        return true;
    // A pixel of rounding either way at the sizes that are not whole multiples.
    return top->getLocalBounds().expanded (1).contains (top->getLocalArea (&window, window.getLocalBounds()));
}

void WindowSize::choose (int percent)
{
    if (! WindowSettings::isOffered (percent))
        return;

    const int before = chosen;
    chosen = percent == hostPercent() ? 0 : percent;
    if (chosen == before)
        return;
    apply();

    // The choice is kept once the host has made room for it, at once where it resizes its
    // frame as it is asked, else when its answer has come. A host that keeps its frame as it
    // was would cut the larger window off: back to the size it holds, and the settings file
    // stays as it was.
    if (frameHoldsWindow())
    {
        settings.setWindowSize (chosen);
        return;
    }
    juce::Timer::callAfterDelay (
        hostAnswerMs,
        [safeWindow = juce::Component::SafePointer<juce::Component> (&window), this, before, asked = chosen]
        {
            // The window owns this: while it is there, so is this.
            if (safeWindow == nullptr || chosen != asked)
                return;
            if (frameHoldsWindow())
            {
                settings.setWindowSize (asked);
                return;
            }
            chosen = before;
            apply();
        });
}

} // namespace zr4172
