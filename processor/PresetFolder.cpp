// Strovia ZR4172 — where presets live and how a stored preset path is resolved.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "processor/PresetFolder.h"

#include "processor/PluginIdentity.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace zr4172
{

namespace
{
namespace fs = std::filesystem;

/** Between the folders of a stored path, on every system (see isStoredPathSeparator). */
constexpr const char* storedPathSeparators = "/\\";

fs::path toPath (const juce::File& file)
{
    return fs::u8path (file.getFullPathName().toStdString());
}

/** The place once ".." and every link of the part that exists are resolved; empty when
        the file system refuses to say (a folder that may not be searched, a link loop). */
fs::path resolved (const juce::File& file)
{
    std::error_code error;
    const auto path = toPath (file);
    if (auto place = fs::weakly_canonical (path, error); ! error)
        return place;

    // The last name alone may be refused (one too long, say) while its folder resolves.
    auto folder = fs::weakly_canonical (path.parent_path(), error);
    return error ? fs::path() : folder / path.filename();
}

/** The part of place below base, or empty when place is not base or inside it. */
std::optional<fs::path> partBelow (const fs::path& place, const fs::path& base)
{
    if (place.empty() || base.empty())
        return std::nullopt;

    auto p = place.begin();
    for (const auto& part : base)
    {
        if (p == place.end() || *p != part)
            return std::nullopt;
        ++p;
    }

    fs::path rest;
    for (; p != place.end(); ++p)
        rest /= *p;
    return rest;
}

bool isDanglingLink (const juce::File& file)
{
    std::error_code error;
    const auto path = toPath (file);
    return fs::is_symlink (fs::symlink_status (path, error)) && ! fs::exists (fs::status (path, error));
}
} // namespace

juce::File getPresetFolder()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
        .getChildFile (identity::makerFolder)
        .getChildFile ("Presets")
        .getChildFile (identity::productFolder);
}

void ensurePresetFolderExists()
{
    const auto folder = getPresetFolder();
    if (! folder.isDirectory())
        folder.createDirectory();
}

bool isStoredPathSeparator (juce::juce_wchar c)
{
    return juce::StringRef (storedPathSeparators).text.indexOf (c) >= 0;
}

bool storedPathsCanName (const juce::String& entryName)
{
    return ! entryName.containsAnyOf (storedPathSeparators);
}

juce::String withNativeSeparators (const juce::String& path)
{
    juce::String native;
    native.preallocateBytes (path.getNumBytesAsUTF8());
    for (auto p = path.getCharPointer(); ! p.isEmpty(); ++p)
        native += isStoredPathSeparator (*p) ? juce::File::getSeparatorChar() : *p;
    return native;
}

juce::File resolvePresetPath (const juce::String& path, const juce::File& presetFolder)
{
    const auto native = withNativeSeparators (path);
    if (juce::File::isAbsolutePath (native))
        return juce::File (native);
    // Below no folder a relative path would name a place below the file system's root.
    if (presetFolder == juce::File())
        return {};
    return presetFolder.getChildFile (native);
}

juce::String presetNameFromPath (const juce::String& path)
{
    const auto fileName = path.substring (path.lastIndexOfAnyOf (storedPathSeparators) + 1);
    const int dot = fileName.lastIndexOfChar ('.');
    return dot > 0 ? fileName.substring (0, dot) : fileName;
}

bool isWritablePresetFile (const juce::File& file, const juce::File& presetFolder)
{
    return file.hasFileExtension (presetFileExtension)
        && file.getFileName().length() > juce::String (presetFileExtension).length() && liesInside (file, presetFolder);
}

juce::String pathBelow (const juce::File& file, const juce::File& root)
{
    if (root != juce::File() && file.isAChildOf (root))
        return file.getRelativePathFrom (root);

    if (const auto rest = partBelow (resolved (file), resolved (root)); rest.has_value() && ! rest->empty())
        return juce::String::fromUTF8 (rest->u8string().c_str());

    return file.getFullPathName();
}

bool liesInside (const juce::File& file, const juce::File& folder)
{
    if (file == juce::File() || folder == juce::File() || isDanglingLink (file))
        return false;

    const auto rest = partBelow (resolved (file), resolved (folder));
    return rest.has_value() && ! rest->empty();
}

bool isFolderInTree (const juce::File& folder, const juce::File& root)
{
    if (folder == juce::File() || root == juce::File())
        return false;
    return partBelow (resolved (folder), resolved (root)).has_value();
}

juce::File spelledBelow (const juce::File& file, const juce::File& root)
{
    if (root == juce::File() || file.isAChildOf (root))
        return file;

    if (const auto rest = partBelow (resolved (file), resolved (root)); rest.has_value() && ! rest->empty())
        return root.getChildFile (juce::String::fromUTF8 (rest->u8string().c_str()));

    return file;
}

} // namespace zr4172
