// Strovia ZR4172 — the desktop's opener where the framework's own call is all there is: it
// says whether the request was handed over, and nothing is left to watch.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/SystemOpener.h"

namespace zr4172::native
{

OpenerStart startDesktopOpener (const juce::String& target)
{
    return { juce::Process::openDocument (target, {}), nullptr };
}

} // namespace zr4172::native
