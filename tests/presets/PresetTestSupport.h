// Strovia ZR4172 — temporary folder trees, finding children and pumping messages, for the
// preset interface tests.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "processor/PresetFolder.h"
#include "processor/StroviaZR4172AudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <ostream>
#include <unistd.h>

namespace juce
{
// Readable failure messages for the framework's strings.
inline void PrintTo (const String& text, std::ostream* out) { *out << '"' << text << '"'; }
inline void PrintTo (const StringArray& texts, std::ostream* out) { *out << '[' << texts.joinIntoString (" | ") << ']'; }
} // namespace juce

namespace zr4172::test
{

/** A folder of its own outside the preset folder, deleted afterwards. It lies below the
    test program's own temporary home, so test programs run side by side never share one. */
struct TempFolder
{
    TempFolder()
        : root (juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                    .getChildFile ("scratch")
                    .getNonexistentChildFile ("folder", {}, false))
    {
        root.createDirectory();
    }

    ~TempFolder() { root.deleteRecursively (false); }

    /** Creates a file (and its folders) below the root; returns it. */
    juce::File file (const juce::String& relativePath, const juce::String& content = "x") const
    {
        const auto f = root.getChildFile (relativePath);
        f.getParentDirectory().createDirectory();
        f.replaceWithText (content);
        return f;
    }

    juce::File folder (const juce::String& relativePath) const
    {
        const auto f = root.getChildFile (relativePath);
        f.createDirectory();
        return f;
    }

    /** A symbolic link at relativePath pointing to target. */
    juce::File link (const juce::String& relativePath, const juce::File& target) const
    {
        const auto f = root.getChildFile (relativePath);
        f.getParentDirectory().createDirectory();
        target.createSymbolicLink (f, true);
        return f;
    }

    const juce::File root;
};

/** The product's preset folder (below the tests' temporary home), empty at the start of a
    test and removed at its end. */
struct CleanPresetFolder
{
    CleanPresetFolder()
    {
        folder.deleteRecursively (false);
        folder.createDirectory();
    }

    ~CleanPresetFolder() { folder.deleteRecursively (false); }

    juce::File file (const juce::String& relativePath, const juce::String& content = "x") const
    {
        const auto f = folder.getChildFile (relativePath);
        f.getParentDirectory().createDirectory();
        f.replaceWithText (content);
        return f;
    }

    const juce::File folder { getPresetFolder() };
};

/** Writes the processor's live preset to a file, bypassing every check of the code tested. */
inline juce::File writePreset (StroviaZR4172AudioProcessor& processor, const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    processor.createStateXml (true)->writeTo (file);
    return file;
}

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

/** Runs the message loop until done() holds or the time is up; returns done(). Used for
    what the framework delivers asynchronously (clicks, modal callbacks, folder listings). */
inline bool pumpUntil (const std::function<bool()>& done, int timeoutMilliseconds = 3000)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMilliseconds);
    while (! done())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    }
    return true;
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

/** Delivers pending asynchronous messages. */
inline void pump()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
}

/** Permissions do not bind the super-user, so failures made with them cannot be shown. */
inline bool permissionsBind()
{
    return ::geteuid() != 0;
}

/** What a component paints, children included. */
inline juce::Image render (juce::Component& component)
{
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
}

} // namespace zr4172::test
