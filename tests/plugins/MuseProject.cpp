// Strovia ZR4172 — MusE on a host test's stage.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MuseProject.h"

#include "HostStage.h"

// Last: Xlib's macros clash with the framework's names.
#include "ScreenDriver.h"

namespace hosts
{

using screen::run;
using screen::settle;
using screen::waitUntil;
using screen::xdotool;

MuseProject::MuseProject (Stage& stageToUse, const juce::String& pluginFormat)
    : format (pluginFormat), stage (stageToUse)
{
}

// Writes MusE's settings first and then the project, and returns an empty string on success or a
// message naming the write that failed. It must run before open(), which hands projectFile to
// MusE.
juce::String MuseProject::prepare()
{
    const auto settings = stageHome().getChildFile (".config/MusE/MusE/MusE-seq.cfg");
    settings.getParentDirectory().createDirectory();
    if (! settings.replaceWithText (
            "<?xml version=\"1.0\"?>\n<muse version=\"4.0\">\n  <configuration>\n    <didYouKnow>0</didYouKnow>\n"
            "  </configuration>\n</muse>\n"))
        return "MusE's settings could not be written";

    // The generic controls top left, the plug-in's window right of them with room to grow.
    const auto plugin =
        format == "LV2" ? "uri=\"" + lv2Uri() + "\"" : "file=\"" + vst2Library().getFileNameWithoutExtension() + "\"";
    // The case-sensitive replace only touches the uppercase FORMAT and PLUGIN placeholders, not
    // the lowercase plugin tags. PLUGIN becomes the URI for "LV2" and the VST2 library's name for
    // any other format, so a library "x.so" gives file="x".
    const auto project = juce::String (R"xml(<?xml version="1.0"?>
<muse version="3.3">
  <song>
    <sampleRate>48000</sampleRate>
    <AudioOutput>
      <name>Out 1</name>
      <channels>2</channels>
    </AudioOutput>
    <wavetrack>
      <name>FORMAT</name>
      <channels>2</channels>
      <plugin PLUGIN label="Strovia ZR4172" channel="2">
        <gui>1</gui>
        <geometry x="0" y="40" w="440" h="600"/>
        <nativegui>1</nativegui>
        <nativeGeometry x="720" y="40" w="325" h="454"/>
      </plugin>
    </wavetrack>
  </song>
</muse>
)xml")
                             .replace ("FORMAT", format)
                             .replace ("PLUGIN", plugin);
    // projectFile is kept so that open(), save() and storedValue() all use the one path written
    // here.
    projectFile = stageHome().getChildFile ("muse").getChildFile ("zr4172.med");
    projectFile.getParentDirectory().createDirectory();
    return projectFile.replaceWithText (project) ? juce::String() : "the project could not be written";
}

juce::File MuseProject::log() const
{
    return logFile ("muse " + format);
}

bool MuseProject::open()
{
    // The Program reference is stored as a pointer for isRunning(). The wait of up to 60000 ms
    // ends once a "text" widget sits beside a "depth" label.
    muse = &stage.start ({ "muse", "-j", projectFile.getFullPathName() }, "muse " + format);
    return AccessibleTree::waitFor (
               "MusE", [] (const AccessibleTree& t) { return t.besideLabel ("depth", "text").has_value(); }, 60000)
        .has_value();
}

bool MuseProject::typeIntoControls (const juce::String& parameter, const juce::String& value)
{
    const auto box = AccessibleTree ("MusE").besideLabel (parameter, "text");
    if (! box.has_value())
        return false;
    // The click focuses the box, and after the 300 ms settle, ctrl+a selects its old text so the
    // typed value replaces it.
    xdotool ("mousemove " + juce::String (box->centre().x) + " " + juce::String (box->centre().y) + " click 1");
    settle (300);
    xdotool ("key ctrl+a");
    xdotool ("type " + value);
    xdotool ("key Return");
    return true;
}

std::optional<MuseProject::Choice> MuseProject::choiceFor (const juce::String& parameter) const
{
    const AccessibleTree tree ("MusE");
    const auto combo = tree.besideLabel (parameter, "combo box");
    if (! combo.has_value())
        return std::nullopt;
    // The combo found beside the label is matched back to its index in tree.widgets by role and
    // bounds, because itemsBelow takes an index.
    for (size_t i = 0; i < tree.widgets.size(); ++i)
        if (tree.widgets[i].role == "combo box" && tree.widgets[i].bounds == combo->bounds)
            return Choice { combo->name, tree.itemsBelow (i), combo->centre() };
    return std::nullopt;
}

bool MuseProject::save()
{
    // Only the first window whose title matches gets the shortcut; with none, save fails at once.
    const auto main = visibleWindows ("^MusE Project");
    if (main.isEmpty())
        return false;
    // The save counts as done only when this modification time changes within 10000 ms.
    const auto before = projectFile.getLastModificationTime();
    xdotool ("windowactivate --sync " + main[0] + " key ctrl+s");
    return waitUntil ([&] { return projectFile.getLastModificationTime() != before; }, 10000);
}

std::optional<float> MuseProject::storedValue (const juce::String& parameter) const
{
    // The file is read from disk, so the result reflects the last save(), not MusE's live state.
    // Any missing song, first wavetrack or first plugin element gives no value.
    const auto project = juce::XmlDocument::parse (projectFile);
    const auto* song = project != nullptr ? project->getChildByName ("song") : nullptr;
    const auto* track = song != nullptr ? song->getChildByName ("wavetrack") : nullptr;
    const auto* plugin = track != nullptr ? track->getChildByName ("plugin") : nullptr;
    if (plugin == nullptr)
        return std::nullopt;
    // The first control whose name attribute equals the parameter wins, and its "val" is narrowed
    // to float.
    for (const auto* control : plugin->getChildWithTagNameIterator ("control"))
        if (control->getStringAttribute ("name") == parameter)
            return static_cast<float> (control->getDoubleAttribute ("val"));
    return std::nullopt;
}

} // namespace hosts
