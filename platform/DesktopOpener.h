// Strovia ZR4172 — handing a file or a web address to the desktop, and hearing when it fails.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>
#include <vector>

namespace zr4172
{

/** Opens a file or a web address with the desktop's opener (on Linux "xdg-open" on the
    PATH), so the user's own PDF viewer or browser shows it. The framework's own way reports
    success as soon as it could start a shell, even where no opener exists (a system without
    a desktop), so the window could never tell the user; this one says so.

    open() answers false at once when there is no opener or it cannot be started. The opener
    runs on; when it ends with a failure status within the first seconds (no program for the
    file type, say) onFailure is called. One that is still running then has handed the file
    over (some openers wait for the viewer) and is no longer watched. Message thread only. */
class DesktopOpener : private juce::Timer
{
public:
    DesktopOpener() = default;
    ~DesktopOpener() override;

    bool open (const juce::String& target, std::function<void()> onFailure);

    /** How long a started opener is watched for a failure. */
    static constexpr int watchMilliseconds = 5000;

private:
    void timerCallback() override;

    struct Watched
    {
        std::unique_ptr<juce::ChildProcess> process;
        std::function<void()> onFailure;
        juce::uint32 startedAt;
    };
    std::vector<Watched> watched;

    JUCE_DECLARE_NON_COPYABLE (DesktopOpener)
};

} // namespace zr4172
