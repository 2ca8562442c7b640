// Strovia ZR4172 — the indices of the ten host parameters.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zr4172
{

/** Host parameter indices, in the order hosts see them. The ids, defaults and text rules are
    in processor/Parameters.h; the window layout binds its controls by these indices. */
enum ParameterIndex
{
    onBypass = 0,
    phaserType,
    rate,
    rateSync,
    depth,
    feedback,
    mix,
    level,
    stereo,
    sync,
    numParameters
};

} // namespace zr4172
