// SPDX-License-Identifier: GPL-3.0-or-later
// The header and data-table commands as the analyst sees them.
#include <gtest/gtest.h>

#include "core/inspect/InspectViews.h"
#include "core/model/TremvikState.h"
#include "support/FakeFrame.h"

using namespace tremvik;

namespace {

// Runs the commands that open header and data-table windows against a fake frame, which records
// the windows, status texts and wait cursor changes for the tests to inspect. The fixture prepares
// three samples on two channels and an EarthData header but leaves the loaded flag alone, so a
// test that expects a window must set it first.
class InspectCommands : public testing::Test {
protected:
    TremvikState state;
    FakeFrame frame;
    InspectCommands() {
        state.Recording().nSamples = 3;
        state.Recording().nChannels = 2;
        for (auto& w : state.buffers.working) {
            w.Allocate(6);
            std::fill(w.begin(), w.end(), -5);
        }
        state.nFileKind = FileKind::EarthData;
        state.headers.earthData.pr2Text = "PR2";
    }
};

// Without a recording the commands must return before touching the frame: no window, no wait
// cursor, no status text.
TEST_F(InspectCommands, NothingBeforeTheFirstLoad) {
    ShowHeaderView(state, frame);
    ShowDataTableView(state, frame, DataTableMode::Decimal);
    ShowDataTableView(state, frame, DataTableMode::Hexadecimal);
    EXPECT_TRUE(frame.headerWindows.empty());
    EXPECT_TRUE(frame.dataWindows.empty());
    EXPECT_TRUE(frame.waitCursor.empty());
    EXPECT_EQ(frame.status[0], "");
}

TEST_F(InspectCommands, EachHeaderCommandOpensAFurtherWindow) {
    state.bRecordingLoaded = true;
    ShowHeaderView(state, frame);
    // Changing the header between the two commands shows that the first window keeps the rows it
    // was opened with.
    state.headers.earthData.pr2Text = "SSM";
    ShowHeaderView(state, frame);
    ASSERT_EQ(frame.headerWindows.size(), 2u);
    EXPECT_EQ(frame.headerWindows[0][0].strValue, ": PR2");
    EXPECT_EQ(frame.headerWindows[1][0].strValue, ": SSM");
    EXPECT_EQ(frame.statusWhenWindowOpened[0], "Please wait...");
    EXPECT_EQ(frame.status[0], "Ready");
    // Each command switches the wait cursor on and off again, so two commands leave two such
    // pairs.
    EXPECT_EQ(frame.waitCursor, (std::vector<bool>{true, false, true, false}));
}

// A loaded recording without header rows still opens a window, unlike the case with nothing
// loaded.
TEST_F(InspectCommands, AsciiHeaderWindowIsEmpty) {
    state.bRecordingLoaded = true;
    state.nFileKind = FileKind::Ascii;
    ShowHeaderView(state, frame);
    ASSERT_EQ(frame.headerWindows.size(), 1u);
    EXPECT_TRUE(frame.headerWindows[0].empty());
}

TEST_F(InspectCommands, DecimalTableClearsTheModeHexTheArmedPointer) {
    state.bRecordingLoaded = true;
    state.view.nMode = ModeZoomArea;
    state.view.bCursorArmed = true;
    ShowDataTableView(state, frame, DataTableMode::Hexadecimal);
    EXPECT_EQ(state.view.nMode, ModeZoomArea);
    EXPECT_FALSE(state.view.bCursorArmed);
    // Armed again because the hexadecimal command has just cleared it; otherwise the decimal
    // command could not be seen to leave it alone.
    state.view.bCursorArmed = true;
    ShowDataTableView(state, frame, DataTableMode::Decimal);
    EXPECT_EQ(state.view.nMode, ModeNone);
    EXPECT_TRUE(state.view.bCursorArmed);

    ASSERT_EQ(frame.dataWindows.size(), 2u);
    EXPECT_EQ(DataTableCellText(frame.dataWindows[0], 0, 1), "FFFFFFFB");
    EXPECT_EQ(DataTableCellText(frame.dataWindows[1], 0, 1), "-0000005");
    EXPECT_EQ(DataTableCellText(frame.dataWindows[1], 2, 2), "-0000005");
    // Column 3 is blank although its buffer is filled with -5, since the recording has only two
    // channels.
    EXPECT_EQ(DataTableCellText(frame.dataWindows[1], 2, 3), "");
    EXPECT_EQ(frame.statusWhenWindowOpened,
              (std::vector<std::string>{"Please wait...", "Please wait..."}));
    EXPECT_EQ(frame.status[0], "Ready");
}

}  // namespace
