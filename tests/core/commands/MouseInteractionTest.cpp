// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <numeric>

#include "core/commands/MouseInteraction.h"
#include "core/picking/Picks.h"
#include "core/shell/CommandIds.h"
#include "support/FakeFrame.h"
#include "support/ViewFixture.h"

using namespace tremvik;

namespace {

// Drives the mouse handlers with made-up presses, moves and releases, and checks what they leave
// in the view state, the picks and the recording frame. A command first arms a mode, the press and
// move work within it, and the release or the placed pick returns the view to ModeNone. Most
// expectations rest on the mapping from column to sample, which the fixture sets to one to one.
// The key flags passed with a move decide whether it counts as a drag.
constexpr unsigned kDrag = MouseKey::LButton;

// A 100-per-second recording of `n` samples starting at 10:00:00, shown one sample per
// column from sample 0 (the strips lie between rows 42 and 974).
class MouseTest : public ::testing::Test {
protected:
    // Fills the first and third channels with 1000 plus the sample index, so a readout tells which
    // sample it came from, and the second with a constant -12 to show negative values. It also
    // resets decimation, magnification, scroll position and picks, so a test that loads again must
    // set its own view values afterwards.
    void Load(std::size_t n, std::uint32_t nRate = 100) {
        std::vector<std::int32_t> ramp(n);
        std::iota(ramp.begin(), ramp.end(), 1000);
        std::vector<std::int32_t> negative(n, -12);
        LoadSamples(state, frame, {ramp, negative, ramp}, nRate);
        RecordingInfo& rec = state.Recording();
        rec.start = InstantOf({2014, 3, 17, 10, 0, 0, 0});
        // The stored day, month and year are fields of their own beside the start instant. The
        // two-digit 14 here is what makes the date readout end in /14.
        rec.nStartDay = 17;
        rec.nStartMonth = 3;
        rec.nStartYear = 14;
        state.bFullInterface = true;
        state.view.nDecimation = 1;
        state.view.nMagnification = 1;
        state.view.nScrollPos = 0;
        ClearPicks(state);
    }
    // Runs a whole gesture in the order the handlers expect. The move carries the left button
    // flag, without which no rubber band would start, and the release falls on the point of the
    // last move.
    void Drag(Point from, Point to) {
        OnLButtonDown(state, frame, from);
        OnMouseMove(state, frame, kDrag, to);
        OnLButtonUp(state, frame, to);
    }
    void SetUp() override { Load(100000); }

