// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ModelFactory.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace zr4172::test
{

/** Deterministic white noise in −amplitude..amplitude. */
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

/** Stereo buffers processed block by block through a model. */
struct StereoSignal
{
    std::vector<float> left, right;

    explicit StereoSignal (int n = 0) : left (static_cast<size_t> (n)), right (static_cast<size_t> (n)) {}

    int size() const { return static_cast<int> (left.size()); }

    void process (PhaserModel& model, int blockSize, bool stereo = true)
    {
        for (int start = 0; start < size(); start += blockSize)
        {
            const int n = std::min (blockSize, size() - start);
            if (stereo)
                model.processStereo (left.data() + start, right.data() + start, n);
            else
                model.processMono (left.data() + start, n);
        }
    }
};

inline bool isSubnormal (float x)
{
    return std::fpclassify (x) == FP_SUBNORMAL;
}

} // namespace zr4172::test
