// Strovia ZR4172 — a prepared model holds little heap, and processing allocates nothing.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AllocationCounter.h"
#include "DspTestSupport.h"

#include <gtest/gtest.h>

namespace zr4172::test
{
namespace
{
TEST (ModelHeap, APreparedModelHoldsLittleHeapAndProcessingAllocatesNothing)
{
    for (int m = 0; m < 3; ++m)
    {
        std::unique_ptr<PhaserModel> model;
        std::size_t held = 0;
        {
            const AllocationCounter counter;
            model = makePreparedModel (m, 48000.0f);
            held = counter.bytes();
        }
        // Two dry buffers of 16384 floats, the parameter array and the model object itself.
        EXPECT_LE (held, 200u * 1024u) << modelNames[m];
        RecordProperty (std::string (modelNames[m]) + "_heap_bytes", std::to_string (held));

        StereoSignal signal (512);
        const AllocationCounter counter;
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
        EXPECT_EQ (counter.allocations(), 0) << modelNames[m];
    }
}

} // namespace
} // namespace zr4172::test
