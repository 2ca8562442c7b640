// Strovia ZR4172 — Audacity on a host test's stage.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AudacityHost.h"

#include "HostStage.h"

// Last: Xlib's macros clash with the framework's names.
#include "ScreenDriver.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace hosts
{

using screen::run;
using screen::settle;
using screen::waitUntil;
using screen::xdotool;

namespace
{
// Its path goes into the settings, and prepare() refuses to go on without it.
const juce::File scriptingModule ("/usr/lib/audacity/modules/mod-script-pipe.so");

juce::File registryFile()
{
    return stageHome().getChildFile (".config/audacity/pluginregistry.cfg");
}

// For example, uid 1000 gives "/tmp/audacity_script_pipe.to.1000". Both directions are named this
// way.
juce::String pipeName (const char* direction)
{
    return "/tmp/audacity_script_pipe." + juce::String (direction) + "." + juce::String (::getuid());
}

// Returns the first non-empty line of xdotool's output. The pattern is matched as a regular
// expression on the title.
std::optional<unsigned long> visibleWindow (const juce::String& titlePattern)
{
    const auto ids =
        juce::StringArray::fromLines (run ({ "xdotool", "search", "--onlyvisible", "--name", titlePattern }));
    for (const auto& id : ids)
        if (id.trim().isNotEmpty())
            return static_cast<unsigned long> (id.trim().getLargeIntValue());
    return std::nullopt;
}

// Anchored at both ends, so only a window titled exactly "Audacity" matches.
std::optional<unsigned long> mainWindow()
{
    return visibleWindow ("^Audacity$");
}
} // namespace

AudacityHost::AudacityHost (Stage& stageToUse) : stage (stageToUse) {}

AudacityHost::~AudacityHost()
{
    closePipe();
}

juce::String AudacityHost::prepare()
{
    // In the settings below, MODULE_DATE must be replaced before MODULE: MODULE is a prefix of it,
    // and the other order would leave "<path>_DATE".
    if (! scriptingModule.existsAsFile())
        return "Audacity's scripting module is not installed (" + scriptingModule.getFullPathName() + ")";

    // The module's date must be the one recorded, or Audacity asks whether to load it.
    const auto settings =
        juce::String (R"cfg(PrefsVersion=1.1.1r1
[GUI]
ShowSplashScreen=0
[Update]
DefaultUpdatesChecking=0
[Version]
Major=3
Minor=2
Micro=4
[SamplingRate]
DefaultProjectSampleRate=44100
[Module]
mod-script-pipe=1
[ModulePath]
mod-script-pipe=MODULE
[ModuleDateTime]
mod-script-pipe=MODULE_DATE
[FileFormats/ExportFormat_SF1_Type]
WAV_10000=6
[Directories]
TempDir=TEMP
)cfg")
            .replace ("MODULE_DATE", scriptingModule.getLastModificationTime().formatted ("%Y-%m-%dT%H:%M:%S"))
            .replace ("MODULE", scriptingModule.getFullPathName())
            .replace ("TEMP", stageHome().getChildFile ("audacity-temp").getFullPathName());
    // Writing the settings fails if either the folder or the file cannot be made.
    const auto config = stageHome().getChildFile (".config/audacity");
    if (! config.createDirectory() || ! config.getChildFile ("audacity.cfg").replaceWithText (settings))
        return "Audacity's settings could not be written";
    // No sound card here: ALSA's default device discards what Audacity plays (Preview).
    stageHome().getChildFile (".asoundrc").replaceWithText ("pcm.!default { type null }\n");

    // Copies, not the stage's links: Audacity keeps a plug-in by its path.
    const auto lv2 = stageHome().getChildFile (".lv2").getChildFile (lv2Bundle().getFileName());
    const auto vst2 = stageHome().getChildFile (".vst").getChildFile (vst2Library().getFileName());
    // Clears any earlier copy without following links, so the copy below starts from an empty
    // folder.
    lv2.deleteRecursively (false);
    vst2.getParentDirectory().createDirectory();
    // Fails if either copy fails.
    if (! lv2Bundle().copyDirectoryTo (lv2) || ! vst2Library().copyFileTo (vst2))
        return "the plug-ins could not be copied into Audacity's HOME";
    return {};
}

juce::String AudacityHost::registerPlugins()
{
    // Polls every 500 ms for up to 120 seconds, until the registry names the LV2 URI and the
    // VST2's file name and the main window shows.
    auto& first = stage.start ({ "sh", "-c", "cd \"$HOME\" && exec audacity" }, "audacity - first start");
    const bool listed = waitUntil (
        [&]
        {
            const auto registry = registryFile().loadFileAsString();
            return registry.contains (lv2Uri()) && registry.contains (vst2Library().getFileName())
                && mainWindow().has_value();
        },
        120000, 500);
    // Quits with Ctrl+Q, waits up to 20 seconds, then stops the program anyway. The result depends
    // only on whether both plug-ins were listed.
    settle (2000);
    if (const auto window = mainWindow())
        xdotool ("windowactivate --sync " + juce::String (*window) + " key ctrl+q");
    waitUntil ([&] { return ! first.isRunning(); }, 20000);
    first.stop();
    return listed ? juce::String()
                  : "Audacity's registry did not name both plug-ins (see "
            + logFile ("audacity - first start").getFullPathName() + ")";
}

AudacityHost::Registration AudacityHost::registration (const juce::String& pathPart) const
{
    Registration found;
    bool inSection = false;
    // A '[' line begins a section, and the scan stops at the first section header after a match.
    // Enabled= and Valid= lines count only after the matching Path= line in that section.
    for (const auto& line : juce::StringArray::fromLines (registryFile().loadFileAsString()))
    {
        if (line.startsWithChar ('['))
        {
            if (found.listed)
                break;
            inSection = false;
        }
        else if (line.startsWith ("Path=") && line.contains (pathPart))
            inSection = found.listed = true;
        else if (inSection && line.startsWith ("Enabled="))
            found.enabled = line.endsWith ("=1");
        else if (inSection && line.startsWith ("Valid="))
            found.valid = line.endsWith ("=1");
    }
    return found;
}

juce::File AudacityHost::log() const
{
    return logFile ("audacity");
}

bool AudacityHost::open()
{
    // Keeps a pointer to the Program that the stage owns. If the window never shows, Audacity
    // keeps running without a connected pipe.
    audacity = &stage.start ({ "sh", "-c", "cd \"$HOME\" && exec audacity" }, "audacity");
    // A command sent before the main window shows is taken and never answered.
    if (! waitUntil ([] { return mainWindow().has_value(); }, 60000, 200))
        return false;
    settle (2000);
    return connectPipe();
}

bool AudacityHost::connectPipe()
{
    // Opening the pipe for writing succeeds once the server reads it; until then the
    // non-blocking open fails, rather than waiting for ever on a server that never came.
    const auto to = pipeName ("to");
    // Retries every 100 ms for up to 20 seconds. Once it opens, O_NONBLOCK is cleared so that
    // writes block.
    waitUntil (
        [&]
        {
            toAudacity = ::open (to.toRawUTF8(), O_WRONLY | O_NONBLOCK);
            return toAudacity >= 0;
        },
        20000, 100);
    if (toAudacity < 0)
        return false;
    ::fcntl (toAudacity, F_SETFL, ::fcntl (toAudacity, F_GETFL) & ~O_NONBLOCK);
    // The pipe for answers stays non-blocking, and command() waits on it with poll. If this open
    // fails, toAudacity stays open.
    fromAudacity = ::open (pipeName ("from").toRawUTF8(), O_RDONLY | O_NONBLOCK);
    return fromAudacity >= 0;
}

void AudacityHost::closePipe()
{
    // std::exchange sets the descriptor to -1 before closing it, so a second call, such as from
    // the destructor, closes nothing.
    for (auto* fd : { &toAudacity, &fromAudacity })
        if (*fd >= 0)
            ::close (std::exchange (*fd, -1));
}

// Without a pipe or after a failed write, the result is "".
juce::String AudacityHost::command (const juce::String& line, int timeoutMs)
{
    if (toAudacity < 0)
        return {};
    const auto text = line + "\n";
    if (::write (toAudacity, text.toRawUTF8(), text.getNumBytesAsUTF8()) < 0)
        return {};

    // The answer: its lines, "BatchCommand finished: OK" (or a failure), and an empty line.
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMs);
    while (juce::Time::getMillisecondCounter() < end)
    {
        // An answer is complete once a blank line follows "BatchCommand finished:". For example,
        // "x\nBatchCommand finished: OK\n\ny" gives "x\nBatchCommand finished: OK" and keeps "y"
        // for the next command.
        const auto finished = pending.indexOf ("BatchCommand finished:");
        if (const auto close = finished < 0 ? -1 : pending.indexOf (finished, "\n\n"); close >= 0)
        {
            const auto answer = pending.substring (0, close);
            pending = pending.substring (close + 2);
            return answer;
        }
        pollfd readable { fromAudacity, POLLIN, 0 };
        if (::poll (&readable, 1, 100) > 0)
        {
            char buffer[4096];
            // A read of 0 or less is treated as no data yet, and the loop retries until the
            // deadline.
            const auto n = ::read (fromAudacity, buffer, sizeof (buffer));
            if (n > 0)
                pending += juce::String::fromUTF8 (buffer, static_cast<int> (n));
            else
                settle (50); // no writer yet, or between answers
        }
    }
    return {};
}

