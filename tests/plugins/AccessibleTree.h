// Strovia ZR4172 — a host's own widgets as it describes them to screen readers (AT-SPI): their
// roles, names, places on the screen and texts, for tests that read or click a host's controls.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <vector>

namespace hosts
{

/** One widget of a program: its role ("push button", "combo box", "label", "list item"...),
    its accessible name, where it shows on the screen (empty when nowhere) and its text or value. */
struct Accessible
{
    int depth = 0;
    /** The widget it lies in: an index into AccessibleTree::widgets, -1 for the program. */
    int parent = -1;
    juce::String role, name;
    juce::Rectangle<int> bounds;
    juce::String text;

    juce::Point<int> centre() const { return bounds.getCentre(); }
};

/** The accessible tree of a running program, read once, depth first, through
    tests/plugins/accessible-tree.py on the stage's session bus (a Stage with `accessibility`).
    Qt and GTK programs describe every widget there, the hosts' generic plug-in controls among
    them, so a test finds a control by the label a user reads beside it instead of by pixels
    counted from a window's corner. Message thread of the test. */
class AccessibleTree
{
public:
    /** The tree of the program of that accessible name (compared without case); empty when it
        is not on the bus. */
    explicit AccessibleTree (const juce::String& program);

    bool isEmpty() const { return widgets.empty(); }

    /** The first widget after `after` (an index into widgets, -1 for the start) of that role
        whose name is `name` ("" for any name) and that shows on the screen. */
    std::optional<size_t> find (const juce::String& role, const juce::String& name = {}, int after = -1) const;

    /** The control of that role that a label named `label` (with or without a colon) names: of
        the widgets of that role in the label's box, the one whose middle lies nearest the
        label's row. Hosts lay a control beside its label (a row per parameter in one box) or
        below it (a box per parameter). */
    std::optional<Accessible> besideLabel (const juce::String& label, const juce::String& role) const;

    /** The names of the items below widget i (a combo box's choices). */
    juce::StringArray itemsBelow (size_t i) const;

    std::vector<Accessible> widgets;

    /** The listing read, as the script printed it: for a failing test's log. */
    juce::String listing;

    /** Reads the tree again until the condition holds on it, at most timeoutMs. */
    static std::optional<AccessibleTree> waitFor (const juce::String& program,
                                                  const std::function<bool (const AccessibleTree&)>& condition,
                                                  int timeoutMs);
};

} // namespace hosts
