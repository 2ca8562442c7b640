// Strovia ZR4172 — the one-pole filters: the low-pass that smooths the LFO and the high-pass at
// a model's input and output.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dsp/OnePoleFilters.h"

#include <cmath>

namespace zr4172
{
namespace
{
constexpr double pi = 3.141592653589793;
}

void OnePole::setCutoff (float hz)
{
    cutoff = hz;
    const double p = std::exp (-2.0 * pi * static_cast<double> (hz) / static_cast<double> (sampleRate));
    a1 = -p;
    b0 = 1.0 - p;
}

void OnePoleHighpass::setCutoff (float hz)
{
    cutoff = hz;
    g = std::tan (static_cast<double> (hz) * pi / static_cast<double> (sampleRate));
    G = 1.0 / (g + 1.0);
}

} // namespace zr4172
