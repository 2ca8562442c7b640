// Strovia ZR4172 — the plug-in window.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/StroviaZR4172AudioProcessorEditor.h"

#include "processor/PluginIdentity.h"
#include "processor/StroviaZR4172AudioProcessor.h"

StroviaZR4172AudioProcessorEditor::StroviaZR4172AudioProcessorEditor (StroviaZR4172AudioProcessor& owner)
    : juce::AudioProcessorEditor (owner)
{
    setSize (windowWidth, windowHeight);
}

void StroviaZR4172AudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff2b2d31));
    g.setColour (juce::Colours::whitesmoke);
    g.setFont (22.0f);
    g.drawText (zr4172::identity::pluginName, getLocalBounds().removeFromTop (120), juce::Justification::centred);
}
