// Strovia ZR4172 — the plug-ins' entry point: the processor, and the window that only the
// plug-in binaries link.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/StroviaZR4172AudioProcessorEditor.h"
#include "processor/StroviaZR4172AudioProcessor.h"
#include "processor/SystemInstall.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // A system-wide install fills a new user's preset folder the first time a host loads us.
    zr4172::systemInstall::copyFactoryPresetsOnFirstUse();
    auto* processor = new StroviaZR4172AudioProcessor();
    processor->setEditorFactory ([] (StroviaZR4172AudioProcessor& owner) -> juce::AudioProcessorEditor*
                                 { return new StroviaZR4172AudioProcessorEditor (owner); });
    return processor;
}
