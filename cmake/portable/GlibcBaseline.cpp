// Strovia ZR4172 — the C library functions whose newest symbol versions would be the only reason
// the binaries need a glibc newer than 2.34: calls to them stay inside the binary, hidden from
// its exports, and reach versions that older glibc releases have. Compiled without the
// compiler's built-in declarations of these functions, whose default visibility would clash.
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstddef>

extern "C"
{
    // glibc 2.35 gave hypot and hypotf new versions that differ from the old ones only in how they
    // report a range error (the old ones also honour the SVID error handling); both compute with the
    // same code, so the window draws the same either way. The framework's geometry calls them.
    __asm__(".symver zr4172_glibc_hypot, hypot@GLIBC_2.2.5");
    __asm__(".symver zr4172_glibc_hypotf, hypotf@GLIBC_2.2.5");
    double zr4172_glibc_hypot (double x, double y);
    float zr4172_glibc_hypotf (float x, float y);
    int getentropy (void* buffer, std::size_t length);

    __attribute__ ((visibility ("hidden"))) double hypot (double x, double y)
    {
        return zr4172_glibc_hypot (x, y);
    }

    __attribute__ ((visibility ("hidden"))) float hypotf (float x, float y)
    {
        return zr4172_glibc_hypotf (x, y);
    }

    // The static C++ runtime's std::random_device takes its numbers from arc4random where the build
    // machine's glibc has it (2.36 and later); the kernel's entropy through getentropy (2.25) is
    // what arc4random itself draws from.
    __attribute__ ((visibility ("hidden"))) unsigned int arc4random()
    {
        unsigned int value = 0;
        while (getentropy (&value, sizeof value) != 0)
        {
        }
        return value;
    }
}
