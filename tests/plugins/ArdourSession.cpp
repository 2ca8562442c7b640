// Strovia ZR4172 — Ardour on a host test's stage.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HostStage.h"
#include "processor/PluginIdentity.h"

#include <regex>

// Last: Xlib's macros clash with the framework's names.
#include "ArdourSession.h"

namespace hosts
{

using screen::run;
using screen::ScreenReader;
using screen::settle;
using screen::waitUntil;
using screen::xdotool;

namespace
{
/** The first group of the pattern's first match in the text, or "". */
juce::String find (const juce::String& text, const juce::String& pattern)
{
    // The string s is a named local because the match m refers into it and must not outlive it.
    // The regex is ECMAScript, built anew on each call. When nothing matches, the result is an
    // empty String.
    std::smatch m;
    const auto s = text.toStdString();
    return std::regex_search (s, m, std::regex (pattern.toStdString())) ? juce::String (m[1].str()) : juce::String();
}
} // namespace

// Wraps the single format in a one-element array, so the session gets one track, named "T", with
// the window and lane edits made by prepare().
ArdourSession::ArdourSession (const juce::String& pluginFormat) : ArdourSession (juce::StringArray { pluginFormat }) {}

// The member initialisers read formats, so it must stay declared before format and name. For
// example, {"VST3", "LV2"} gives format "VST3" and name "zr4172-vst3-lv2".
ArdourSession::ArdourSession (const juce::StringArray& pluginFormats)
    : formats (pluginFormats), format (formats[0]), name ("zr4172-" + formats.joinIntoString ("-").toLowerCase())
{
}

// Works in a fixed order: the settings, then the scan, then the session built by Lua, then, with
// one format only, the edit of the session file that adds the plug-in window and the automation
// lane.
juce::String ArdourSession::prepare()
{
    const auto config = stageHome().getChildFile (".config/ardour7");
    config.createDirectory();
    config.getChildFile (".a7").create(); // no first-run wizard
    // With system folders Ardour searches its own default folders, which it writes into its
    // settings on its first start.
    const auto lxvstPath = systemFolders.empty()
        ? "<Option name=\"plugin-path-lxvst\" value=\"" + stageHome().getChildFile (".lxvst").getFullPathName() + "\"/>"
        : juce::String();
    // LXVST_PATH becomes either the lxvst option line or nothing, so with system folders the
    // settings name no LXVST folder. The dummy engine's 48000 Hz matches the rate that
    // create_session is given.
    config.getChildFile ("config").replaceWithText (juce::String (R"xml(<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="hide-dummy-backend" value="0"/>
    <Option name="try-autostart-engine" value="1"/>
    LXVST_PATH
  </Config>
  <Extra>
    <AudioMIDISetup>
      <EngineStates>
        <State backend="None (Dummy)" driver="Normal Speed" device="Silence" input-device="" output-device="" sample-rate="48000" buffer-size="1024" n-periods="0" input-latency="0" output-latency="0" lm-input="" lm-output="" active="1" use-buffered-io="0" midi-option="1 in, 1 out, Silence" lru="1">
          <MIDIDevices/>
        </State>
      </EngineStates>
    </AudioMIDISetup>
  </Extra>
</Ardour>
)xml")
                                                        .replace ("LXVST_PATH", lxvstPath));

    // The scan has to come before the session is made, because Ardour reads VST3 and Linux VST
    // plug-ins from the cache that its scanners write.
    if (const auto problem = scanPlugins(); problem.isNotEmpty())
        return problem;

    // Only the parent folder is created here; the session folder itself is named to
    // create_session.
    const auto folder = stageHome().getChildFile ("sessions").getChildFile (name);
    folder.getParentDirectory().createDirectory();
    // TRACKS is replaced last, so the FOLDER and NAME replacements never touch the inserted track
    // script. A failed assert stops the script before save_state, so no session file is written.
    const auto luaOut = runLua ("make-session.lua",
                                juce::String (R"lua(
AudioEngine:set_backend ("None (Dummy)", "", "")
AudioEngine:set_device_name ("Silence")
AudioEngine:start (false)
local s = create_session ("FOLDER", "NAME", 48000)
assert (s)
TRACKS
s:save_state ("", false, false, false, false, false)
close_session ()
)lua")
                                    .replace ("FOLDER", folder.getFullPathName())
                                    .replace ("NAME", name)
                                    .replace ("TRACKS", tracksScript()));
    // Success is judged by whether the session file exists, not by what the script printed. On
    // failure the message carries only the last 400 characters of the output.
    sessionFile = folder.getChildFile (name + ".ardour");
    if (! sessionFile.existsAsFile())
        return "its Lua interpreter made no session: " + luaOut.getLastCharacters (400);

    // Sessions with several formats open without windows, so the file is left as Ardour saved it.
    if (formats.size() > 1)
        return {};

    // Open the plug-in's window where it does not hide the lane, and show the lane.
    auto text = sessionFile.loadFileAsString();
    // These finds read ids from the saved XML: the route of the track "T", the plug-in's
    // processor, and the depth controllable.
    const auto route = find (text, R"re(<Route [^>]*id="(\d+)" name="T")re");
    const auto processor = find (text, R"re(<Processor id="(\d+)" name="Strovia ZR4172")re");
    depthControl = find (text, R"re(<Controllable name="depth" id="(\d+)")re");
    // Holds the depth control's parameter number, in the form the AutomationList's automation-id
    // uses. For example, parameter="3" gives "parameter-3".
    depthAutomation = "parameter-"
        + find (text, R"re(<Controllable name="depth" id="\d+" flags="[^"]*" value="[^"]*" parameter="(\d+)")re");
    // Only the three ids that the edit below needs are checked.
    if (route.isEmpty() || processor.isEmpty() || depthControl.isEmpty())
        return "the session does not hold the plug-in";
    // Inserts an Extra/UI block just before the closing tag. It holds a visible custom-UI window
    // named "P-<route>-<processor>" (route 12 and processor 34 give "P-12-34") and the depth
    // control's automation lane, visible at a height of 68.
    text = text.replace (
        "</Session>",
        "  <Extra>\n    <UI>\n      <Window name=\"P-" + route + "-" + processor
            + "\" visible=\"1\" x-off=\"900\" y-off=\"500\" x-size=\"-1\" y-size=\"-1\" custom-ui=\"1\"/>\n"
              "      <GUIObjectState>\n        <Object id=\"automation "
            + depthControl
            + "\" height=\"68\" visible=\"1\"/>\n      </GUIObjectState>\n    </UI>\n  </Extra>\n</Session>");
    sessionFile.replaceWithText (text);
    return {};
}

juce::String ArdourSession::scanPlugins() const
{
    // Pairs each scanned format with its scanner program in /usr/lib/ardour7, a label for
    // messages, the plug-in's file name and its folder in HOME.
    struct Scanner
    {
        const char* format;
        const char* program;
        const char* what;
        juce::String fileName;
        const char* homeFolder;
    };
    const Scanner scanners[] = {
        { "LXVST", "ardour-vst-scanner", "VST", vst2Library().getFileName(), ".lxvst" },
        { "VST3", "ardour-vst3-scanner", "VST3", vst3Bundle().getFileName(), ".vst3" },
    };
    // A format without a row here, such as LV2, scans nothing, so a session with only LV2 returns
    // with no problem.
    for (const auto& scanner : scanners)
    {
        if (! formats.contains (scanner.format))
            continue;
        juce::StringArray paths;
        // The path is the one seen inside the namespace (folder + "/" + file), not the source's.
        // If no source holds the file, nothing is scanned and no problem is reported.
        if (systemFolders.empty())
            paths.add (stageHome().getChildFile (scanner.homeFolder).getChildFile (scanner.fileName).getFullPathName());
        for (const auto& [folder, source] : systemFolders)
            if (source.getChildFile (scanner.fileName).exists())
                paths.add (folder + "/" + scanner.fileName);
        for (const auto& path : paths)
        {
            // The program and the path are passed as $0 and $1, so the shell never parses them.
            // The scanner gets Ardour's library folder and has 60 seconds to finish.
            const auto out = run (
                inSystemFolders ({ "sh", "-c", "LD_LIBRARY_PATH=/usr/lib/ardour7 exec /usr/lib/ardour7/\"$0\" \"$1\"",
                                   scanner.program, path }),
                60000);
            // Each path must report "Found Plugin". The first one that does not ends the scan with
            // the scanner's whole output.
            if (! out.contains ("Found Plugin"))
                return "its " + juce::String (scanner.what) + " scanner did not find the plug-in: " + out;
        }
    }
    return {};
}

// For example, systemFolders {"/usr/lib/vst3": src} gives: bash SCRIPT <scratch>
// /usr/lib/vst3=<src path> -- command... The map iterates in key order.
juce::StringArray ArdourSession::inSystemFolders (const juce::StringArray& command) const
{
    if (systemFolders.empty())
        return command;
    const auto scratch = stageHome().getChildFile ("private-folders");
    scratch.createDirectory();
    juce::StringArray wrapped { "bash", ZR4172_PRIVATE_FOLDERS_SCRIPT, scratch.getFullPathName() };
    for (const auto& [folder, source] : systemFolders)
        wrapped.add (folder + "=" + source.getFullPathName());
    wrapped.add ("--");
    wrapped.addArray (command);
    return wrapped;
}

// Each call overwrites the script file of that name. The run has 120 seconds, and its output comes
// back whether or not the script failed.
juce::String ArdourSession::runLua (const juce::String& scriptName, const juce::String& script) const
{
    const auto file = stageHome().getChildFile (scriptName);
    file.replaceWithText (script);
    return run (inSystemFolders ({ "ardour7-lua", file.getFullPathName() }), 120000);
}

// The "end of list" sentinel tells a script that ran to its end from one that failed. Lines are
// appended to entries, which is never cleared.
juce::String ArdourSession::listPlugins (juce::StringArray& entries)
{
    if (const auto problem = scanPlugins(); problem.isNotEmpty())
        return problem;
    // Ardour reads its plug-in cache once its engine runs.
    juce::String script ("AudioEngine:set_backend (\"None (Dummy)\", \"\", \"\")\n"
                         "AudioEngine:start (false)\n"
                         "for p in ARDOUR.LuaAPI.list_plugins ():iter () do\n");
    // Writes one test per format. For example, "VST3" compares p.type with ARDOUR.PluginType.VST3
    // and prints "listed: VST3 <path>".
    for (const auto& f : formats)
        script << "  if p.name == \"" << zr4172::identity::pluginName << "\" and p.type == ARDOUR.PluginType." << f
               << " then print (\"listed: " << f << " \" .. p.path) end\n";
    script << "end\nprint (\"end of list\")\n";
    const auto out = runLua ("list-plugins.lua", script);
    if (! out.contains ("end of list"))
        return "its Lua interpreter listed nothing: " + out.getLastCharacters (400);
    // Strips the prefix, so "listed: VST3 /x" becomes "VST3 /x".
    for (const auto& line : juce::StringArray::fromLines (out))
        if (line.startsWith ("listed: "))
            entries.add (line.fromFirstOccurrenceOf ("listed: ", false, false));
    return {};
}

// The options from the environment variable are split on spaces. removeEmptyStrings drops the
// empty tokens left by an unset variable or by doubled spaces. Ardour's output goes to log().
bool ArdourSession::open()
{
    juce::StringArray command { "ardour", "-n", "-a", sessionFile.getFullPathName() };
    command.addTokens (juce::SystemStats::getEnvironmentVariable ("ZR4172_ARDOUR_OPTIONS", {}), " ", "");
    command.removeEmptyStrings();
    return ardour.start (inSystemFolders (command), log());
}

// Joins the formats in their own case, so the log for {"VST3", "LV2"} is "ardour-VST3-LV2".
juce::File ArdourSession::log() const
{
    return logFile ("ardour-" + formats.joinIntoString ("-"));
}

// The title pattern is anchored only at its end, and the first visible id is taken. Empty output
// from xdotool gives nullopt.
std::optional<::Window> ArdourSession::mainWindow() const
{
    const auto ids = juce::StringArray::fromLines (
        run ({ "xdotool", "search", "--onlyvisible", "--name", name + " - Ardour$" }).trim());
    if (ids.isEmpty() || ids[0].isEmpty())
        return std::nullopt;
    return static_cast<::Window> (ids[0].getLargeIntValue());
}

// Polls every 500 ms for up to 90 seconds, then waits 3 seconds more before clicking Mix, which is
// placed relative to the window's size.
juce::String ArdourSession::openOnTheMixer()
{
    if (const auto problem = prepare(); problem.isNotEmpty())
        return problem;
    if (! open())
        return "Ardour did not start";
    if (! waitUntil ([this] { return mainWindow().has_value(); }, 90000, 500))
        return "Ardour's window never showed (see " + log().getFullPathName() + ")";
    settle (3000);
    return showMixer() ? juce::String() : juce::String ("the mixer did not show");
}

// Clicks 24 px in from the right edge and 72 px down. It returns true whenever the main window
// exists, without checking that the mixer showed.
bool ArdourSession::showMixer()
{
    const auto main = mainWindow();
    if (! main.has_value())
        return false;
    const ScreenReader screen;
    const auto origin = screen.originOf (*main);
    const auto size = screen.sizeOf (*main);
    const auto button = origin + juce::Point<int> (size.x - 24, 72);
    xdotool ("mousemove " + juce::String (button.x) + " " + juce::String (button.y) + " click 1");
    settle (1500);
    return true;
}

// Strips are taken to be 110 px apart. Track 0 gives an offset of (340, 214) from the window's
// origin, and track 2 gives (560, 214).
std::optional<juce::Point<int>> ArdourSession::processorEntry (int track) const
{
    const auto main = mainWindow();
    if (! main.has_value())
        return std::nullopt;
    return ScreenReader().originOf (*main) + juce::Point<int> (340 + 110 * track, 214);
}

// Matches titles that start with the format at index track followed by ": ".
juce::StringArray ArdourSession::windowsOf (int track) const
{
    auto ids = juce::StringArray::fromLines (
        run ({ "xdotool", "search", "--onlyvisible", "--name", "^" + formats[track] + ": " }).trim());
    ids.removeEmptyStrings();
    return ids;
}

// Compares modification times, so success means only that the file was rewritten within 10
// seconds. Ctrl+S goes to whichever window has the focus.
bool ArdourSession::save()
{
    const auto before = sessionFile.getLastModificationTime();
    settle (1100); // a second apart on the file's clock
    xdotool ("key ctrl+s");
    return waitUntil ([&] { return sessionFile.getLastModificationTime() != before; }, 10000);
}

// If no main window is found, the key still goes to the focused window.
bool ArdourSession::saveFromMainWindow()
{
    if (const auto main = mainWindow())
        xdotool ("windowactivate --sync " + juce::String (static_cast<juce::int64> (*main)));
    return save();
}

// Right-clicks the entry, moves to (60, 8) on the Presets row, then to (311, 8) in the sub-menu,
// then down 18 px per item. For example, index 2 with no current preset gives y = 61 + 36 = 97,
// while a current preset's extra item moves the start down to 79.
bool ArdourSession::pickPreset (int track, int index, bool aPresetIsCurrent)
{
    // The menu opens at the pointer; the pointer runs along the Presets row into the
    // sub-menu, then down it, so that it crosses no other item of the menu.
    const auto entry = processorEntry (track);
    if (! entry.has_value())
        return false;
    const auto to = [&] (int dx, int dy)
    { xdotool ("mousemove " + juce::String (entry->x + dx) + " " + juce::String (entry->y + dy)); };
    to (0, 0);
    xdotool ("click 3");
    settle (800);
    to (60, 8);
    settle (800);
    to (311, 8);
    settle (300);
    to (311, (aPresetIsCurrent ? 79 : 61) + 18 * index);
    settle (300);
    xdotool ("click 1");
    settle (1500);
    return true;
}

// Finds the route by its name attribute, then the first "<Processor id=" after it, then the
// attribute after that. The value starts after the attribute's name and its `="`, and ends at the
// next quote. A missing route, processor or attribute gives "".
juce::String ArdourSession::processorAttribute (int track, const juce::String& attribute) const
{
    const auto text = sessionFile.loadFileAsString();
    const auto route = text.indexOf ("name=\"" + formats[track] + "\" default-type=");
    const auto processor = text.indexOf (juce::jmax (0, route), "<Processor id=");
    const auto from = text.indexOf (processor, attribute + "=\"");
    if (route < 0 || processor < 0 || from < 0)
        return {};
    const auto start = from + attribute.length() + 2;
    return text.substring (start, text.indexOf (start, "\""));
}

// Each value is the first Controllable of that name after the route; if the route is not found,
// the whole file is searched. A control that is not found reads as 0.
std::vector<float> ArdourSession::controlValues (int track) const
{
    const auto text = sessionFile.loadFileAsString();
    const auto route = text.indexOf ("name=\"" + formats[track] + "\" default-type=");
    std::vector<float> values;
    for (const auto* id :
         { "onBypass", "phaserType", "rate", "rateSync", "depth", "feedback", "mix", "level", "stereo", "sync" })
        values.push_back (
            find (text.substring (juce::jmax (0, route)),
                  R"re(<Controllable name=")re" + juce::String (id) + R"re(" id="\d+" flags="[^"]*" value="([^"]*)")re")
                .getFloatValue());
    return values;
}

