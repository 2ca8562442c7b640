// Strovia ZR4172 — the desktop's opener on Linux: "xdg-open", whose exit status tells whether
// a program took the file.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/SystemOpener.h"

namespace zr4172::native
{

namespace
{
juce::File findOpener()
{
    const auto path = juce::SystemStats::getEnvironmentVariable ("PATH", {});
    for (const auto& folder : juce::StringArray::fromTokens (path, ":", {}))
    {
        if (! juce::File::isAbsolutePath (folder))
            continue;
        const auto opener = juce::File (folder).getChildFile ("xdg-open");
        if (opener.existsAsFile() && opener.hasReadAccess())
            return opener;
    }
    return {};
}
} // namespace

OpenerStart startDesktopOpener (const juce::String& target)
{
    const auto opener = findOpener();
    if (opener == juce::File())
        return {};

    auto process = std::make_unique<juce::ChildProcess>();
    if (! process->start (juce::StringArray { opener.getFullPathName(), target }, 0))
        return {};
    return { true, std::move (process) };
}

} // namespace zr4172::native
