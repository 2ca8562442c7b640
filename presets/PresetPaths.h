// Strovia ZR4172 — preset paths: reading stored paths, naming, and where writing is allowed.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <juce_core/juce_core.h>

namespace zr4172
{

/** A stored path with every folder separator in this system's form. Projects made on
    Windows store backslashes; here they separate folders too, so both forms reach the same
    file and the path handed on (to the processor, the host's project) uses '/'. */
juce::String withNativeSeparators (const juce::String& path);

/** The file a path names: taken below root when relative (either separator), itself when
    absolute. A relative path without a valid root names no file (juce::File()). */
juce::File resolveBelow (const juce::String& path, const juce::File& root);

/** The path of file below root with '/' between folders and no leading separator, when file
    lies inside root (as written, or once links are resolved); otherwise file's full path. */
juce::String pathBelow (const juce::File& file, const juce::File& root);

/** True when file lies strictly inside folder once ".." and symbolic links are resolved on
    both sides: a link that leads out of the folder is outside, the folder itself may be
    reached through a link. A link at file's own place that points nowhere is refused too,
    since creating the file would follow it wherever it points. */
bool liesInside (const juce::File& file, const juce::File& folder);

/** True when folder is the tree's root or lies inside it (resolved as in liesInside). */
bool isFolderInTree (const juce::File& folder, const juce::File& root);

/** The same place as file, spelled below root's own path (root as written, not resolved);
    file itself when it does not lie inside root. The processor compares the places it writes
    to as strings, so a file reached through a link must be handed on in this form. */
juce::File spelledBelow (const juce::File& file, const juce::File& root);

/** A name typed for a preset or folder, made usable as one entry of a folder: the
    framework's legal file name, trimmed, without leading dots (hidden entries are never
    listed, and "." and ".." are not names). Empty when nothing usable is left. */
juce::String legalEntryName (const juce::String& typed);

} // namespace zr4172