// Takes the first depth controllable in the whole file, which suits a session with one track.
float ArdourSession::depthValue() const
{
    return find (sessionFile.loadFileAsString(),
                 R"re(<Controllable name="depth" id="\d+" flags="[^"]*" value="([^"]*)")re")
        .getFloatValue();
}

// Events are stored as time-value pairs, so the odd tokens are the values. For example, "0
// 0.5\n48000 0.7" gives 0.5 and 0.7. With no list, the result is empty.
juce::Array<float> ArdourSession::depthAutomationValues() const
{
    const auto text = sessionFile.loadFileAsString();
    const auto events =
        find (text, "<AutomationList automation-id=\"" + depthAutomation + "\"[^>]*>\\s*<events>([^<]*)</events>");
    juce::Array<float> values;
    const auto tokens = juce::StringArray::fromTokens (events, " \n\t", "");
    for (int i = 1; i < tokens.size(); i += 2)
        values.add (tokens[i].getFloatValue());
    return values;
}

// Unlike mainWindow(), the title is anchored at both ends.
std::optional<juce::Point<int>> ArdourSession::editorOrigin() const
{
    const auto ids = juce::StringArray::fromLines (
        run ({ "xdotool", "search", "--onlyvisible", "--name", "^" + name + " - Ardour$" }).trim());
    if (ids.isEmpty() || ids[0].isEmpty())
        return std::nullopt;
    return ScreenReader().originOf (static_cast<::Window> (ids[0].getLargeIntValue()));
}

// Emits one do-block per format. The track is named "T" or after its format, and the plug-in is
// loaded by its LV2 URI or by its name, then placed at processor index 0.
juce::String ArdourSession::tracksScript() const
{
    juce::String lua;
    for (const auto& f : formats)
        lua << "do\n"
            << "  local t = s:new_audio_track (1, 2, nil, 1, \"" << (formats.size() == 1 ? juce::String ("T") : f)
            << "\", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front ()\n"
            << "  local p = ARDOUR.LuaAPI.new_plugin (s, \""
            << (f == "LV2" ? lv2Uri() : juce::String ("Strovia ZR4172")) << "\", ARDOUR.PluginType." << f << ", \"\")\n"
            << "  assert (not p:isnil ())\n"
            << "  t:add_processor_by_index (p, 0, nil, true)\n"
            << "end\n";
    return lua;
}

} // namespace hosts
