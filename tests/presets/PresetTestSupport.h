// Strovia ZR4172 — finding children, reading a file browser's list and readable strings, for
// the preset interface tests; the folders, preset files, pictures and message pumping they
// share with the other tests come from tests/common.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "MessagePump.h"
#include "Pictures.h"
#include "PresetFiles.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <ostream>
#include <unistd.h>

namespace juce
{
// Readable failure messages for the framework's strings.
inline void PrintTo (const String& text, std::ostream* out)
{
    *out << '"' << text << '"';
}
inline void PrintTo (const StringArray& texts, std::ostream* out)
{
    *out << '[' << texts.joinIntoString (" | ") << ']';
}
} // namespace juce

namespace zr4172::test
{

/** A component below parent with the name and type: parent's own children first, then
    theirs, so an overlay's own child wins over a nested overlay's child of the same name. */
template <typename ComponentType = juce::Component>
ComponentType* findChild (const juce::Component& parent, const juce::String& name)
{
    for (auto* child : parent.getChildren())
        if (auto* typed = dynamic_cast<ComponentType*> (child); typed != nullptr && child->getName() == name)
            return typed;

    for (auto* child : parent.getChildren())
        if (auto* found = findChild<ComponentType> (*child, name))
            return found;
    return nullptr;
}

/** The names a file browser lists, once its background scan has filled the list with
    `expected` entries (or the time is up). Selecting rows to read them may fill the name
    box with a file's name; folders leave it alone. */
inline juce::StringArray listedNames (juce::FileBrowserComponent& browser, int expected)
{
    auto* list = dynamic_cast<juce::ListBox*> (browser.getDisplayComponent());
    auto* shown = browser.getDisplayComponent();
    if (list == nullptr || list->getModel() == nullptr)
        return {};

    pumpUntil ([&] { return list->getModel()->getNumRows() == expected; });
    list->updateContent(); // the list box itself learns of new rows only on a later message
    juce::StringArray names;
    for (int row = 0; row < list->getModel()->getNumRows(); ++row)
    {
        list->selectRow (row);
        names.add (shown->getSelectedFile (0).getFileName());
    }
    list->deselectAllRows();
    return names;
}

/** Permissions do not bind the super-user, so failures made with them cannot be shown. */
inline bool permissionsBind()
{
    return ::geteuid() != 0;
}

} // namespace zr4172::test