    TremvikState state;
    FakeFrame frame;
};

TEST_F(MouseTest, ReadoutOfDateTimeAndFileSample) {
    // The offset goes into the displayed file sample alone: column 250 reads as 12250 in the
    // status bar, while cursorTime keeps the sample index 250 within the loaded data.
    state.Recording().nSampleOffset = 12000;
    OnMouseMove(state, frame, 0, {250, 300});
    EXPECT_EQ(frame.status[2], " 17/03/14");
    EXPECT_EQ(frame.status[3], " 10:00:02.500");
    EXPECT_EQ(frame.status[4], " x = 12250");
    EXPECT_EQ(state.view.cursorTime.nSample, 250);
    EXPECT_EQ(IsoText(state.view.cursorTime.instant), "2014-03-17T10:00:02.500Z");
}

TEST_F(MouseTest, DataTraceShowsTheMeanOfTheDecimatedBlock) {
    state.view.bDataTrace = true;
    state.view.nDecimation = 4;
    // Column 25 is sample 100: the mean of 1100..1103 is 1101.5, truncated.
    OnMouseMove(state, frame, 0, {25, 300});
    // 1101 is 0x44D in hexadecimal.
    EXPECT_EQ(state.view.aStrip[0].readout, " 0x0044D");
    EXPECT_EQ(state.view.aStrip[1].readout, " 0x00FFFFFFF4") << "-12 in two's complement";
    EXPECT_EQ(state.view.aStrip[2].readout, " 0x0044D");
    EXPECT_EQ(frame.invalidatedRects.back(), state.view.rcReadout[2]);
}

TEST_F(MouseTest, ReadoutNeverReadsPastTheLastSample) {
    Load(1000);  // the working arrays hold exactly 1000 samples
    state.view.bDataTrace = true;
    // Decimated by 8 but magnified by 8 (left so by an earlier zoom): column x is sample x.
    state.view.nDecimation = 8;
    state.view.nMagnification = 8;
    OnMouseMove(state, frame, 0, {996, 300});
    EXPECT_EQ(frame.status[4], " x = 996");
    // The block of 8 starting at sample 996 would run to 1003, but the last sample is 999. The
    // mean must divide by the 4 samples found, not by the decimation of 8.
    EXPECT_EQ(state.view.aStrip[0].readout, DataTraceText((1996 + 1997 + 1998 + 1999) / 4))
        << "the mean of the four samples that exist";
}

TEST_F(MouseTest, OutsideTheRecordingTheSampleReadoutStays) {
    Load(1000);  // 10 s
    state.view.bDataTrace = true;
    OnMouseMove(state, frame, 0, {500, 300});
    EXPECT_EQ(frame.status[4], " x = 500");
    const std::string readout = state.view.aStrip[0].readout;
    // Column 1100 lies one second past the end. The clock part still follows the pointer there,
    // but the sample number and the strip readouts keep their last values from column 500.
    OnMouseMove(state, frame, 0, {1100, 300});  // 11 s
    EXPECT_EQ(frame.status[3], " 10:00:11.000");
    EXPECT_EQ(frame.status[4], " x = 500");
    EXPECT_EQ(state.view.aStrip[0].readout, readout);
}

TEST_F(MouseTest, ReadoutWorksAfterMidnight) {
    // Starting ten seconds before midnight and pointing 15 s in gives five seconds past midnight,
    // so the time of day has to wrap instead of reaching 24 hours.
    state.Recording().start = InstantOf({2014, 3, 17, 23, 59, 50, 0});
    state.view.nDecimation = 2;  // column 750 is sample 1500, 15 s in
    OnMouseMove(state, frame, 0, {750, 300});
    EXPECT_EQ(frame.status[3], " 00:00:05.000");
    EXPECT_EQ(frame.status[4], " x = 1500");
}

// Part 2 shows the date of the instant under the pointer, with the year as the file stores it.
TEST_F(MouseTest, TheDateIsThePointersAcrossMidnightAndNewYear) {
    struct Row {
        const char* name;
        CalendarTime start;
        std::int32_t nStoredYear;
        int x;  // column = sample at 100 per second
        const char* date;
        const char* time;
    };
    const Row rows[] = {
        {"before midnight", {2023, 12, 31, 23, 59, 50, 0}, 23, 500, " 31/12/23", " 23:59:55.000"},
        {"after midnight, New Year",
         {2023, 12, 31, 23, 59, 50, 0},
         23,
         2200,
         " 01/01/24",
         " 00:00:12.000"},
        {"four-digit stored year",
         {2023, 12, 31, 23, 59, 50, 0},
         2023,
         2200,
         " 01/01/2024",
         " 00:00:12.000"},
        {"1999 into 2000", {1999, 12, 31, 23, 59, 59, 0}, 99, 100, " 01/01/00", " 00:00:00.000"},
        {"into the next day", {2014, 3, 17, 23, 59, 50, 0}, 14, 1010, " 18/03/14", " 00:00:00.100"},
    };
    // The cases share one fixture, so each overwrites the start and the stored date in full. For
    // example, column 2200 is 22 s after 23:59:50, which is 00:00:12 on the next day.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingInfo& rec = state.Recording();
        rec.start = InstantOf(row.start);
        rec.nStartDay = static_cast<std::uint8_t>(row.start.nDay);
        rec.nStartMonth = static_cast<std::uint8_t>(row.start.nMonth);
        // The stored form sets the width of the year shown: for the same instant 23 leads to 24
        // and 2023 to 2024, and 99 rolls over to 00.
        rec.nStartYear = row.nStoredYear;
        OnMouseMove(state, frame, 0, {row.x, 300});
        EXPECT_EQ(frame.status[2], row.date);
        EXPECT_EQ(frame.status[3], row.time);
    }
}

