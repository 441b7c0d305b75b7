// Counts the heap allocations a thread makes, for the allocation test and the benchmarks.
#pragma once

#include <cstdint>

namespace fry {

// Linking the counting allocator replaces the program's operator new and delete (every form) with ones that
// count each allocation of the calling thread before taking the memory from malloc. Only C++ allocations are
// counted: a C library's own malloc calls (SQLite, the GL driver) are not.
class AllocationCounter {
public:
    // Starts counting from now.
    AllocationCounter() : m_start(ThreadAllocations()) {}
    // Allocations this thread made since the counter started (or was reset).
    uint64_t Count() const { return ThreadAllocations() - m_start; }
    void Reset() { m_start = ThreadAllocations(); }

    // Every allocation this thread made since it began.
    static uint64_t ThreadAllocations();

private:
    uint64_t m_start;
};

}  // namespace fry
