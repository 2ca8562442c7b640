// Strovia ZR4172 — signals run block by block through a model, for the DSP tests.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ModelFactory.h"
#include "Noise.h"
#include "SampleRateBands.h"

#include <cmath>
#include <vector>

namespace zr4172::test
{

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
