// Strovia ZR4172 — counts the heap allocations of one thread, for the real-time tests.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>

namespace zr4172::test
{

/** Counts every heap allocation the constructing thread makes while the object lives: the
    program's malloc family is replaced (operator new and the framework's own blocks both end
    there), so nothing slips past the count. Linked only into programs that run without a
    sanitizer, since the sanitizers replace the same functions. Counters may nest; other
    threads are not counted. */
class AllocationCounter
{
public:
    AllocationCounter() noexcept;
    ~AllocationCounter();
    AllocationCounter (const AllocationCounter&) = delete;
    AllocationCounter& operator= (const AllocationCounter&) = delete;

    /** Allocations and requested bytes (reallocations count in full) since construction. */
    long long allocations() const noexcept;
    std::size_t bytes() const noexcept;

private:
    long long allocationsAtStart;
    std::size_t bytesAtStart;
};

} // namespace zr4172::test
