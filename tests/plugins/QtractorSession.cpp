// Strovia ZR4172 — Qtractor on a host test's stage.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QtractorSession.h"

#include "HostStage.h"

// Last: Xlib's macros clash with the framework's names.
#include "ScreenDriver.h"

#include <algorithm>

namespace hosts
{

using screen::run;
using screen::settle;
using screen::waitUntil;
using screen::xdotool;

namespace
{
// Reads the "Geometry: WxH" line that xdotool prints for a window, so "Geometry: 325x454" gives
// (325, 454); where the text is missing, both parts parse as 0.
juce::Point<int> sizeOf (const juce::String& id)
{
    const auto geometry = run ({ "xdotool", "getwindowgeometry", id });
    const auto size = geometry.fromFirstOccurrenceOf ("Geometry:", false, false).trim();
    return { size.upToFirstOccurrenceOf ("x", false, false).getIntValue(),
             size.fromFirstOccurrenceOf ("x", false, false).getIntValue() };
}

// Moves the pointer first, then clicks. Button 3 opens Qtractor's context menus. A repeat of 2,
// with 80 ms between clicks, is the double-click that addPlugin uses.
void click (juce::Point<int> p, int button = 1, int repeat = 1)
{
    xdotool ("mousemove " + juce::String (p.x) + " " + juce::String (p.y) + " click --repeat " + juce::String (repeat)
             + " --delay 80 " + juce::String (button));
}

// The Add Plugin dialog's type choices, in its order.
const juce::StringArray pluginTypes { "(Any)", "LADSPA", "DSSI", "VST2", "CLAP", "LV2" };

// Where the windows go: the main window top left at its own size (a narrower one hides the
// tracks' plug-in lists), the plug-in's window at its right edge with room to grow to 200 %,
// the form below the main window.
const juce::Point<int> editorPlace { 940, 40 }, formPlace { 0, 800 };
} // namespace

// Only a reference is kept, so the stage must outlive the session, and with it the Program that
// open() points at.
QtractorSession::QtractorSession (Stage& stageToUse) : stage (stageToUse) {}

// Writes the settings under the stage's HOME, where Qtractor reads them when open() starts it, so
// this must run before open().
juce::String QtractorSession::prepare()
{
    const auto settings = stageHome().getChildFile (".config/rncbc.org/Qtractor.conf");
    settings.getParentDirectory().createDirectory();
    if (! settings.replaceWithText ("[Default]\nPluginType=5\nPluginSearch=Strovia\n[Plugins]\nOpenEditor=true\n"))
        return "Qtractor's settings could not be written";

    const auto folder = stageHome().getChildFile ("qtractor");
    folder.createDirectory();
    // open(), save() and storedValue() all use this path, which is set only here.
    sessionFile = folder.getChildFile ("zr4172.qtr");
    // The Master bus in full: a session without it gives its tracks no channels.
    const auto session = juce::String (R"xml(<!DOCTYPE qtractorSession>
<session version="Qtractor 0.9.31" name="zr4172">
 <properties><directory>FOLDER</directory><sample-rate>48000</sample-rate><tempo>120</tempo></properties>
 <devices>
  <audio-engine>
   <audio-bus mode="duplex" name="Master"><channels>2</channels><auto-connect>1</auto-connect></audio-bus>
  </audio-engine>
 </devices>
 <tracks>
  <track type="audio" name="LV2"><properties><input-bus>Master</input-bus><output-bus>Master</output-bus></properties></track>
  <track type="audio" name="VST2"><properties><input-bus>Master</input-bus><output-bus>Master</output-bus></properties></track>
 </tracks>
</session>
)xml")
                             .replace ("FOLDER", folder.getFullPathName());
    // An empty string means both files were written.
    return sessionFile.replaceWithText (session) ? juce::String() : "the session could not be written";
}

juce::File QtractorSession::log() const
{
    return logFile ("qtractor");
}

bool QtractorSession::open()
{
    // The Program is the stage's; isRunning() reads it through this pointer, which stays null
    // until open() is called.
    qtractor = &stage.start ({ "qtractor", sessionFile.getFullPathName() }, "qtractor");
    // Without an ALSA sequencer the engine does not start, and Qtractor says so first.
    juce::StringArray error;
    // The wait's result is ignored: with no error dialog it just times out after 20 s, and every
    // dialog it found is then dismissed with Return.
    waitUntil ([&] { return ! (error = visibleWindows ("^Error")).isEmpty(); }, 20000, 200);
    for (const auto& id : error)
        xdotool ("windowactivate --sync " + id + " key Return");
    juce::StringArray main;
    if (! waitUntil ([&] { return ! (main = visibleWindows ("zr4172\\.qtr")).isEmpty(); }, 20000, 200))
        return false;
    // Moves the main window to the top left, which editorPlace and formPlace are laid out from.
    xdotool ("windowmove " + main[0] + " 0 0");
    settle (1000);
    return true;
}

std::optional<juce::Point<int>> QtractorSession::pluginListOfTrack (int track) const
{
    // Polls the accessible tree for up to 10 s until the static overload finds the list; the
    // result stays empty if it never does.
    std::optional<juce::Point<int>> list;
    AccessibleTree::waitFor (
        "Qtractor", [&] (const AccessibleTree& tree) { return (list = pluginListOfTrack (tree, track)).has_value(); },
        10000);
    return list;
}

std::optional<juce::Point<int>> QtractorSession::pluginListOfTrack (const AccessibleTree& tree, int track)
{
    // A track's plug-in list lies beside a box with its R, M and S buttons.
    auto& w = tree.widgets;
    std::vector<juce::Rectangle<int>> lists;
    for (size_t i = 0; i < w.size(); ++i)
    {
        // Skips widgets that are not lists, and lists with empty bounds.
        if (w[i].role != "list" || w[i].bounds.isEmpty())
            continue;
        // A list counts when some "R" check box sits in a box that shares the list's parent, so
        // the list and its R, M, S box are siblings.
        const bool besideButtons = std::any_of (w.begin(), w.end(),
                                                [&] (const Accessible& button)
                                                {
                                                    return button.role == "check box" && button.name == "R"
                                                        && button.parent >= 0
                                                        && w[static_cast<size_t> (button.parent)].parent == w[i].parent;
                                                });
        if (besideButtons)
            lists.push_back (w[i].bounds);
    }
    // Sorting by top edge puts the lists in track order: index 0 is the session's "LV2" track and
    // index 1 is its "VST2" track.
    std::sort (lists.begin(), lists.end(), [] (auto a, auto b) { return a.getY() < b.getY(); });
    // Gives nothing while too few lists show, so waitFor keeps polling.
    if (track >= static_cast<int> (lists.size()))
        return std::nullopt;
    return lists[static_cast<size_t> (track)].getCentre();
}

juce::StringArray QtractorSession::windowsOf (const juce::String& format) const
{
    // The title prefix matches both the plug-in's own window and its form, so callers tell them
    // apart by size.
    return visibleWindows ("^Strovia ZR4172 - " + format);
}

bool QtractorSession::addPlugin (const juce::String& format)
{
    const auto list = pluginListOfTrack (format == "LV2" ? 0 : 1);
    if (! list.has_value())
        return false;
    // Right-clicks the track's list, then Down and Return pick the menu's first entry.
    click (*list, 3);
    settle (700);
    xdotool ("key Down Return"); // Add Plugin...

    const auto dialog = AccessibleTree::waitFor (
        "Qtractor", [] (const AccessibleTree& t) { return t.find ("dialog", "Plugins").has_value(); }, 10000);
    if (! dialog.has_value())
        return false;
    // Each type combo box that shows another type is opened and stepped from Home, Down once per
    // index, so VST2 at index 3 gets Home, Down three times, then Return. A box already showing
    // the format is left alone.
    for (const auto& w : dialog->widgets)
        if (w.role == "combo box" && pluginTypes.contains (w.name) && w.name != format)
        {
            click (w.centre());
            settle (500);
            xdotool ("key Home");
            for (int i = 0; i < pluginTypes.indexOf (format); ++i)
                xdotool ("key Down");
            xdotool ("key Return");
        }
    // The search comes from the settings; the list is filled once the type's scan is done.
    const auto listed = AccessibleTree::waitFor (
        "Qtractor",
        [&] (const AccessibleTree& t)
        {
            const auto combo =
                std::find_if (t.widgets.begin(), t.widgets.end(),
                              [&] (const Accessible& w) { return w.role == "combo box" && w.name == format; });
            return combo != t.widgets.end() && t.find ("table cell", "Strovia ZR4172").has_value();
        },
        30000);
    if (! listed.has_value())
        return false;
    // Double-clicks that cell, found again in the snapshot that passed the wait.
    click (listed->widgets[*listed->find ("table cell", "Strovia ZR4172")].centre(), 1, 2);

    juce::String editor;
    // Only a window of exactly 325 by 454 is taken as the plug-in's own window; any other window
    // with its title is passed over.
    waitUntil (
        [&]
        {
            for (const auto& id : windowsOf (format))
                if (sizeOf (id) == juce::Point<int> (325, 454))
                    editor = id;
            return editor.isNotEmpty();
        },
        20000, 200);
    if (editor.isEmpty())
        return false;
    // Moves the window to editorPlace, then raises it, because the main window can come up over
    // it.
    xdotool ("windowmove " + editor + " " + juce::String (editorPlace.x) + " " + juce::String (editorPlace.y));
    return raiseWindow (format);
}

bool QtractorSession::raiseWindow (const juce::String& format)
{
    // Takes the first window narrower than 400 or exactly 650 wide; openForm, by contrast, takes
    // any window wider than 400 as the form.
    for (const auto& id : windowsOf (format))
        if (const auto size = sizeOf (id); size.x < 400 || size.x == 650)
        {
            xdotool ("windowactivate --sync " + id);
            settle (500);
            return true;
        }
    return false;
}

bool QtractorSession::openForm (const juce::String& format)
{
    const auto list = pluginListOfTrack (format == "LV2" ? 0 : 1);
    if (! list.has_value())
        return false;
    click (*list, 3);
    settle (700);
    xdotool ("key Up Up Up Up Return"); // Properties..., fourth from the menu's end
    juce::String form;
    waitUntil (
        [&]
        {
            // The last matching window wider than 400 becomes the form.
            for (const auto& id : windowsOf (format))
                if (sizeOf (id).x > 400)
                    form = id;
            return form.isNotEmpty();
        },
        10000, 200);
    if (form.isEmpty())
        return false;
    xdotool ("windowmove " + form + " " + juce::String (formPlace.x) + " " + juce::String (formPlace.y));
    settle (500);
    // Success means the tree shows a slider beside the label "depth", whatever parameter the
    // caller sets later.
    return AccessibleTree::waitFor (
               "Qtractor", [] (const AccessibleTree& t) { return t.besideLabel ("depth", "slider").has_value(); },
               10000)
        .has_value();
}

bool QtractorSession::setInForm (const juce::String& parameter, float value)
{
    // The tree is read once, so both branches below work from the same snapshot.
    const AccessibleTree form ("Qtractor");
    // Where there is a spin button, select-all, typing and Return replace its text.
    if (const auto box = form.besideLabel (parameter, "spin button"))
    {
        click (box->centre());
        settle (300);
        xdotool ("key ctrl+a");
        xdotool ("type " + juce::String (value));
        xdotool ("key Return");
        return true;
    }
    // A VST2's parameter has a slider only, which steps by a tenth of its range a page.
    const auto slider = form.besideLabel (parameter, "slider");
    // The value must be a whole number of tenths: 0.8 gives 8 presses of Page_Up after Home, while
    // 0.35 gives 3.5, which is 0.5 away from 4, so it returns false. A missing slider also returns
    // false.
    const auto pages = juce::roundToInt (value * 10.0f);
    if (! slider.has_value() || std::abs (pages - value * 10.0f) > 1.0e-4f)
        return false;
    click (slider->centre());
    settle (300);
    xdotool ("key Home");
    for (int page = 0; page < pages; ++page)
        xdotool ("key Page_Up");
    return true;
}

// Returns an empty string when no label sits beside the parameter.
juce::String QtractorSession::formLabel (const juce::String& parameter) const
{
    const auto label = AccessibleTree ("Qtractor").besideLabel (parameter, "label");
    return label.has_value() ? label->name : juce::String();
}

bool QtractorSession::save()
{
    const auto main = visibleWindows ("zr4172\\.qtr");
    if (main.isEmpty())
        return false;
    // The save counts as done once the file's modification time changes from this value, within 10
    // s.
    const auto before = sessionFile.getLastModificationTime();
    // Activates the main window before Ctrl+S, so the shortcut reaches it rather than the
    // plug-in's window.
    xdotool ("windowactivate --sync " + main[0] + " key ctrl+s");
    return waitUntil ([&] { return sessionFile.getLastModificationTime() != before; }, 10000);
}

std::optional<float> QtractorSession::storedValue (const juce::String& format, const juce::String& parameter) const
{
    // A file that does not parse gives nothing.
    const auto session = juce::XmlDocument::parse (sessionFile);
    if (session == nullptr)
        return std::nullopt;
    const auto* tracks = session->getChildByName ("tracks");
    if (tracks == nullptr)
        return std::nullopt;
    // Walks the track named after the format, then its first plugin's params, and returns the text
    // of the param whose name attribute matches, read as a double.
    for (const auto* track : tracks->getChildIterator())
        if (track->hasTagName ("track") && track->getStringAttribute ("name") == format)
            if (const auto* plugins = track->getChildByName ("plugins"))
                if (const auto* plugin = plugins->getChildByName ("plugin"))
                    if (const auto* params = plugin->getChildByName ("params"))
                        for (const auto* param : params->getChildIterator())
                            if (param->getStringAttribute ("name") == parameter)
                                return static_cast<float> (param->getAllSubText().getDoubleValue());
    // Reached when any level is missing or no param matches.
    return std::nullopt;
}

} // namespace hosts