// A press places the pick on the sample SampleAtX gives for its column, even with no move.
TEST_F(MouseTest, APressPlacesThePickOnTheColumnsSample) {
    // At 150 samples per second, sample 1 lies 6.67 ms after the start. The text shows .006, so
    // the milliseconds are cut off, not rounded.
    Load(100000, 150);
    state.view.nDecimation = 1;
    ArmPick(state, frame, Phase::P);
    OnLButtonDown(state, frame, {1, 300});
    EXPECT_EQ(state.picks[Phase::P].nSample, 1);
    EXPECT_EQ(frame.status[5], " P = 10:00:00.006");
}

// One- and two-channel recordings: a pick takes the channel of the strip under the press (the
// last strip below the strips), the cursor line spans the strips there are, the readout
// reads each shown channel and the selection maps columns to samples as with three.
TEST_F(MouseTest, OneAndTwoStripsMapPicksReadoutsAndSelection) {
    for (int nChannels : {1, 2}) {
        SCOPED_TRACE(nChannels);
        std::vector<std::int32_t> ramp(5000);
        std::iota(ramp.begin(), ramp.end(), 1000);
        std::vector<std::vector<std::int32_t>> channels = {ramp,
                                                           std::vector<std::int32_t>(5000, -12)};
        // For one channel this drops the constant one and leaves the ramp, so strip 0 holds the
        // ramp in both passes.
        channels.resize(static_cast<std::size_t>(nChannels));
        LoadSamples(state, frame, channels);
        state.bFullInterface = true;
        ZoomNormal(state, frame);
        // A reference, not a copy, so the checks below see what the later mouse calls change.
        const ViewState& v = state.view;
        const ChannelStrip& last = v.aStrip[static_cast<std::size_t>(nChannels - 1)];
        // Neighbouring strips are one row apart, so n strips take n heights plus n - 1 rows: two
        // strips end at nTop + 2 * nHeight + 1.
        ASSERT_EQ(last.nBottom, v.aStrip[0].nTop + nChannels * last.nHeight + nChannels - 1);

        ArmPick(state, frame, Phase::P);
        // Emptied so that front() below is the first rectangle this move invalidates, not one left
        // over from arming the pick.
        frame.invalidatedRects.clear();
        OnMouseMove(state, frame, 0, {300, last.nCentre});
        EXPECT_EQ(frame.invalidatedRects.front().bottom, last.nBottom) << "the cursor line";
        OnLButtonDown(state, frame, {300, last.nCentre});
        EXPECT_EQ(state.picks[Phase::P].nSample, 300);
        EXPECT_EQ(state.picks[Phase::P].nChannel, nChannels - 1);
        ArmPick(state, frame, Phase::S);
        OnLButtonDown(state, frame, {400, v.aStrip[0].nCentre});
        EXPECT_EQ(state.picks[Phase::S].nChannel, 0);
        ArmPick(state, frame, Phase::Coda);
        OnLButtonDown(state, frame, {500, v.rcPlot.bottom + 5});
        EXPECT_EQ(state.picks[Phase::Coda].nChannel, nChannels - 1) << "below: the last strip";

        state.view.bDataTrace = true;
        OnMouseMove(state, frame, 0, {250, v.aStrip[0].nCentre});
        // Column 250 is sample 250, and the ramp starts at 1000, hence 1250.
        EXPECT_EQ(v.aStrip[0].readout, DataTraceText(1250));
        if (nChannels == 2)
            EXPECT_EQ(v.aStrip[1].readout, DataTraceText(-12));
        // The third strip entry exists even when the recording has fewer channels, and its readout
        // must stay empty.
        EXPECT_TRUE(v.aStrip[2].readout.empty());
        state.view.bDataTrace = false;

        ArmSelect(state, frame);
        Drag({100, v.aStrip[0].nTop + 5}, {200, last.nBottom - 5});
        EXPECT_EQ(v.nSelStart, 100);
        EXPECT_EQ(v.nSelEnd, 200);
    }
}

TEST_F(MouseTest, NothingBeforeTheFullInterface) {
    state.bFullInterface = false;
    frame.bStatusBar = false;
    OnMouseMove(state, frame, 0, {250, 300});
    // Column 250 would have set sample 250, so the untouched 0 shows that the move was dropped
    // before any mapping was done.
    EXPECT_EQ(state.view.cursorTime.nSample, 0);
    EXPECT_TRUE(frame.invalidatedRects.empty());
}

