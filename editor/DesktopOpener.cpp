// Strovia ZR4172 — handing a file or a web address to the desktop, and hearing when it fails.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/DesktopOpener.h"

namespace zr4172
{

namespace
{
constexpr int checkMilliseconds = 100;
} // namespace

DesktopOpener::~DesktopOpener()
{
    // Stops the polling before the members go, so no timer callback can reach a destroyed watcher.
    stopTimer();
}

juce::File DesktopOpener::findOpener()
{
    // Looks through each PATH entry, split on ':', for a readable file named xdg-open, skipping
    // relative entries; with none found it returns a default File.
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

bool DesktopOpener::open (const juce::String& target, std::function<void()> onFailure)
{
    const auto opener = findOpener();
    // A default File means no opener exists, so the call fails at once and onFailure is never kept
    // or called.
    if (opener == juce::File())
        return false;

    auto process = std::make_unique<juce::ChildProcess>();
    if (! process->start (juce::StringArray { opener.getFullPathName(), target }, 0))
        return false;

    // The start time lets timerCallback give up on an opener that runs too long.
    watched.push_back ({ std::move (process), std::move (onFailure), juce::Time::getMillisecondCounter() });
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
            // Only a nonzero exit calls back; a clean exit, or no callback given, just ends the
            // watch.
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

    // With nothing left to watch the polling stops; the next open starts it again.
    if (watched.empty())
        stopTimer();

    // Called last: a callback may show an alert, or even delete the window that owns this.
    for (auto& failure : failures)
        failure();
}

} // namespace zr4172
