// Strovia ZR4172 — the size the plug-in window is shown at: the host's scale or the user's
// choice, and whether the host made room for it.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "editor/WindowSettings.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace zr4172
{

/** Which scale a plug-in window is drawn at. It follows the scale the host (or the wrapper,
    or the desktop for the standalone app) asks for, unless the user picked a size; a picked
    size is kept for new windows (WindowSettings) once the host has made room for it, within
    hostAnswerMs at the latest. A host that keeps its frame as it was gets the window back at
    the size it held, and the choice is forgotten. Message thread only; owned by the window. */
class WindowSize
{
public:
    /** window: the editor, drawn at width × height window pixels at 100 %. Starts from the
        size the user chose for new windows. */
    WindowSize (juce::AudioProcessorEditor& window, int width, int height);

    /** The host's (or the wrapper's) scale; anything not positive and finite reads as 1. */
    void setHostScale (float newScale);

    /** The size shown, in percent of the window's pixels. */
    int shownPercent() const noexcept;
    /** The size the host asks for, in percent (100 where it asks for nothing). */
    int hostPercent() const noexcept;

    /** Shows the window at one of WindowSettings::sizes; the host's own size picked means
        "follow the host". Other sizes are ignored. */
    void choose (int percent);

    static constexpr int hostAnswerMs = 1000;

private:
    void apply();
    /** True while the window's frame holds the whole scaled window (or it has none). */
    bool frameHoldsWindow() const;

    juce::AudioProcessorEditor& window;
    const int width, height;
    WindowSettings settings;
    float hostScale = 1.0f;
    /** The scale the window is drawn at now. */
    float appliedScale = 1.0f;
    /** The user's size in percent; 0 follows the host. */
    int chosen = 0;

    JUCE_DECLARE_NON_COPYABLE (WindowSize)
};

} // namespace zr4172
