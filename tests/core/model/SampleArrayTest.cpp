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
