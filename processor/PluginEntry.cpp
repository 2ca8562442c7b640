// Strovia ZR4172 — the framework's plug-in creation function.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "processor/StroviaZR4172AudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new StroviaZR4172AudioProcessor();
}
