// Replaces the global allocation functions in the benchmark executable so that benchmarks can
// count heap allocations. Every form of operator new ends in CountedAllocate; delete is not
// counted (a frame that allocates nothing frees nothing of its own either).

#include "bench/core/CountingAllocator.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
// The zero start value is a constant initialiser, so the counter is ready before any constructor
// of a global object in another file can allocate.
std::atomic<long long> g_allocations{0};

void* CountedAllocate(std::size_t size, std::size_t alignment) {
    // Counted before the request is made, so a failed allocation counts too. Relaxed order is
    // enough because only the total matters and no other data is published through it.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which CountedAllocateOrThrow would take for a failure; one byte
    // gives an empty request its own address.
    if (size == 0) size = 1;
    void* p = nullptr;
    // malloc already meets every alignment up to max_align_t. Above that the size is rounded up:
    // 40 bytes at alignment 32 become (40 + 31) / 32 * 32 = 64.
    if (alignment <= alignof(std::max_align_t)) {
        p = std::malloc(size);
    } else {
        // aligned_alloc wants a size that is a multiple of the alignment.
        p = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    }
    return p;
}

// Turns the null of a failed request into the exception that the plain forms of operator new must
// raise; the nothrow forms call CountedAllocate directly and hand the null on.
void* CountedAllocateOrThrow(std::size_t size, std::size_t alignment) {
    void* p = CountedAllocate(size, alignment);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

long long HeapAllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

void* operator new(std::size_t size) { return CountedAllocateOrThrow(size, alignof(std::max_align_t)); }
void* operator new[](std::size_t size) { return CountedAllocateOrThrow(size, alignof(std::max_align_t)); }
void* operator new(std::size_t size, std::align_val_t a) { return CountedAllocateOrThrow(size, std::size_t(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return CountedAllocateOrThrow(size, std::size_t(a)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAllocate(size, alignof(std::max_align_t));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAllocate(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return CountedAllocate(size, std::size_t(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return CountedAllocate(size, std::size_t(a));
}

// Memory from malloc and from aligned_alloc is both released with free, so every form below can
// ignore the size and alignment it is given.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
