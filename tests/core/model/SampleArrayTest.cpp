// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/model/SampleArray.h"

using namespace tremvik;

TEST(SampleArray, GrowKeepsTheFirstEntries) {
    SampleArray a;
    a.AllocateZeroed(4);
    for (int i = 0; i < 4; ++i) a[i] = i + 1;
    a.Grow(10, 3);
    ASSERT_EQ(a.size(), 10u);
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(a[2], 3);
    a.Grow(5, 5);  // never shrinks
    EXPECT_EQ(a.size(), 10u);
}

TEST(SampleArray, SharedBlocksGrowApartAndViewsWriteIntoTheirBlock) {
    SampleArray loaded;
    loaded.AllocateZeroed(4);
    for (int i = 0; i < 4; ++i) loaded[i] = i + 1;
    SampleArray working;
    working.ShareWith(loaded);
    EXPECT_TRUE(working.SharesWith(loaded));

    // Shared: growing copies, and the other holder keeps the old block as it was.
    loaded.Grow(1000000, 4);
    EXPECT_FALSE(working.SharesWith(loaded));
    EXPECT_EQ(working.size(), 4u);
    EXPECT_EQ(working[3], 4);
    EXPECT_EQ(loaded[3], 4);

    // Alone: grown in place (or moved by the system), the entries kept.
    working.Release();
    loaded.Grow(3000000, 4);
    ASSERT_EQ(loaded.size(), 3000000u);
    EXPECT_EQ(loaded[0], 1);
    EXPECT_EQ(loaded[3], 4);

    SampleArray tail;
    tail.ViewFrom(loaded, 4);
    EXPECT_EQ(tail.size(), 3000000u - 4);
    tail[0] = 77;
    EXPECT_EQ(loaded[4], 77);
}
