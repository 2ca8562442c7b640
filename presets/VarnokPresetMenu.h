// Strovia ZR4172 — the preset drop-down and the three preset file operations.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "presets/VarnokOptionMenuTree.h"
#include "processor/PatchCodec.h"

class StroviaZR4172AudioProcessor;

namespace zr4172
{

/** The preset drop-down: a VarnokOptionMenuTree of preset files that marks the shown name
    with one trailing "*" while the live settings differ from the file, and through which the
    window loads, saves and compares preset files.

    Reading and comparing go through the processor (readPresetFile, its size-limited strict
    reader); a path is taken
    relative to the root folder or as a full path, so presets named by a host project are
    read wherever they lie. Writing is allowed only inside the product's preset folder tree,
    judged on the resolved place (links and ".." followed), and a failed write leaves the
    current path alone and says why. A null processor makes every file operation do
    nothing. Message thread only. */
class VarnokPresetMenu : public VarnokOptionMenuTree
{
public:
    explicit VarnokPresetMenu (const juce::String& name);

    /** Appends "*" to the shown name unless it carries one already. */
    void markModified();
    void setModified (bool isModified) noexcept { modified = isModified; }
    bool isModified() const noexcept { return modified; }

    /** Marks the name when the current preset file differs from the live settings, or is
        not a preset of this product at all; does nothing when the file is missing (the name
        of a missing file is marked when it is shown). */
    void checkPresetModified (StroviaZR4172AudioProcessor* processor);

    /** Reads a preset file into the processor's live channel; notAPatch when there is no
        processor or no such file. The
        current path, the shown name and the marker are left alone. */
    PatchLoadResult loadPresetFile (StroviaZR4172AudioProcessor* processor, const juce::String& path);

    /** Writes the live channel to a preset file and makes it current (a path relative to
        the root). On failure nothing becomes current and the result carries the message to
        show: outside the preset folder, or not written. */
    juce::Result savePresetFile (StroviaZR4172AudioProcessor* processor, const juce::String& path);

protected:
    void listedNameShown() override;
    void unlistedNameShown() override;
    bool isNameMarked() const override { return modified; }
    void setNameMarked (bool marked) override { modified = marked; }

private:
    bool modified = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VarnokPresetMenu)
};

} // namespace zr4172
