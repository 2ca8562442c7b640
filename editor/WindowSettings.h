// Strovia ZR4172 — what the user chose for this plug-in's windows on this computer.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <juce_core/juce_core.h>

namespace zr4172
{

/** The window size the user picked, kept for new windows in a small settings file of the
    user's config folder; never in the host's project or the preset files, whose formats stay
    as they are. The file holds one "key=value" line per setting; keys it does not know are
    kept as they are. A missing, unreadable or garbled file reads as no choice (the window
    follows what the host or the desktop asks for, at 100 % where they ask for nothing), and a
    file that cannot be written keeps the choice for the windows this process still opens.
    Message thread; nothing of it reaches the audio thread. */
class WindowSettings
{
public:
    /** The sizes offered, in percent of the window's 325 × 454 pixels. */
    static constexpr int sizes[] = { 100, 125, 150, 175, 200 };
    /** True for one of sizes. */
    static bool isOffered (int percent);

    explicit WindowSettings (const juce::File& settingsFile = defaultFile());

    /** ~/.config/Varnok/StroviaZR4172.settings (the config folder the desktop names; the
        identity's makerFolder and productFolder). */
    static juce::File defaultFile();

    /** The chosen size in percent, one of sizes; 0 when the user has chosen none. */
    int getWindowSize() const;

    /** Keeps a choice (0 for none); false when the file could not be written. */
    bool setWindowSize (int percent);

private:
    juce::StringPairArray read() const;

    const juce::File file;
};

} // namespace zr4172
