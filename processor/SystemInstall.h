// Strovia ZR4172 — what a system-wide install (the Debian package) keeps for every user: the
// factory presets a user's preset folder gets on first use, and the manual the FILE menu opens
// when the documents folder holds no copy.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <juce_core/juce_core.h>

namespace zr4172::systemInstall
{

/** The package's share folder ("share/strovia-zr4172") of the prefix this binary is installed
    below, e.g. /usr/share/strovia-zr4172 for /usr/lib/vst3/...; juce::File() when this binary
    lies below no prefix that has one (a build folder, a per-user install). */
juce::File sharedFolderOf (const juce::File& binary);

/** The factory presets a system-wide install keeps, below its share folder. */
juce::File installedPresetsOf (const juce::File& binary);

/** The manual a system-wide install keeps, below its share folder's documentation. */
juce::File installedManualOf (const juce::File& binary);

/** A user's first use: when userFolder does not exist yet (nothing of that name at all) and
    installed is a folder, creates userFolder and copies every preset file of installed into it
    with its sub-folders, never over a file that is there. Once userFolder exists nothing is
    copied again, so presets the user deleted stay deleted. Returns how many were copied.
    File work: message thread, never the audio thread. */
int copyFactoryPresetsOnFirstUse (const juce::File& installed, const juce::File& userFolder);

/** copyFactoryPresetsOnFirstUse from this binary's system-wide install into the user's preset
    folder, at most once per process. */
void copyFactoryPresetsOnFirstUse();

/** The manual to open: the documents folder's copy when it is there, else the installed one
    when that is there, else the documents folder's copy (which the caller reports missing). */
juce::File manualToOpen (const juce::File& documentsCopy, const juce::File& installed);

/** manualToOpen with this binary's installed manual. */
juce::File manualToOpen (const juce::File& documentsCopy);

} // namespace zr4172::systemInstall
