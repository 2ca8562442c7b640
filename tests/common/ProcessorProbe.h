// Strovia ZR4172 — the processor's audio-thread state, for tests and benchmarks only.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "processor/StroviaZR4172AudioProcessor.h"

/** Reads what the audio thread holds: the fade length, the model switch and the models.
    A friend of the processor; nothing of the plug-in uses it. */
struct ProcessorProbe
{
    static int rampLength (const StroviaZR4172AudioProcessor& p) noexcept { return p.rampLength; }
    static const zr4172::ModelSwitch& modelSwitch (const StroviaZR4172AudioProcessor& p) noexcept
    {
        return p.modelSwitch;
    }
    static zr4172::ModuleModel& model (StroviaZR4172AudioProcessor& p, int index) noexcept { return p.model (index); }
};
