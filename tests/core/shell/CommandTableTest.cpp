// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/shell/CommandTable.h"

using namespace tremvik;

// Runs a command by its number through the callback added for it; an unknown number returns false
// and calls nothing.
TEST(CommandTable, RunsOnlyRegisteredCommands) {
    CommandTable table;
    int nRuns = 0;
    table.Add(32771, [&] { ++nRuns; });
    EXPECT_TRUE(table.Has(32771));
    EXPECT_FALSE(table.Has(32916));
    EXPECT_TRUE(table.Run(32771));
    EXPECT_FALSE(table.Run(32916));
    EXPECT_EQ(nRuns, 1);
}