TEST_F(MouseTest, PickCursorLineFollowsTheMouse) {
    ArmPick(state, frame, Phase::P);
    // Pretends the cursor line was last drawn at column 300. One rectangle must then cover both
    // the old line, to erase it, and the new one at 200. Its right edge is exclusive, hence 301.
    state.view.nPrevCursorX = 300;
    OnMouseMove(state, frame, 0, {200, 500});
    EXPECT_EQ(state.view.nCursorX, 200);
    EXPECT_EQ(state.view.nPrevCursorX, 200);
    const Rect expected{200, state.view.aStrip[0].nTop, 301, state.view.aStrip[2].nBottom};
    EXPECT_EQ(frame.invalidatedRects.front(), expected);
}

TEST_F(MouseTest, ClickPlacesTheArmedPickAtTheSampleUnderTheMouse) {
    ArmPick(state, frame, Phase::S);
    OnMouseMove(state, frame, 0, {640, 500});
    OnLButtonDown(state, frame, {640, 500});
    EXPECT_EQ(state.picks[Phase::S].nSample, 640);
    // Sample 640 at 100 per second is 6.4 s after the 10:00:00 start.
    EXPECT_EQ(frame.status[6], " S = 10:00:06.400");
    EXPECT_EQ(state.view.nMode, ModeNone);
    EXPECT_FALSE(state.view.bPickCursor);
    // Placing the pick ended the mode, so this second press finds nothing armed. Were the mode
    // still on, the pick would move to sample 700.
    OnLButtonDown(state, frame, {700, 500});
    EXPECT_EQ(state.picks[Phase::S].nSample, 640) << "idle: a click does nothing";
}

TEST_F(MouseTest, ZoomAreaPressAndReleaseWithoutMovingStaysArmed) {
    ArmZoomArea(state, frame);
    const int nDecimation = state.view.nDecimation;
    OnLButtonDown(state, frame, {100, 300});
    EXPECT_EQ(frame.status[0], "Drag the mouse to define the area...");
    OnLButtonUp(state, frame, {100, 300});
    // A press and release on one point define no area, so the mode stays armed and the user can
    // try again without choosing the command anew.
    EXPECT_EQ(state.view.nMode, ModeZoomArea);
    EXPECT_TRUE(state.view.bCursorArmed);
    EXPECT_EQ(state.view.nDecimation, nDecimation);
}

TEST_F(MouseTest, ZoomAreaDragZoomsAndEndsTheMode) {
    // Starts coarse so that there is room to zoom in; at one sample per column the decimation
    // could not fall any further.
    state.view.nDecimation = 64;
    ArmZoomArea(state, frame);
    Drag({100, 300}, {420, 600});
    EXPECT_EQ(state.view.nMode, ModeNone);
    EXPECT_FALSE(state.view.bCursorArmed);
    EXPECT_FALSE(state.view.bAreaDragged);
    EXPECT_FALSE(state.view.bRubberBand);
    EXPECT_LT(state.view.nDecimation, 64);
    EXPECT_EQ(frame.status[0], "Ready");
}

TEST_F(MouseTest, RubberBandFollowsTheDragOnlyWhileAKeyIsDown) {
    ArmSelect(state, frame);
    OnLButtonDown(state, frame, {100, 300});
    // The press alone is not enough: a move that arrives with no key flag draws no band and
    // selects nothing, as when the button was let go elsewhere.
    OnMouseMove(state, frame, 0, {200, 400});
    EXPECT_FALSE(state.view.bRubberBand);
    EXPECT_FALSE(state.view.bSelection);
    OnMouseMove(state, frame, kDrag, {200, 400});
    EXPECT_TRUE(state.view.bRubberBand);
    // The right and bottom edges are exclusive, so a drag to 200, 400 gives 201, 401.
    EXPECT_EQ(RubberBandRect(state.view), (Rect{100, 300, 201, 401}));
    // Dragging up and left past the press point swaps the corners, so the rectangle runs from the
    // pointer to one past the press point. Shift on its own is enough to keep the band following.
    OnMouseMove(state, frame, MouseKey::Shift, {50, 250});
    EXPECT_EQ(RubberBandRect(state.view), (Rect{50, 250, 101, 301}));
}

