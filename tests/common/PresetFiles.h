// Strovia ZR4172 — preset files and folders made for the tests: the product's preset folder
// emptied around a test, folders of a test's own, and preset files written as the plug-in
// writes them.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "processor/PresetFolder.h"
#include "processor/StroviaZR4172AudioProcessor.h"

#include <gtest/gtest.h>

namespace zr4172::test
{

/** Makes files, folders and links below a root folder. */
struct FolderMaker
{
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

/** A folder of its own outside the preset folder, deleted afterwards. It lies below the
    test program's own temporary home, so test programs run side by side never share one. */
struct TempFolder : FolderMaker
{
    TempFolder()
        : FolderMaker { juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                            .getChildFile ("scratch")
                            .getNonexistentChildFile ("folder", {}, false) }
    {
        root.createDirectory();
    }

    ~TempFolder() { root.deleteRecursively (false); }
};

/** The product's preset folder (below the tests' temporary home), empty at the start of a
    test and removed at its end, also when the test fails half way. */
struct CleanPresetFolder : FolderMaker
{
    CleanPresetFolder() : FolderMaker { getPresetFolder() }
    {
        root.deleteRecursively (false);
        root.createDirectory();
    }

    ~CleanPresetFolder() { root.deleteRecursively (false); }
};

/** Writes the processor's live preset to a file, bypassing every check of the code tested. */
inline juce::File writePreset (StroviaZR4172AudioProcessor& processor, const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    processor.createStateXml (true)->writeTo (file);
    return file;
}

/** Writes a preset file as the plug-in writes it: a fresh instance's settings with the depth
    given, marked as made by presetVersion of the preset format. */
inline void writePreset (const juce::File& file, float depthValue, const char* presetVersion = "1.0")
{
    StroviaZR4172AudioProcessor writer;
    writer.setParameter (index (ParameterIndex::depth), depthValue);
    auto text = writer.createStateXml (true)->toString();
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (file.replaceWithText (
        text.replace ("presetVersion=\"1.0\"", juce::String ("presetVersion=\"") + presetVersion + "\"")));
}

} // namespace zr4172::test
