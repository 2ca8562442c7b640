// Strovia ZR4172 — the window layout table.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "layout/WindowLayout.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <string>

namespace layout = zr4172::layout;

TEST (Layout, AnUnknownChildNameFailsLoudly)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    const std::string typo = "depthKnop_"; // a name known only at run time
    EXPECT_DEATH (juce::ignoreUnused (layout::child (typo)), "has no child called \"depthKnop_\"");
    EXPECT_EQ (&layout::child (std::string ("depthKnob_")), &layout::windowChildren[layout::indexOf ("depthKnob_")]);
}
