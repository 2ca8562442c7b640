// Strovia ZR4172 — the all-pass chain of a phaser model: the stage memories it keeps between
// blocks, one first-order stage on lanes, and a block's chain loaded and saved around the kernel.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dsp/SampleLanes.h"

#include <cstddef>

namespace zr4172
{

/** Input and output memory of one first-order all-pass stage on one channel. */
struct AllpassMemory
{
    double x1 = 0.0;
    double y1 = 0.0;
};

/** The all-pass memories of one model, per stage and channel. */
template <int numStages>
struct StageMemories
{
    AllpassMemory left[static_cast<std::size_t> (numStages)];
    AllpassMemory right[static_cast<std::size_t> (numStages)];
};

/** One first-order all-pass stage on a lane type, y = a × x − x1 + a × y1. */
template <class Lanes>
struct AllpassLanes
{
    Lanes x1, y1;

    static AllpassLanes load (const AllpassMemory& left, const AllpassMemory& right) noexcept
    {
        return { Lanes::make (left.x1, right.x1), Lanes::make (left.y1, right.y1) };
    }

    Lanes process (Lanes a, Lanes x) noexcept
    {
        const Lanes y = a * x - x1 + a * y1;
        x1 = x;
        y1 = y;
        return y;
    }

    void save (AllpassMemory& left, AllpassMemory& right) const noexcept
    {
        saveRepaired (x1, left.x1, right.x1);
        saveRepaired (y1, left.y1, right.y1);
    }
};

/** A chain's memories held in lanes for one block: loaded from the model before the block and
    saved (with non-finite values repaired) after it. Each model's chain adds process(). */
template <class Lanes, int numStages>
struct ChainLanes
{
    ChainLanes (const StageMemories<numStages>& memories, double feedbackLeft, double feedbackRight) noexcept
        : feedback (Lanes::make (feedbackLeft, feedbackRight))
    {
        for (int k = 0; k < numStages; ++k)
            stages[k] = AllpassLanes<Lanes>::load (memories.left[k], memories.right[k]);
    }

    void saveTo (StageMemories<numStages>& memories, double& feedbackLeft, double& feedbackRight) const noexcept
    {
        for (int k = 0; k < numStages; ++k)
            stages[k].save (memories.left[k], memories.right[k]);
        saveRepaired (feedback, feedbackLeft, feedbackRight);
    }

    AllpassLanes<Lanes> stages[static_cast<std::size_t> (numStages)];
    Lanes feedback;
    Lanes feedbackAmount {}; // set by the kernel, which glides it
};

} // namespace zr4172
