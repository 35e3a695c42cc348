// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/base/PrintfNumber.h"

#include <gtest/gtest.h>

namespace tremvik {
namespace {

TEST(PrintfNumber, GivesTheFormatsText) {
    EXPECT_EQ(PrintfNumber("%g", 0.5), "0.5");
    EXPECT_EQ(PrintfNumber("%.2f", 1.005e3), "1005.00");
    // The precision of %g counts significant digits, not decimals.
    EXPECT_EQ(PrintfNumber("%.6g", 100.0 / 3), "33.3333");
}

TEST(PrintfNumber, ATextLongerThanItsBufferComesWhole) {
    const std::string text = PrintfNumber("%.2f", 1e100);
    // 1e100 has 101 digits before the point; the point and two decimals make 104.
    ASSERT_EQ(text.size(), 104u);
    EXPECT_EQ(text.substr(0, 5), "10000");
    // Checking both ends shows that nothing was cut off.
    EXPECT_EQ(text.substr(text.size() - 3), ".00");
}

}  // namespace
}  // namespace tremvik
