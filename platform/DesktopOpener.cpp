// Strovia ZR4172 — handing a file or a web address to the desktop, and hearing when it fails.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/DesktopOpener.h"
#include "platform/SystemOpener.h"

namespace zr4172
{

namespace
{
constexpr int checkMilliseconds = 100;
} // namespace

DesktopOpener::~DesktopOpener()
{
    stopTimer();
}

bool DesktopOpener::open (const juce::String& target, std::function<void()> onFailure)
{
    auto start = native::startDesktopOpener (target);
    if (! start.started)
        return false;
    if (start.process == nullptr)
        return true;

    watched.push_back ({ std::move (start.process), std::move (onFailure), juce::Time::getMillisecondCounter() });
    if (! isTimerRunning())
        startTimer (checkMilliseconds);
    return true;
}

void DesktopOpener::timerCallback()
{
    const auto now = juce::Time::getMillisecondCounter();
    std::vector<std::function<void()>> failures;

    for (auto it = watched.begin(); it != watched.end();)
    {
        if (! it->process->isRunning())
        {
            if (it->process->getExitCode() != 0 && it->onFailure)
                failures.push_back (std::move (it->onFailure));
            it = watched.erase (it);
        }
        else if (now - it->startedAt > static_cast<juce::uint32> (watchMilliseconds))
        {
            it = watched.erase (it);
        }
        else
        {
            ++it;
        }
    }

    if (watched.empty())
        stopTimer();

    // Called last: a callback may show an alert, or even delete the window that owns this.
    for (auto& failure : failures)
        failure();
}

} // namespace zr4172
