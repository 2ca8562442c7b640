// Strovia ZR4172 — a window's pending repaints painted on the poll's tick when running under
// Wine, whose display output gives no vertical-blank signal.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/WindowPainting.h"

#include <windows.h>

namespace zr4172::windowPainting
{

namespace
{
/** Wine's own loader exports this; Windows' does not. */
bool runsUnderWine()
{
    static const bool wine = []
    {
        const auto ntdll = GetModuleHandleW (L"ntdll.dll");
        return ntdll != nullptr && GetProcAddress (ntdll, "wine_get_version") != nullptr;
    }();
    return wine;
}
} // namespace

void standInForVBlank (juce::Component& window)
{
    if (! runsUnderWine())
        return;
    if (auto* peer = window.getPeer())
        peer->performAnyPendingRepaintsNow();
}

} // namespace zr4172::windowPainting
