// Strovia ZR4172 — zr4172-factory-presets: writes the factory presets from their table.
// SPDX-License-Identifier: GPL-3.0-or-later

//   zr4172-factory-presets [--out DIR]      writes every preset below DIR (default:
//                                           factory-presets/ of the source tree)
//   zr4172-factory-presets --markdown FILE  writes the list of presets for the manual

#include "processor/FactoryPresets.h"

#include <iostream>

int main (int argc, char* argv[])
{
    juce::ScopedJuceInitialiser_GUI framework;
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto optionValue = [&args] (const char* option) -> juce::String
    {
        const int index = args.indexOf (option);
        return index >= 0 && index + 1 < args.size() ? args[index + 1] : juce::String();
    };

    if (args.contains ("--markdown"))
    {
        const auto file = cwd.getChildFile (optionValue ("--markdown"));
        if (! file.replaceWithText (zr4172::factory::describeAsMarkdown(), false, false, "\n"))
        {
            std::cerr << "cannot write " << file.getFullPathName() << std::endl;
            return 1;
        }
        return 0;
    }

    const auto out =
        args.contains ("--out") ? cwd.getChildFile (optionValue ("--out")) : juce::File (ZR4172_FACTORY_PRESET_DIR);
    for (const auto& preset : zr4172::factory::factoryPresets)
    {
        StroviaZR4172AudioProcessor processor;
        zr4172::factory::applyTo (processor, preset);
        const auto file = zr4172::factory::presetFileIn (out, preset);
        if (! zr4172::factory::writePresetFile (processor, file))
        {
            std::cerr << "cannot write " << file.getFullPathName() << std::endl;
            return 1;
        }
        std::cout << file.getRelativePathFrom (out) << std::endl;
    }
    return 0;
}
