// Strovia ZR4172 — what decoding one compiled-in picture costs, for every film strip at every
// scale (getImage decodes anew on each call, so a window opening pays this per strip).
// SPDX-License-Identifier: GPL-3.0-or-later

//   build-tests/bench/zr4172-artwork-bench
//   build-tests/bench/zr4172-artwork-bench --benchmark_filter=rate_knob

#include "artwork/Artwork.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
void DecodePicture (benchmark::State& state, zr4172::artwork::Picture picture, int scale)
{
    for (auto _ : state)
    {
        auto image = zr4172::artwork::getImage (picture, scale);
        benchmark::DoNotOptimize (image);
        if (! image.isValid())
            state.SkipWithError ("the picture does not decode");
    }
}

/** One benchmark per film strip and picture scale, registered before main runs, as the
    BENCHMARK macro registers the fixed ones. */
[[maybe_unused]] const bool registered = []
{
    for (const auto& info : zr4172::artwork::pictureTable)
        if (info.frames > 1)
            for (const auto scale : zr4172::artwork::pictureScales)
                benchmark::RegisterBenchmark (("DecodePicture/" + zr4172::artwork::fileNameAt (info, scale)).c_str(),
                                              DecodePicture, info.picture, scale)
                    ->Unit (benchmark::kMillisecond);
    return true;
}();
} // namespace
