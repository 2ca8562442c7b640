// Strovia ZR4172 — counts the heap allocations of one thread, for the real-time tests.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AllocationCounter.h"

namespace
{
// Plain thread-locals with constant initialisers: touching them never allocates, so the
// replaced malloc below cannot recurse.
thread_local int countersAlive = 0;
thread_local long long allocationsSeen = 0;
thread_local std::size_t bytesSeen = 0;

void noteAllocation (std::size_t bytes) noexcept
{
    if (countersAlive > 0)
    {
        ++allocationsSeen;
        bytesSeen += bytes;
    }
}
} // namespace

// Every heap allocation of the program passes here; glibc's own entry points do the work.
extern "C"
{
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void* __libc_memalign (std::size_t, std::size_t);

    void* malloc (std::size_t size)
    {
        noteAllocation (size);
        return __libc_malloc (size);
    }

    void* calloc (std::size_t count, std::size_t size)
    {
        noteAllocation (count * size);
        return __libc_calloc (count, size);
    }

    void* realloc (void* p, std::size_t size)
    {
        noteAllocation (size);
        return __libc_realloc (p, size);
    }

    void* memalign (std::size_t alignment, std::size_t size)
    {
        noteAllocation (size);
        return __libc_memalign (alignment, size);
    }

    void* aligned_alloc (std::size_t alignment, std::size_t size)
    {
        noteAllocation (size);
        return __libc_memalign (alignment, size);
    }

    int posix_memalign (void** out, std::size_t alignment, std::size_t size)
    {
        noteAllocation (size);
        *out = __libc_memalign (alignment, size);
        return *out != nullptr ? 0 : 12; // ENOMEM
    }
}

namespace zr4172::test
{

AllocationCounter::AllocationCounter() noexcept : allocationsAtStart (allocationsSeen), bytesAtStart (bytesSeen)
{
    ++countersAlive;
}

AllocationCounter::~AllocationCounter()
{
    --countersAlive;
}

long long AllocationCounter::allocations() const noexcept
{
    return allocationsSeen - allocationsAtStart;
}

std::size_t AllocationCounter::bytes() const noexcept
{
    return bytesSeen - bytesAtStart;
}

} // namespace zr4172::test
