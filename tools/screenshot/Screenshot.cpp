// Strovia ZR4172 — zr4172-screenshot: draws the plug-in window into a PNG, as it looks in a
// host, in its default state or in an engaged one, at any of the window sizes a user can pick.
// SPDX-License-Identifier: GPL-3.0-or-later

//   zr4172-screenshot OUT.png               defaults (a fresh instance)
//   zr4172-screenshot OUT.png --engaged     sync on, Type 3, B active, a modified preset name
//   zr4172-screenshot OUT.png --size 200    the window at 200 % (any size of the FILE menu's
//                                           Window Size), drawn at that density
//
// Runs with a temporary documents folder, so no preset of the user's shows in the picture.

#include "editor/StroviaZR4172AudioProcessorEditor.h"
#include "editor/WindowSettings.h"
#include "processor/StroviaZR4172AudioProcessor.h"

#include "TemporaryHome.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>
#include <iterator>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
/** The engaged state: B active with its own preset path, sync on with a division, Type 3,
    stereo and the knobs turned. No such preset file exists here, so its name carries the "*"
    the window shows for unsaved settings. */
void engage (StroviaZR4172AudioProcessor& processor)
{
    processor.setActiveChannel (1);
    processor.setCurrentPresetPath ("Slow Swirl/Deep Swirl.szrp");
    processor.setCurrentProgram (0);
    using P = zr4172::ParameterIndex;
    const std::pair<P, float> values[] = { { P::phaserType, 1.0f }, { P::sync, 1.0f },   { P::rateSync, 9.0f / 18.0f },
                                           { P::stereo, 1.0f },     { P::depth, 0.85f }, { P::feedback, 0.7f },
                                           { P::mix, 0.5f },        { P::level, 0.5f } };
    for (const auto& [parameter, value] : values)
        processor.setParameter (zr4172::index (parameter), value);
}
} // namespace

int main (int argc, char* argv[])
{
    bool engaged = false, understood = argc >= 2 && ! juce::String (argv[1]).startsWith ("-");
    int percent = 100;
    for (int i = 2; understood && i < argc; ++i)
    {
        const juce::String option (argv[i]);
        if (option == "--engaged")
        {
            engaged = true;
        }
        else if (option == "--size" && i + 1 < argc && juce::String (argv[i + 1]).containsOnly ("0123456789"))
        {
            percent = juce::String (argv[++i]).getIntValue();
            understood = zr4172::WindowSettings::isOffered (percent);
        }
        else
        {
            understood = false;
        }
    }
    if (! understood)
    {
        std::cerr << "usage: zr4172-screenshot OUT.png [--engaged] [--size 100|125|150|175|200]" << std::endl;
        return 2;
    }
    const auto target = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);

    // The window lists the preset folder and reads the window size chosen: neither the user's.
    const zr4172::environment::TemporaryHome home ("screenshot");

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        StroviaZR4172AudioProcessor processor;
        StroviaZR4172AudioProcessorEditor editor (processor);
        editor.stopPolling();
        if (engaged)
        {
            engage (processor);
            editor.poll();
        }

        // Drawn as the window at that size draws itself: its 325 × 454 layout through a scaled
        // context, from the 2x pictures above 100 %.
        const auto image =
            editor.createComponentSnapshot (editor.getLocalBounds(), false, static_cast<float> (percent) / 100.0f);
        target.deleteFile();
        juce::FileOutputStream out (target);
        juce::PNGImageFormat png;
        if (! out.openedOk() || ! png.writeImageToStream (image, out))
        {
            std::cerr << "cannot write " << target.getFullPathName() << std::endl;
            result = 1;
        }
        else
        {
            std::cout << target.getFullPathName() << std::endl;
        }
    }
    return result;
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