// One selection gesture: the view it happens in, the columns of press and release, and the sample
// range expected from them. The rows of the drag are the same in all cases, since a selection
// depends on columns.
struct SelectCase {
    const char* szName;
    int nDecimation, nScrollPos;
    int xPress, xRelease;
    int nStart, nEnd;
};

// GoogleTest finds this overload by argument lookup, so it must stay in the namespace of
// SelectCase. It prints the case name where the default would dump the bytes of the struct.
void PrintTo(const SelectCase& c, std::ostream* os) {
    *os << c.szName;
}

// MouseTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class SelectTest : public MouseTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(SelectTest, SelectionRunsFromTheSmallerToTheLargerSample) {
    const SelectCase& c = GetParam();
    // Has to come before the view values are set, because Load puts decimation and scroll position
    // back to their defaults.
    Load(20000);
    state.view.nDecimation = c.nDecimation;
    state.view.nScrollPos = c.nScrollPos;
    ArmSelect(state, frame);
    EXPECT_EQ(frame.status[0], "Press the left button at the left upper corner of the area...");
    EXPECT_EQ(PointerFor(state.view), PointerShape::Arrow);
    Drag({c.xPress, 300}, {c.xRelease, 500});
    EXPECT_TRUE(state.view.bSelection);
    // In the scrolled case, 200 plotted points are 100 blocks of 8 and so skip 800 samples; column
    // 10 adds 80, giving 880, and column 50 adds 400, giving 1200.
    EXPECT_EQ(state.view.nSelStart, c.nStart);
    // The end is exclusive and limited to the sample count: column 1270 at 16 samples each would
    // be 20320, which is cut to 20000.
    EXPECT_EQ(state.view.nSelEnd, c.nEnd);
    EXPECT_EQ(state.view.nSelCount, c.nEnd - c.nStart);
    EXPECT_EQ(state.view.nMode, ModeNone);
    EXPECT_EQ(PointerFor(state.view), PointerShape::Hand);
    EXPECT_EQ(frame.status[0], "Ready");
}

INSTANTIATE_TEST_SUITE_P(
    Mouse, SelectTest,
    ::testing::Values(SelectCase{.szName = "LeftToRight",
                                 .nDecimation = 1,
                                 .nScrollPos = 0,
                                 .xPress = 100,
                                 .xRelease = 300,
                                 .nStart = 100,
                                 .nEnd = 300},
                      SelectCase{.szName = "RightToLeftIsNormalised",
                                 .nDecimation = 1,
                                 .nScrollPos = 0,
                                 .xPress = 300,
                                 .xRelease = 100,
                                 .nStart = 100,
                                 .nEnd = 300},
                      // Scrolled by 200 plotted points (100 blocks of 8), 8 samples a column.
                      SelectCase{.szName = "ScrolledAndDecimated",
                                 .nDecimation = 8,
                                 .nScrollPos = 200,
                                 .xPress = 10,
                                 .xRelease = 50,
                                 .nStart = 880,
                                 .nEnd = 1200},
                      SelectCase{.szName = "PastTheEndIsClamped",
                                 .nDecimation = 16,
                                 .nScrollPos = 0,
                                 .xPress = 1000,
                                 .xRelease = 1270,
                                 .nStart = 16000,
                                 .nEnd = 20000}),
    [](const auto& info) { return std::string(info.param.szName); });

TEST_F(MouseTest, AClickAfterASelectionSetsAnEmptyOne) {
    ArmSelect(state, frame);
    Drag({100, 300}, {300, 500});
    // The release ended the mode, so selecting must be armed again before the next press has any
    // effect.
    ArmSelect(state, frame);
    OnLButtonDown(state, frame, {400, 300});
    OnLButtonUp(state, frame, {400, 300});
    // bSelection and nSelCount are separate facts: after a plain click the selection is set and
    // yet holds no samples, so code that uses the range must cope with a count of 0.
    EXPECT_TRUE(state.view.bSelection);
    EXPECT_EQ(state.view.nSelStart, 400);
    EXPECT_EQ(state.view.nSelCount, 0);
    EXPECT_EQ(state.view.nMode, ModeNone);
}

