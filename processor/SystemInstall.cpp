// Strovia ZR4172 — what a system-wide install keeps for every user.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "processor/SystemInstall.h"

#include "processor/PresetFolder.h"

#include <atomic>

namespace zr4172::systemInstall
{

namespace
{
juce::File thisBinary()
{
    // The plug-in's own library inside a host, the app's executable on its own.
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile);
}
} // namespace

juce::File sharedFolderOf (const juce::File& binary)
{
    // The formats' folders lie at different depths below the prefix (lib/vst3/X.vst3/Contents/
    // x86_64-linux/X.so, lib/lv2/X.lv2/X.so, lib/lxvst/X.so, bin/x): the nearest folder above
    // the binary that has the share folder is its prefix.
    for (auto folder = binary.getParentDirectory(); ! folder.isRoot(); folder = folder.getParentDirectory())
        if (const auto shared = folder.getChildFile ("share/strovia-zr4172"); shared.isDirectory())
            return shared;
    return {};
}

juce::File installedPresetsOf (const juce::File& binary)
{
    const auto shared = sharedFolderOf (binary);
    return shared == juce::File() ? juce::File() : shared.getChildFile ("presets");
}

juce::File installedManualOf (const juce::File& binary)
{
    const auto shared = sharedFolderOf (binary);
    return shared == juce::File() ? juce::File()
                                  : shared.getSiblingFile ("doc/strovia-zr4172/StroviaZR4172 Manual.pdf");
}

int copyFactoryPresetsOnFirstUse (const juce::File& installed, const juce::File& userFolder)
{
    // A link of the user's that leads nowhere counts as something there, as a file would.
    const bool somethingThere = userFolder.exists() || userFolder.isSymbolicLink();
    if (installed == juce::File() || userFolder == juce::File() || somethingThere || ! installed.isDirectory())
        return 0;
    if (! userFolder.createDirectory())
        return 0;

    int copied = 0;
    for (const auto& entry : juce::RangedDirectoryIterator (installed, true, presetFilePattern, juce::File::findFiles))
    {
        const auto source = entry.getFile();
        const auto target = userFolder.getChildFile (source.getRelativePathFrom (installed));
        if (target.exists() || target.isSymbolicLink() || ! target.getParentDirectory().createDirectory())
            continue;
        if (source.copyFileTo (target))
            ++copied;
    }
    return copied;
}

void copyFactoryPresetsOnFirstUse()
{
    // Every instance a host makes passes here; the folders need a look once per process.
    static std::atomic<bool> done { false };
    if (! done.exchange (true))
        copyFactoryPresetsOnFirstUse (installedPresetsOf (thisBinary()), getPresetFolder());
}

juce::File manualToOpen (const juce::File& documentsCopy, const juce::File& installed)
{
    if (documentsCopy.existsAsFile() || installed == juce::File() || ! installed.existsAsFile())
        return documentsCopy;
    return installed;
}

juce::File manualToOpen (const juce::File& documentsCopy)
{
    return manualToOpen (documentsCopy, installedManualOf (thisBinary()));
}

} // namespace zr4172::systemInstall
