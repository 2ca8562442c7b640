// Strovia ZR4172 — zr4172-host window: the plug-in's editor in a window of the host's own, the
// way a host frames it, so that the built plug-in's window can be read back from the screen on
// either system.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HostWindow.h"

#include <cstdio>

namespace zr4172::tools
{

namespace
{
/** The system's title bar and frame around the editor: the window's client area is then the
    editor alone, at the size it chooses (the user's window size included). */
class EditorWindow final : public juce::DocumentWindow
{
public:
    explicit EditorWindow (juce::AudioProcessorEditor* editor)
        : juce::DocumentWindow (hostWindowTitle, juce::Colours::black, juce::DocumentWindow::closeButton)
    {
        setUsingNativeTitleBar (true);
        setContentOwned (editor, true);
        setTopLeftPosition (40, 40);
        setVisible (true);
    }

    void closeButtonPressed() override { juce::MessageManager::getInstance()->stopDispatchLoop(); }
};
} // namespace

int showEditorWindow (juce::AudioPluginInstance& plugin, const std::vector<WindowChange>& changes)
{
    auto* editor = plugin.createEditorIfNeeded();
    if (editor == nullptr)
    {
        std::fputs ("zr4172-host: the plug-in has no editor\n", stderr);
        return 1;
    }
    {
        // The window owns the editor and goes before the plug-in does.
        EditorWindow window (editor);
        // Made by the loop below, which the plug-in outlives.
        for (const auto& change : changes)
            juce::Timer::callAfterDelay (juce::roundToInt (change.seconds * 1000.0),
                                         [&plugin, change]
                                         { plugin.getParameters()[change.index]->setValue (change.value); });
        juce::MessageManager::getInstance()->runDispatchLoop();
    }
    return 0;
}

} // namespace zr4172::tools