bool AudacityHost::makeNoise (double seconds, const juce::File& wav)
{
    const auto selection = "SelectTime: Start=0 End=" + juce::String (seconds);
    // Stops at the first command that fails. For example, 2 seconds gives the selection
    // "SelectTime: Start=0 End=2".
    return run ("NewStereoTrack:") && run (selection) && run ("Noise: Type=White Amplitude=0.5") && run (selection)
        && exportSelection (wav);
}

bool AudacityHost::exportSelection (const juce::File& wav)
{
    // Deleting the file first makes its existence afterwards show that this export wrote it.
    wav.deleteFile();
    return run ("Export2: Filename=\"" + wav.getFullPathName() + "\" NumChannels=2") && wav.existsAsFile();
}

std::optional<unsigned long> AudacityHost::effectDialog() const
{
    return visibleWindow ("^Strovia ZR4172$");
}

std::optional<unsigned long> AudacityHost::openEffect (bool lv2)
{
    const auto window = mainWindow();
    if (! window.has_value())
        return std::nullopt;
    // Alt+C, then End for the last sub-menu, then Right twice to reach the plug-in's sub-menu,
    // where the VST2 comes first and Down selects the LV2. Each key is followed by a short settle.
    xdotool ("windowactivate --sync " + juce::String (*window) + " key alt+c");
    settle (700);
    for (const auto* key : { "End", "Right", "Right" })
    {
        xdotool (juce::String ("key ") + key);
        settle (300);
    }
    if (lv2)
        xdotool ("key Down");
    xdotool ("key Return");
    std::optional<unsigned long> dialog;
    // Waits up to 15 seconds for the dialog, polling every 200 ms.
    waitUntil ([&] { return (dialog = effectDialog()).has_value(); }, 15000, 200);
    return dialog;
}

void AudacityHost::keyToEffectDialog (const juce::String& key)
{
    // If no dialog shows, no key is sent.
    if (const auto dialog = effectDialog())
        xdotool ("windowactivate --sync " + juce::String (*dialog) + " key " + key);
}

} // namespace hosts
