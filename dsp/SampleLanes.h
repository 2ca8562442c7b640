// Strovia ZR4172 — the lanes the models' kernels run on (mono, plain stereo, SSE2 stereo), their
// memories saved back with non-finite values repaired, and denormals flushed for a block.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cfloat>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zr4172
{

/** Lane types for the models' per-sample kernels: one template of each kernel serves the mono
    path (MonoLane), the plain stereo path (ScalarPair) and the SSE2 stereo path (SsePair).
    Every lane operation is one IEEE operation per channel, in the same order in all three, so
    the SSE2 path gives the same bits as the scalar one. Audio thread only; plain values. */
struct MonoLane
{
    double v;

    static MonoLane make (double left, double) noexcept { return { left }; }
    static MonoLane fromFloats (float left, float) noexcept { return { static_cast<double> (left) }; }
    static MonoLane load (const float* left, const float*, int i) noexcept { return { static_cast<double> (left[i]) }; }

    void split (double& left, double&) const noexcept { left = v; }

    /** The swept coefficient: the smoothed LFO value rounded to float, then minimum + range × it. */
    MonoLane sweepCoefficient (float minimum, float range) const noexcept
    {
        const float smoothed = static_cast<float> (v);
        return { static_cast<double> (minimum + range * smoothed) };
    }

    void storeFloats (float* left, float*, int i) const noexcept { left[i] = clampToFloatRange (v); }

    static float clampToFloatRange (double x) noexcept
    {
        // Keeps a huge finite input from turning into an infinite float; a NaN passes as it is.
        const double lowered = (-static_cast<double> (FLT_MAX) > x) ? -static_cast<double> (FLT_MAX) : x;
        return static_cast<float> ((static_cast<double> (FLT_MAX) < lowered) ? static_cast<double> (FLT_MAX) : lowered);
    }
};

inline MonoLane operator+ (MonoLane a, MonoLane b) noexcept
{
    return { a.v + b.v };
}
inline MonoLane operator- (MonoLane a, MonoLane b) noexcept
{
    return { a.v - b.v };
}
inline MonoLane operator* (MonoLane a, MonoLane b) noexcept
{
    return { a.v * b.v };
}
inline MonoLane operator* (MonoLane a, double b) noexcept
{
    return { a.v * b };
}

struct ScalarPair
{
    double l, r;

    static ScalarPair make (double left, double right) noexcept { return { left, right }; }
    static ScalarPair fromFloats (float left, float right) noexcept
    {
        return { static_cast<double> (left), static_cast<double> (right) };
    }
    static ScalarPair load (const float* left, const float* right, int i) noexcept
    {
        return { static_cast<double> (left[i]), static_cast<double> (right[i]) };
    }

    void split (double& left, double& right) const noexcept
    {
        left = l;
        right = r;
    }

    ScalarPair sweepCoefficient (float minimum, float range) const noexcept
    {
        return { MonoLane { l }.sweepCoefficient (minimum, range).v,
                 MonoLane { r }.sweepCoefficient (minimum, range).v };
    }

    void storeFloats (float* left, float* right, int i) const noexcept
    {
        left[i] = MonoLane::clampToFloatRange (l);
        right[i] = MonoLane::clampToFloatRange (r);
    }
};

inline ScalarPair operator+ (ScalarPair a, ScalarPair b) noexcept
{
    return { a.l + b.l, a.r + b.r };
}
inline ScalarPair operator- (ScalarPair a, ScalarPair b) noexcept
{
    return { a.l - b.l, a.r - b.r };
}
inline ScalarPair operator* (ScalarPair a, ScalarPair b) noexcept
{
    return { a.l * b.l, a.r * b.r };
}
inline ScalarPair operator* (ScalarPair a, double b) noexcept
{
    return { a.l * b, a.r * b };
}

#if defined(__SSE2__)
struct SsePair
{
    __m128d v; // lane 0 left, lane 1 right

    static SsePair make (double left, double right) noexcept { return { _mm_set_pd (right, left) }; }
    static SsePair fromFloats (float left, float right) noexcept
    {
        return { _mm_cvtps_pd (_mm_set_ps (0.0f, 0.0f, right, left)) };
    }
    static SsePair load (const float* left, const float* right, int i) noexcept
    {
        return fromFloats (left[i], right[i]);
    }

    void split (double& left, double& right) const noexcept
    {
        left = _mm_cvtsd_f64 (v);
        right = _mm_cvtsd_f64 (_mm_unpackhi_pd (v, v));
    }

    SsePair sweepCoefficient (float minimum, float range) const noexcept
    {
        const __m128 smoothed = _mm_cvtpd_ps (v);
        const __m128 a = _mm_add_ps (_mm_set1_ps (minimum), _mm_mul_ps (_mm_set1_ps (range), smoothed));
        return { _mm_cvtps_pd (a) };
    }

    void storeFloats (float* left, float* right, int i) const noexcept
    {
        // Operand order as in clampToFloatRange: maxpd/minpd return their second operand on NaN.
        const __m128d lowered = _mm_max_pd (_mm_set1_pd (-static_cast<double> (FLT_MAX)), v);
        const __m128d clamped = _mm_min_pd (_mm_set1_pd (static_cast<double> (FLT_MAX)), lowered);
        const __m128 narrowed = _mm_cvtpd_ps (clamped);
        left[i] = _mm_cvtss_f32 (narrowed);
        right[i] = _mm_cvtss_f32 (_mm_shuffle_ps (narrowed, narrowed, 1));
    }
};

inline SsePair operator+ (SsePair a, SsePair b) noexcept
{
    return { _mm_add_pd (a.v, b.v) };
}
inline SsePair operator- (SsePair a, SsePair b) noexcept
{
    return { _mm_sub_pd (a.v, b.v) };
}
inline SsePair operator* (SsePair a, SsePair b) noexcept
{
    return { _mm_mul_pd (a.v, b.v) };
}
inline SsePair operator* (SsePair a, double b) noexcept
{
    return { _mm_mul_pd (a.v, _mm_set1_pd (b)) };
}

/** Sets flush-to-zero and denormals-are-zero for one block and restores the caller's modes:
    a decaying tail then ends in exact zeros instead of slow subnormal arithmetic. */
class ScopedFlushDenormals
{
public:
    ScopedFlushDenormals() noexcept : saved (_mm_getcsr()) { _mm_setcsr (saved | flushBits); }
    ~ScopedFlushDenormals() { _mm_setcsr (saved); }
    ScopedFlushDenormals (const ScopedFlushDenormals&) = delete;
    ScopedFlushDenormals& operator= (const ScopedFlushDenormals&) = delete;

private:
    static constexpr unsigned int flushBits = 0x8040u; // FTZ | DAZ
    unsigned int saved;
};
#else
using SsePair = ScalarPair;

class ScopedFlushDenormals
{
};
#endif

/** A memory that is no longer a number (a host fed NaN or infinity) restarts from 0, so bad
    input poisons the block it arrives in and no later one. */
inline double repaired (double memory) noexcept
{
    return std::isfinite (memory) ? memory : 0.0;
}

template <class Lanes>
void saveRepaired (Lanes value, double& left, double& right) noexcept
{
    double l = left, r = right;
    value.split (l, r);
    left = repaired (l);
    right = repaired (r);
}

} // namespace zr4172
