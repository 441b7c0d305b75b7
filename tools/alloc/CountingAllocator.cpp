// The counting replacements of operator new and delete.
#include "alloc/CountingAllocator.h"

#include <cstdlib>
#include <new>

namespace {

// Counts heap allocations per thread: the replaced forms of operator new end in Take or
// TakeAligned, which raise this counter before asking the C library for memory. Nothing resets or
// lowers it, so a caller reads ThreadAllocations before and after a piece of work, on the same
// thread, and takes the difference. Failed attempts count as well.
thread_local uint64_t t_allocations = 0;

void* Take(std::size_t size) {
    ++t_allocations;
    // malloc(0) may return null, which would look like a lack of memory here, while operator new
    // owes a valid pointer even for size 0.
    if (size == 0) size = 1;
    if (void* p = std::malloc(size)) return p;
    throw std::bad_alloc();
}

void* TakeAligned(std::size_t size, std::align_val_t align) {
    ++t_allocations;
    // Rounds up to the next multiple: 20 bytes at alignment 16 become (20 + 15) / 16 * 16 = 32,
    // and size 0 counts as 1 and becomes 16.
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = ((size == 0 ? 1 : size) + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded)) return p;
    throw std::bad_alloc();
}

}  // namespace

namespace fry {

uint64_t AllocationCounter::ThreadAllocations() {
    return t_allocations;
}

}  // namespace fry

void* operator new(std::size_t size) {
    return Take(size);
}
void* operator new[](std::size_t size) {
    return Take(size);
}
// An exception leaving a noexcept function would end the program, so bad_alloc is turned into null
// here.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Take(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Take(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return TakeAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return TakeAligned(size, align);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return TakeAligned(size, align);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return TakeAligned(size, align);
    } catch (...) {
        return nullptr;
    }
}

// Memory from malloc and from aligned_alloc both goes back through free, so the delete forms can
// ignore size and alignment. Changing the source of memory in either Take function means changing
// these too.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
