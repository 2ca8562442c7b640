// Strovia ZR4172 — deterministic white noise for the tests and the benchmarks.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <vector>

namespace zr4172::test
{

/** Deterministic white noise in −amplitude..amplitude: a linear congruential generator, so
    that a seed gives the same samples on every machine (the golden files depend on it). */
class Noise
{
public:
    explicit Noise (std::uint32_t seed = 12345u) : state (seed) {}

    float next (float amplitude = 1.0f)
    {
        state = state * 1664525u + 1013904223u;
        return amplitude * (static_cast<float> (state >> 8) / 8388608.0f - 1.0f);
    }

    std::vector<float> block (int n, float amplitude = 1.0f)
    {
        std::vector<float> v (static_cast<size_t> (n));
        for (auto& x : v)
            x = next (amplitude);
        return v;
    }

private:
    std::uint32_t state;
};

} // namespace zr4172::test
