// Strovia ZR4172 — a processor with its window, for the window's tests.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "editor/StroviaZR4172AudioProcessorEditor.h"
#include "processor/StroviaZR4172AudioProcessor.h"
#include "NotificationRecorder.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zr4172::test
{

/** A processor with its window, as a host opens it. */
struct Window
{
    Window()
    {
        processor.addListener (&host);
        editor = std::make_unique<StroviaZR4172AudioProcessorEditor> (processor);
        editor->stopPolling(); // the tests run the poll themselves
        host.changes.clear();
    }

    ~Window()
    {
        editor.reset();
        processor.removeListener (&host);
    }

    template <class Component = juce::Component>
    Component& child (std::string_view name)
    {
        auto* c = dynamic_cast<Component*> (editor->getChild (name));
        if (c == nullptr)
            throw std::runtime_error ("no child " + std::string (name));
        return *c;
    }

    void click (std::string_view name)
    {
        auto& button = child<juce::Button> (name);
        if (button.getClickingTogglesState())
            button.setToggleState (! button.getToggleState(), juce::dontSendNotification);
        editor->buttonClicked (&button);
    }

    StroviaZR4172AudioProcessor processor;
    NotificationRecorder host;
    std::unique_ptr<StroviaZR4172AudioProcessorEditor> editor;
};

} // namespace zr4172::test
