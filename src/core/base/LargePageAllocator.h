// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace tremvik {

// n entries of T, uninitialised, to be freed with std::free. Arrays of megabytes are aligned
// to and advised onto 2 MB pages: fewer page faults when they are first written and fewer TLB
// misses when they are walked with large strides. Throws std::bad_alloc, also when n entries
// would not fit in the address space (n * sizeof(T) would wrap around).
template <typename T>
T* AllocateLargePages(std::size_t n) {
    constexpr std::size_t kLargePage = std::size_t(2) << 20;
    if (n > (std::size_t(-1) - kLargePage) / sizeof(T))
        throw std::bad_alloc();
    std::size_t nBytes = n > 0 ? n * sizeof(T) : 1;
    void* p = nullptr;
    if (nBytes >= kLargePage) {
        nBytes = (nBytes + kLargePage - 1) / kLargePage * kLargePage;
        p = std::aligned_alloc(kLargePage, nBytes);
#ifdef __linux__
        if (p)
            ::madvise(p, nBytes, MADV_HUGEPAGE);  // a hint; without it the pages stay small
#endif
    } else {
        p = std::malloc(nBytes);
    }
    if (!p)
        throw std::bad_alloc();
    return static_cast<T*>(p);
}

// Arrays of megabytes aligned to and advised onto 2 MB pages, where the system offers them:
// fewer page faults when they are first written and fewer TLB misses when they are walked
// with large strides. Elements are default-initialised: numbers are left unset for the
// writer that fills them (often several threads at once).
template <typename T>
struct LargePageAllocator {
    using value_type = T;

    LargePageAllocator() = default;
    template <typename U>
    LargePageAllocator(const LargePageAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return AllocateLargePages<T>(n); }

    void deallocate(T* p, std::size_t) noexcept { std::free(p); }

    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        if constexpr (sizeof...(Args) == 0)
            ::new (static_cast<void*>(p)) U;
        else
            ::new (static_cast<void*>(p)) U(static_cast<Args&&>(args)...);
    }

    template <typename U>
    bool operator==(const LargePageAllocator<U>&) const noexcept {
        return true;
    }
};

// A vector on large pages whose elements start unset: for long arrays that a writer fills.
template <typename T>
using LargePageVector = std::vector<T, LargePageAllocator<T>>;

}  // namespace tremvik
