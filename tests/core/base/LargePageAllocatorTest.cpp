// SPDX-License-Identifier: GPL-3.0-or-later
// The huge-page arrays of the transforms and the spectrum: aligned when large, refused (not
// wrapped to a small block) when the byte count would overflow.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <vector>

#include "core/base/LargePageAllocator.h"

using namespace tremvik;

namespace {

constexpr std::size_t kLargePage = std::size_t(2) << 20;

TEST(LargePageAllocator, RefusesACountWhoseBytesWouldWrap) {
    const std::size_t nMax = std::numeric_limits<std::size_t>::max();
    // nMax / 4 + 1 doubles are 2^61 * 8 = 2^64 bytes: a wrapped product would be 0 or tiny.
    EXPECT_THROW(AllocateLargePages<double>(nMax / sizeof(double) + 1), std::bad_alloc);
    EXPECT_THROW(AllocateLargePages<double>(nMax / 4 + 1), std::bad_alloc);
    EXPECT_THROW(AllocateLargePages<std::uint8_t>(nMax), std::bad_alloc);
    LargePageAllocator<double> allocator;
    EXPECT_THROW(allocator.allocate(nMax / 2), std::bad_alloc);
}

TEST(LargePageAllocator, LargeArraysStartOnALargePage) {
    double* p = AllocateLargePages<double>(kLargePage / sizeof(double) + 1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % kLargePage, 0u);
    p[kLargePage / sizeof(double)] = 1.0;  // the last entry is there
    std::free(p);
}

TEST(LargePageAllocator, SmallAndEmptyArraysAreUsable) {
    double* pEmpty = AllocateLargePages<double>(0);
    EXPECT_NE(pEmpty, nullptr);
    std::free(pEmpty);
    std::vector<int, LargePageAllocator<int>> values(1000, 7);
    EXPECT_EQ(values[999], 7);
}

}  // namespace
