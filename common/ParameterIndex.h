// Strovia ZR4172 — the indices of the ten host parameters.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace zr4172
{

/** Host parameter indices, in the order hosts see them. The ids, defaults and text rules are
    in processor/Parameters.h; the window layout binds its controls by these indices. The
    hosts' interface counts them as ints: index() converts. */
enum class ParameterIndex : int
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
    sync
};

constexpr int index (ParameterIndex parameter) noexcept
{
    return static_cast<int> (parameter);
}

inline constexpr int numParameters = index (ParameterIndex::sync) + 1;

} // namespace zr4172
