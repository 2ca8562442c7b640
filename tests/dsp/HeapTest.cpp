// SPDX-License-Identifier: GPL-3.0-or-later
#include "DspTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<long long> allocatedBytes { 0 };
std::atomic<long long> allocationCount { 0 };
} // namespace

// Counting replacements of the global heap functions, for this test program only.
void* operator new (std::size_t size)
{
    allocatedBytes += static_cast<long long> (size);
    ++allocationCount;
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* operator new[] (std::size_t size)
{
    return operator new (size);
}

void operator delete (void* p) noexcept
{
    std::free (p);
}

void operator delete[] (void* p) noexcept
{
    std::free (p);
}

void operator delete (void* p, std::size_t) noexcept
{
    std::free (p);
}

void operator delete[] (void* p, std::size_t) noexcept
{
    std::free (p);
}

namespace zr4172::test
{
namespace
{
TEST (ModelHeap, APreparedModelHoldsLittleHeapAndProcessingAllocatesNothing)
{
    for (int m = 0; m < 3; ++m)
    {
        const long long before = allocatedBytes;
        auto model = makePreparedModel (m, 48000.0f);
        const long long held = allocatedBytes - before;
        // Two dry buffers of 16384 floats, the parameter array and the model object itself.
        EXPECT_LE (held, 200 * 1024) << modelNames[m];
        RecordProperty (std::string (modelNames[m]) + "_heap_bytes", std::to_string (held));

        StereoSignal signal (512);
        const long long countBefore = allocationCount;
        for (int block = 0; block < 40; ++block)
        {
            if (block % 8 == 3)
            {
                model->setParameter (modelStereoOn, block % 16 == 3 ? 0.0f : 1.0f);
                model->setParameter (modelBypass, block % 16 == 3 ? 0.0f : 1.0f);
                model->updateParameter (modelBypass);
                model->setParameter (modelLevel, 0.1f * static_cast<float> (block % 10));
                model->updateParameter (modelLevel);
                model->updateParameter (modelDepthType);
                model->updateParameter (modelRate);
            }
            signal.process (*model, 512, block % 5 != 0);
        }
        EXPECT_EQ (allocationCount - countBefore, 0) << modelNames[m];
    }
}

} // namespace
} // namespace zr4172::test
