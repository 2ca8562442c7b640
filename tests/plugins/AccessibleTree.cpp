// Strovia ZR4172 — a host's own widgets as it describes them to screen readers.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AccessibleTree.h"

// Last: Xlib's macros clash with the framework's names.
#include "ScreenDriver.h"

namespace hosts
{

// Builds the widget list from the script's listing in one pass, linking each widget to the widget
// that encloses it.
AccessibleTree::AccessibleTree (const juce::String& program)
{
    // Each listed line is one widget, tab-separated as depth, role, name, x, y, width, height and
    // text; the run may take up to 30000 ms.
    listing = screen::run ({ ZR4172_PYTHON, ZR4172_ACCESSIBLE_TREE_SCRIPT, program }, 30000);
    std::vector<int> openBoxes; // the last widget seen at each depth
    for (const auto& line : juce::StringArray::fromLines (listing))
    {
        const auto fields = juce::StringArray::fromTokens (line, "\t", {});
        // With exactly seven fields, fields[7] is out of range, and StringArray returns an empty
        // string for it, so the text stays empty.
        if (fields.size() < 7)
            continue;
        Accessible widget;
        widget.depth = fields[0].getIntValue();
        // Truncating to the new depth drops deeper entries, so back() is the enclosing widget. For
        // example, depths 0, 1, 1, 2 give parents -1, 0, 0, 2.
        openBoxes.resize (static_cast<size_t> (widget.depth));
        widget.parent = openBoxes.empty() ? -1 : openBoxes.back();
        widget.role = fields[1];
        widget.name = fields[2];
        // Off-screen objects (closed menus) say a huge negative place or a size of one pixel.
        const juce::Rectangle<int> bounds (fields[3].getIntValue(), fields[4].getIntValue(), fields[5].getIntValue(),
                                           fields[6].getIntValue());
        // Widgets failing this keep empty bounds, and find and besideLabel skip them.
        if (bounds.getX() >= 0 && bounds.getY() >= 0 && bounds.getWidth() > 1 && bounds.getHeight() > 1)
            widget.bounds = bounds;
        widget.text = fields[7];
        openBoxes.push_back (static_cast<int> (widgets.size()));
        widgets.push_back (widget);
    }
}

std::optional<size_t> AccessibleTree::find (const juce::String& role, const juce::String& name, int after) const
{
    for (auto i = static_cast<size_t> (after + 1); i < widgets.size(); ++i)
        if (widgets[i].role == role && (name.isEmpty() || widgets[i].name == name) && ! widgets[i].bounds.isEmpty())
            return i;
    return std::nullopt;
}

std::optional<Accessible> AccessibleTree::besideLabel (const juce::String& label, const juce::String& role) const
{
    for (size_t i = 0; i < widgets.size(); ++i)
    {
        const auto& named = widgets[i];
        // Trailing colons are trimmed, so a label named "Depth:" matches "Depth".
        if (named.role != "label" || named.name.trimCharactersAtEnd (":") != label || named.bounds.isEmpty())
            continue;
        std::optional<Accessible> nearest;
        for (size_t j = 0; j < widgets.size(); ++j)
        {
            const auto& w = widgets[j];
            // Only siblings of the label count, that is, widgets with the same parent.
            if (j == i || w.parent != named.parent || w.role != role || w.bounds.isEmpty())
                continue;
            const auto distance = std::abs (w.bounds.getCentreY() - named.bounds.getCentreY());
            // The comparison is strict, so on a tie the earlier widget is kept.
            if (! nearest.has_value() || distance < std::abs (nearest->bounds.getCentreY() - named.bounds.getCentreY()))
                nearest = w;
        }
        // If this label has no such sibling, later labels of the same name are tried.
        if (nearest.has_value())
            return nearest;
    }
    return std::nullopt;
}

juce::StringArray AccessibleTree::itemsBelow (size_t i) const
{
    juce::StringArray items;
    // Stops at the first widget that is not deeper, which ends widget i's subtree; items at any
    // depth inside it are collected.
    for (auto j = i + 1; j < widgets.size() && widgets[j].depth > widgets[i].depth; ++j)
        if (widgets[j].role == "list item" || widgets[j].role == "menu item")
            items.add (widgets[j].name);
    return items;
}

std::optional<AccessibleTree> AccessibleTree::waitFor (const juce::String& program,
                                                       const std::function<bool (const AccessibleTree&)>& condition,
                                                       int timeoutMs)
{
    std::optional<AccessibleTree> tree;
    screen::waitUntil (
        [&]
        {
            // Every try reads the tree afresh, replacing the previous one.
            tree.emplace (program);
            return condition (*tree);
        },
        timeoutMs, 300);
    // The condition is checked again on the last tree read; if it still fails, nothing is
    // returned.
    if (tree.has_value() && ! condition (*tree))
        return std::nullopt;
    return tree;
}

} // namespace hosts
