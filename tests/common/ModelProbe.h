// Strovia ZR4172 — the models' audio-thread state, for tests only.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dsp/PhaserModels.h"

namespace zr4172
{

/** Reads what a model and its parts hold between blocks: the sweep range, the model's own
    crossfade, the glides, the LFO's tables and rate, the smoother's coefficients and the
    level ramp. A friend of those classes; nothing of the plug-in uses it. */
struct ModelProbe
{
    static float minCoefficient (const PhaserModel& m) noexcept { return m.getMinCoefficient(); }
    static float maxCoefficient (const PhaserModel& m) noexcept { return m.getMaxCoefficient(); }
    static float coefficientRange (const PhaserModel& m) noexcept { return m.getCoefficientRange(); }
    static float lowestCoefficient (const PhaserModel& m) noexcept { return m.getLowestCoefficient(); }
    static float sweepDepth (const PhaserModel& m) noexcept { return m.getSweepDepth(); }
    static PhaserModel::BypassState bypassState (const PhaserModel& m) noexcept { return m.getBypassState(); }
    static float wetGain (const PhaserModel& m) noexcept { return m.getWetGain(); }
    static float dryGain (const PhaserModel& m) noexcept { return m.getDryGain(); }
    static int fadeLength (const PhaserModel& m) noexcept { return m.getFadeLength(); }
    static int glideLength (const PhaserModel& m) noexcept { return m.getGlideLength(); }
    static bool isGliding (const PhaserModel& m) noexcept { return m.isGliding(); }
    static const SmoothVolume& gain (const PhaserModel& m) noexcept { return m.getGain(); }
    static const OnePole& lfoSmoother (const PhaserModel& m) noexcept { return m.getLfoSmoother(); }
    static const WavetableTriangleOsc& lfo (const PhaserModel& m) noexcept { return m.getLfo(); }

    static float fixedCoefficient (const Phaser100& m, int index) noexcept { return m.getFixedCoefficient (index); }

    static float table1 (const WavetableTriangleOsc& o, int index) noexcept { return o.getTable1 (index); }
    static float table2 (const WavetableTriangleOsc& o, int index) noexcept { return o.getTable2 (index); }
    static float phase (const WavetableTriangleOsc& o) noexcept { return o.getPhase(); }
    static int glideLength (const OscBaseClass& o) noexcept { return o.getGlideLength(); }
    static float currentIncrement (const OscBaseClass& o) noexcept { return o.getCurrentIncrement(); }
    static float targetIncrement (const OscBaseClass& o) noexcept { return o.getTargetIncrement(); }

    static double b0 (const OnePole& f) noexcept { return f.getB0(); }
    static double a1 (const OnePole& f) noexcept { return f.getA1(); }

    static double currentGain (const SmoothVolume& g) noexcept { return g.getCurrentGain(); }
    static int rampLength (const SmoothVolume& g) noexcept { return g.getRampLength(); }
};

} // namespace zr4172
