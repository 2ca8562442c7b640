// Strovia ZR4172 — preset paths as the preset interface reads and names them (where writing is
// allowed lies with the processor: processor/PresetFolder.h).
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "processor/PresetFolder.h"

#include <juce_core/juce_core.h>

namespace zr4172
{

/** A name typed for a preset or folder, made usable as one entry of a folder: every
    character as typed except folder separators (either slash) and control characters,
    trimmed, without leading dots (hidden entries are never listed, and "." and ".." are not
    names), at most 128 characters. Empty when nothing usable is left. */
juce::String legalEntryName (const juce::String& typed);

} // namespace zr4172