TEST_F(MouseTest, DeSelectDropsTheSelection) {
    ArmSelect(state, frame);
    Drag({100, 300}, {300, 500});
    const int nBefore = frame.nPlotInvalidations;
    DeSelect(state.view, frame);
    EXPECT_FALSE(state.view.bSelection);
    EXPECT_GT(frame.nPlotInvalidations, nBefore);
    // Dropping a selection that is already gone is allowed and leaves the flag false.
    DeSelect(state.view, frame);
    EXPECT_FALSE(state.view.bSelection);
}

TEST_F(MouseTest, SelectNeedsARecording) {
    // A default state holds no recording, and arming must then leave the mode at ModeNone.
    TremvikState empty;
    ArmSelect(empty, frame);
    EXPECT_EQ(empty.view.nMode, ModeNone);
}

TEST_F(MouseTest, DataTraceToggleKeepsTheOldReadoutsUntilTheMouseMoves) {
    ToggleDataTrace(state.view, frame);
    EXPECT_TRUE(state.view.bDataTrace);
    EXPECT_TRUE(frame.checked[Cmd::DataTrace]);
    OnMouseMove(state, frame, 0, {10, 300});
    // Taken as a copy, so the last check compares against the text as it was before the trace was
    // switched off and on.
    const std::string readout = state.view.aStrip[0].readout;
    // Column 10 is sample 10 with the value 1010, which is 0x3F2.
    EXPECT_EQ(readout, " 0x003F2");
    ToggleDataTrace(state.view, frame);
    EXPECT_FALSE(state.view.bDataTrace);
    EXPECT_FALSE(frame.checked[Cmd::DataTrace]);
    ToggleDataTrace(state.view, frame);
    EXPECT_EQ(state.view.aStrip[0].readout, readout);
}

TEST_F(MouseTest, CountsAndVoltageExcludeEachOther) {
    ToggleCounts(state.view, frame);
    EXPECT_TRUE(state.view.bCounts);
    EXPECT_TRUE(frame.checked[Cmd::AmplitudeCounts]);
    // Turning voltage on clears counts and also its menu check mark, so the flags and the menu
    // have to change together. Turning voltage off again does not bring counts back: both may be
    // off at once.
    ToggleVoltage(state.view, frame);
    EXPECT_FALSE(state.view.bCounts);
    EXPECT_TRUE(state.view.bVoltage);
    EXPECT_FALSE(frame.checked[Cmd::AmplitudeCounts]);
    EXPECT_TRUE(frame.checked[Cmd::AmplitudeVoltage]);
    ToggleVoltage(state.view, frame);
    EXPECT_FALSE(state.view.bVoltage);
    EXPECT_FALSE(frame.checked[Cmd::AmplitudeVoltage]);
}

// With Scale Channels Separately every strip shows an amplitude text, and the time labels keep
// clear of the texts of the lowest strip: each switch repaints the whole plot, not only the
// first strip's text.
TEST_F(MouseTest, EverySwitchRepaintsEveryTextItChanges) {
    state.view.bSeparateScales = true;
    // The three switches share one signature, so plain function pointers let a single loop test
    // them.
    const std::pair<const char*, void (*)(ViewState&, ViewFrame&)> switches[] = {
        {"Counts", ToggleCounts},
        {"Voltage", ToggleVoltage},
        {"Data Trace", ToggleDataTrace},
    };
    for (const auto& [name, toggle] : switches) {
        const int nBefore = frame.nPlotInvalidations;
        toggle(state.view, frame);
        // Exactly one more repaint is expected, so a switch that repaints twice fails as well as
        // one that does not repaint.
        EXPECT_EQ(frame.nPlotInvalidations, nBefore + 1) << name;
    }
}

TEST_F(MouseTest, PointerShapes) {
    EXPECT_EQ(PointerFor(state.view), PointerShape::Hand);
    ArmPick(state, frame, Phase::P);
    EXPECT_EQ(PointerFor(state.view), PointerShape::Hand) << "picks are placed with the hand";
    ArmZoomArea(state, frame);
    EXPECT_EQ(PointerFor(state.view), PointerShape::Arrow);
    // The same call that gave the hand above now gives no pointer, because the zoom area was armed
    // in between. The order of these calls is therefore part of the test.
    ArmPick(state, frame, Phase::P);
    EXPECT_EQ(PointerFor(state.view), PointerShape::None) << "the cursor line marks it";
}

}  // namespace
