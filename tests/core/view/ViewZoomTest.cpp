// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <string>

#include "support/FakeFrame.h"
#include "support/ViewFixture.h"

using namespace tremvik;

namespace {

// A 1280-pixel screen with a loaded recording of n samples on three channels.
class ZoomTest : public ::testing::Test {
protected:
    TremvikState state;
    FakeFrame frame;

    // The first channel has the largest range, twice the amplitude: 5000 counts by default, which
    // is also the Y zoom budget. The redraw count is cleared last, so tests count only what
    // follows.
    void Load(std::size_t n, int amplitude = 2500) {
        LoadSamples(state, frame,
                    {ZigZag(n, amplitude), ZigZag(n, amplitude / 2), ZigZag(n, amplitude / 4)});
        frame.nPlotInvalidations = 0;
    }
    ViewState& v() { return state.view; }
};

TEST_F(ZoomTest, TimeZoomOutRightAfterLoadingKeepsTheWholeRecording) {
    Load(180000);
    ASSERT_EQ(v().nDecimation, 256);
    // 256 is already the largest decimation for this recording, so the step changes nothing, but
    // the plot is still redrawn once.
    ViewMoreSamples(state, frame);
    EXPECT_EQ(v().nDecimation, 256);
    EXPECT_EQ(v().nScrollPos, 0);
    // 704 blocks fit the width: nothing to scroll.
    EXPECT_EQ(v().nScrollMax, 0);
    EXPECT_EQ(frame.nScrollMax, 0);
    EXPECT_EQ(frame.nPlotInvalidations, 1);
}

TEST_F(ZoomTest, MagnificationDoublesUpTo32AndComesBackBeforeDecimationGrows) {
    Load(1000);
    ASSERT_EQ(v().nDecimation, 1);
    for (int expected : {2, 4, 8, 16, 32, 32}) {
        ViewLessSamples(state, frame);
        EXPECT_EQ(v().nDecimation, 1);
        EXPECT_EQ(v().nMagnification, expected);
    }
    // Raised by hand so that the last step below has room to reach decimation 2; the steps before
    // it must use up the magnification first.
    v().nDecimationMax = 8;
    for (int expected : {16, 8, 4, 2, 1}) {
        ViewMoreSamples(state, frame);
        EXPECT_EQ(v().nMagnification, expected);
        EXPECT_EQ(v().nDecimation, 1);
    }
    ViewMoreSamples(state, frame);
    EXPECT_EQ(v().nMagnification, 1);
    EXPECT_EQ(v().nDecimation, 2);
}

TEST_F(ZoomTest, TimeZoomInKeepsTheScrollPosition) {
    Load(180000);
    ViewLessSamples(state, frame);
    ViewLessSamples(state, frame);  // 64 samples per block
    // Scroll positions count plotted points, two a block when decimated, so 500 is block 250.
    // Keeping the number therefore moves the view in time, from sample 16000 at 64 a block to
    // sample 8000 at 32.
    v().nScrollPos = 500;
    frame.SetScrollPos(500);
    ViewLessSamples(state, frame);
    EXPECT_EQ(v().nDecimation, 32);
    EXPECT_EQ(v().nScrollPos, 500);
    EXPECT_EQ(v().nPlotCount, 2 * 5625);
    // The last of 5625 blocks in the last of 1280 columns.
    EXPECT_EQ(v().nScrollMax, 2 * (5625 - 1280));
    EXPECT_EQ(frame.nScrollMax, 2 * (5625 - 1280));
}

TEST_F(ZoomTest, TimeZoomOutKeepsTheRelativeScrollPosition) {
    Load(180000);
    for (int i = 0; i < 3; ++i) ViewLessSamples(state, frame);  // 32: range 0..8690
    ASSERT_EQ(frame.nScrollMax, 8690);
    // The middle of the old range must become the middle of the new one: 4345 * 3066 / 8690 =
    // 1533. State and scroll bar are both set, so that they agree before the step.
    v().nScrollPos = 4345;
    frame.SetScrollPos(4345);
    ViewMoreSamples(state, frame);  // 64: 2813 blocks, range 0..3066
    EXPECT_EQ(v().nDecimation, 64);
    EXPECT_EQ(v().nScrollMax, 3066);
    EXPECT_EQ(v().nScrollPos, 1533);
    EXPECT_EQ(frame.nScrollPos, 1533);
}

TEST_F(ZoomTest, YZoomInIsRefusedOnceTheBudgetIsSpent) {
    Load(4000);  // largest range 5000 counts
    ASSERT_EQ(v().nYZoomBudget, 5000);
    // Each step adds 1 to the zoom and halves the budget as an integer: 5000, 2500, 1250, 625, 312
    // and so on, down to 1 after twelve steps.
    for (int i = 0; i < 12; ++i) YZoomIn(state, frame);
    EXPECT_DOUBLE_EQ(v().dYZoom, 13.0);
    EXPECT_EQ(v().nYZoomBudget, 1);
    // Halving 1 gives 0, so the next step is refused, and a refused step must not redraw either.
    const int nInvalidations = frame.nPlotInvalidations;
    YZoomIn(state, frame);
    EXPECT_DOUBLE_EQ(v().dYZoom, 13.0);
    EXPECT_EQ(frame.nPlotInvalidations, nInvalidations);
}

// Whatever brings dYZoom back to 1.0 gives the budget of the recording then shown.
TEST_F(ZoomTest, EveryResetToOneRenewsTheBudgetFromTheNextRescale) {
    struct Case {
        const char* name;
        std::function<void()> reset;
        int nBudget;
    };
    // The last case loads a range of 1000 counts, so a budget left over from the first recording
    // would show.
    const Case cases[] = {
        {.name = "Zoom All", .reset = [this] { ZoomAll(state, frame); }, .nBudget = 5000},
        {.name = "Zoom Normal", .reset = [this] { ZoomNormal(state, frame); }, .nBudget = 5000},
        {.name = "a load of a smaller recording",
         .reset = [this] { Load(4000, 500); },
         .nBudget = 1000},
    };
    for (const Case& c : cases) {
        Load(4000);
        while (v().nYZoomBudget / 2 > 0) YZoomIn(state, frame);
        ASSERT_GT(v().dYZoom, 1.0) << c.name;
        c.reset();
        EXPECT_DOUBLE_EQ(v().dYZoom, 1.0) << c.name;
        EXPECT_EQ(v().nYZoomBudget, c.nBudget) << c.name;
        YZoomIn(state, frame);
        EXPECT_DOUBLE_EQ(v().dYZoom, 2.0) << c.name << ": zooming in works again";
    }
}

TEST_F(ZoomTest, YZoomInAndOutUndoEachOther) {
    Load(4000);
    // From 1 downwards a step out halves the zoom and doubles the budget: three steps turn 5000
    // into 40000.
    const double aOut[] = {0.5, 0.25, 0.125};
    for (double expected : aOut) {
        YZoomOut(state, frame);
        EXPECT_DOUBLE_EQ(v().dYZoom, expected);
    }
    EXPECT_EQ(v().nYZoomBudget, 40000);
    // Steps in double the zoom until it reaches 1 and then add 1, so the step out from 3 below
    // must give 2, not 1.5.
    const double aIn[] = {0.25, 0.5, 1.0, 2.0, 3.0};
    for (double expected : aIn) {
        YZoomIn(state, frame);
        EXPECT_DOUBLE_EQ(v().dYZoom, expected);
    }
    YZoomOut(state, frame);
    EXPECT_DOUBLE_EQ(v().dYZoom, 2.0);
    EXPECT_EQ(v().nEdgeCounts, 1500);  // range 5000 rounds up to 6000; 6000 / 2 / 2
}

TEST_F(ZoomTest, ManyYZoomOutsDoNotOverflow) {
    Load(4000);
    // Doubling 5000 passes the largest int at the 19th step (5000 * 2^19 is 2621440000), so from
    // there on the budget must stay at 2147483647. The edge counts grow as the zoom shrinks and
    // stop at the same limit.
    for (int i = 0; i < 60; ++i) YZoomOut(state, frame);
    EXPECT_EQ(v().nYZoomBudget, 2147483647);
    EXPECT_EQ(v().nEdgeCounts, 2147483647);
    const double dBefore = v().dYZoom;
    // The way back starts from the capped budget, not from the true product: 2147483647 / 2 is
    // 1073741823 as an integer.
    YZoomIn(state, frame);
    EXPECT_DOUBLE_EQ(v().dYZoom, 2 * dBefore);
    EXPECT_EQ(v().nYZoomBudget, 1073741823);
}

TEST_F(ZoomTest, ZoomAllAndZoomNormal) {
    Load(180000);
    ZoomNormal(state, frame);
    EXPECT_EQ(v().nDecimation, 1);
    EXPECT_EQ(v().nScrollMax, 180000 - 1280);
    EXPECT_EQ(frame.nScrollMax, 180000 - 1280);
    EXPECT_EQ(v().nScrollPos, 0);  // the range was 0..0: ratio is the position itself

    v().nScrollPos = 90000;
    frame.SetScrollPos(90000);
    YZoomIn(state, frame);
    ZoomAll(state, frame);
    // 140 would need 1286 blocks, more than the 1280 columns.
    EXPECT_EQ(v().nDecimation, 141);  // the smallest whole decimation: 1277 blocks
    EXPECT_EQ(v().nMagnification, 1);
    EXPECT_DOUBLE_EQ(v().dYZoom, 1.0);
    EXPECT_EQ(v().nScrollPos, 0);
    EXPECT_EQ(v().nScrollMax, 0);
    EXPECT_EQ(frame.nScrollMax, 0);

    // Zoom Normal from the middle of a decimated view keeps the relative position.
    ViewLessSamples(state, frame);  // 128: range 0..254
    v().nScrollPos = 127;
    frame.SetScrollPos(127);
    ZoomNormal(state, frame);
    EXPECT_EQ(v().nScrollPos, (180000 - 1280) / 2);
    EXPECT_EQ(frame.nScrollPos, (180000 - 1280) / 2);
}

TEST_F(ZoomTest, AreaZoomFromTheDecimatedView) {
    Load(180000);
    ArmZoomArea(state, frame);
    EXPECT_EQ(v().nMode, ModeZoomArea);
    EXPECT_TRUE(v().bCursorArmed);
    EXPECT_EQ(v().nCursorKind, 2);
    EXPECT_EQ(frame.status[0],
              "Press the left button at the left upper corner of the zoom area...");

    // Columns 100..400 of 256 samples each: from sample 25600, 76800 samples on 1279 pixels.
    ZoomToArea(state, frame, 100, 400);
    EXPECT_EQ(v().nDecimation, 32);
    EXPECT_EQ(v().nPlotCount, 2 * 5625);
    EXPECT_EQ(v().nScrollMax, 2 * (5625 - 1280));
    // Sample 25600 is block 800 at 32 a block, and two points a block make 1600.
    EXPECT_EQ(v().nScrollPos, 1600);  // the area's first sample at the left edge
    EXPECT_EQ(SampleAtX(state, 0), 25600);
    EXPECT_EQ(frame.nScrollPos, 1600);
    // An area up to the recording's end ends with the last sample at the right edge.
    Load(180000);
    ZoomToArea(state, frame, 100, 740);
    // 640 columns of 256 are 163840 samples, 128.1 a pixel. Column 740 lies past the recording's
    // 704 blocks, yet the width counts in full: cut at the end, the area would give 64.
    EXPECT_EQ(v().nDecimation, 128);
    // The area starts at block 200, position 400, but the range ends at 254, so the position stops
    // there.
    EXPECT_EQ(v().nScrollPos, v().nScrollMax);
    EXPECT_EQ(frame.status[0], "Ready");
}

TEST_F(ZoomTest, AreaDraggedRightToLeftZoomsAsLeftToRight) {
    Load(180000);
    ZoomToArea(state, frame, 740, 100);
    // A copy, because v() returns a reference and the next Load overwrites the view. Loading again
    // gives both drags the same starting view, which matters because columns are turned into
    // samples by the current decimation and position.
    const ViewState after = v();
    Load(180000);
    ZoomToArea(state, frame, 100, 740);
    EXPECT_EQ(v().nDecimation, after.nDecimation);
    EXPECT_EQ(v().nMagnification, after.nMagnification);
    EXPECT_EQ(v().nScrollPos, after.nScrollPos);
}

TEST_F(ZoomTest, AreaFromColumnZeroStaysAtTheStart) {
    Load(180000);
    ZoomToArea(state, frame, 0, 300);
    EXPECT_EQ(v().nScrollPos, 0);
    EXPECT_EQ(frame.nScrollPos, 0);
    EXPECT_EQ(v().nDecimation, 32);  // 76800 samples on 1279 pixels: 60 per pixel
}

TEST_F(ZoomTest, NarrowAreaMagnifies) {
    Load(180000);
    ZoomNormal(state, frame);
    v().nScrollPos = 1000;
    frame.SetScrollPos(1000);
    // 40 samples on 1279 pixels: 31 pixels per sample, magnification 16.
    ZoomToArea(state, frame, 200, 240);
    EXPECT_EQ(v().nDecimation, 1);
    EXPECT_EQ(v().nMagnification, 16);
    // Column 200 at position 1000 is sample 1200, and with decimation 1 a position is a sample
    // number whatever the magnification.
    EXPECT_EQ(v().nScrollPos, 1200);
}

TEST_F(ZoomTest, ScrollBarSteps) {
    Load(180000);
    ZoomNormal(state, frame);  // range 0..180000
    struct Step {
        std::string name;
        int nFrom;
        ScrollCode code;
        int nTrack;
        int expected;
    };
    // A line is 10 positions and a page is the window's 1280. Both ends clamp: 7 - 10 gives 0, and
    // 177999 + 1280 = 179279 gives 178720. The thumb codes take nTrack as it is.
    const Step steps[] = {
        {.name = "LineLeftNearTheStart",
         .nFrom = 7,
         .code = ScrollCode::LineLeft,
         .nTrack = 0,
         .expected = 0},
        {.name = "LineLeft",
         .nFrom = 500,
         .code = ScrollCode::LineLeft,
         .nTrack = 0,
         .expected = 490},
        {.name = "LineRight",
         .nFrom = 500,
         .code = ScrollCode::LineRight,
         .nTrack = 0,
         .expected = 510},
        {.name = "LineRightStopsAtTheEnd",
         .nFrom = 180000 - 1285,
         .code = ScrollCode::LineRight,
         .nTrack = 0,
         .expected = 180000 - 1280},
        {.name = "PageLeftBelowAPageGoesToZero",
         .nFrom = 1000,
         .code = ScrollCode::PageLeft,
         .nTrack = 0,
         .expected = 0},
        {.name = "PageLeft",
         .nFrom = 5000,
         .code = ScrollCode::PageLeft,
         .nTrack = 0,
         .expected = 3720},
        {.name = "PageRight",
         .nFrom = 5000,
         .code = ScrollCode::PageRight,
         .nTrack = 0,
         .expected = 6280},
        {.name = "PageRightStopsAtTheEnd",
         .nFrom = 177999,
         .code = ScrollCode::PageRight,
         .nTrack = 0,
         .expected = 180000 - 1280},
        {.name = "Thumb",
         .nFrom = 5000,
         .code = ScrollCode::ThumbTrack,
         .nTrack = 1234,
         .expected = 1234},
        {.name = "ThumbPosition",
         .nFrom = 5000,
         .code = ScrollCode::ThumbPosition,
         .nTrack = 77,
         .expected = 77},
        {.name = "OtherCodesKeepThePosition",
         .nFrom = 5000,
         .code = ScrollCode::Other,
         .nTrack = 9,
         .expected = 5000},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Only the scroll bar is moved, and the state still holds the last step's result, so
        // ScrollHorizontal has to start from the frame's position.
        frame.SetScrollPos(s.nFrom);
        frame.nScrollTrackPos = s.nTrack;
        const int nInvalidations = frame.nPlotInvalidations;
        ScrollHorizontal(state, frame, s.code);
        EXPECT_EQ(v().nScrollPos, s.expected);
        EXPECT_EQ(frame.nScrollPos, s.expected);
        EXPECT_EQ(frame.nPlotInvalidations, nInvalidations + 1);
    }
}

TEST(ZoomWithoutRecording, OperationsDoNothing) {
    const std::pair<const char*, std::function<void(TremvikState&, FakeFrame&)>> ops[] = {
        {"ViewLessSamples", [](auto& s, auto& f) { ViewLessSamples(s, f); }},
        {"ViewMoreSamples", [](auto& s, auto& f) { ViewMoreSamples(s, f); }},
        {"YZoomIn", [](auto& s, auto& f) { YZoomIn(s, f); }},
        {"YZoomOut", [](auto& s, auto& f) { YZoomOut(s, f); }},
        {"ZoomAll", [](auto& s, auto& f) { ZoomAll(s, f); }},
        {"ZoomNormal", [](auto& s, auto& f) { ZoomNormal(s, f); }},
        {"ArmZoomArea", [](auto& s, auto& f) { ArmZoomArea(s, f); }},
    };
    for (const auto& [name, op] : ops) {
        SCOPED_TRACE(name);
        TremvikState state;
        FakeFrame frame;
        op(state, frame);
        // Zero decimation and zero Y zoom belong to a state that has had no recording; a zoom
        // command that went on to its usual reset would leave 1.0 in dYZoom.
        EXPECT_EQ(state.view.nDecimation, 0);
        EXPECT_EQ(state.view.nMagnification, 1);
        EXPECT_EQ(state.view.dYZoom, 0.0);
        EXPECT_EQ(state.view.nMode, ModeNone);
        EXPECT_EQ(frame.nPlotInvalidations, 0);
        EXPECT_EQ(frame.status[0], "");
    }
}

// Columns Zoom All's step covers: one per block with decimation, (n - 1) * m + 1 without.
long long ColumnsCovered(long long n, const ZoomAllStep& step) {
    // Rounded up, because a last block that is not full still takes a column.
    if (step.nDecimation > 1)
        return (n + step.nDecimation - 1) / step.nDecimation;
    // Samples stand m columns apart and the last needs just its own: 100 samples at magnification
    // 12 take 99 * 12 + 1 = 1189 columns, and 13 would take 1288.
    return (n - 1) * step.nMagnification + 1;
}

// Zoom All for recordings from a second to a month, at 1, 100 and 1000 samples a second: the
// whole recording fits, no smaller whole step would, and from nine widths on it fills more
// than 90 % of the width (a whole decimation cannot do better just above one width:
// 1281 samples take decimation 2 and 641 columns).
TEST(ZoomAllFit, TheSmallestWholeStepFitsAndFillsTheWidth) {
    // 31 days at 1000 a second are 2678400000 samples, too many for a 32-bit int, hence long long
    // for the counts.
    const long long kSeconds[] = {1, 10, 60, 600, 3600, 6 * 3600, 86400, 7 * 86400, 31 * 86400};
    for (int W : {1280, 1920, 1024}) {
        for (long long nRate : {1, 100, 1000}) {
            for (long long nSeconds : kSeconds) {
                const long long n = nSeconds * nRate;
                const ZoomAllStep step = ZoomAllFit(n, W);
                const std::string name = std::to_string(nSeconds) + " s at " +
                                         std::to_string(nRate) + " sps on " + std::to_string(W);
                EXPECT_LE(ColumnsCovered(n, step), W) << name;
                if (step.nDecimation > 1) {
                    EXPECT_EQ(step.nMagnification, 1) << name;
                    EXPECT_GT(ColumnsCovered(n, {step.nDecimation - 1, 1}), W) << name;
                } else if (n > 1 && step.nMagnification < 32) {
                    // Left out are the limit of 32, where no larger step is on offer, and a single
                    // sample, which covers one column at every magnification.
                    EXPECT_GT(ColumnsCovered(n, {1, step.nMagnification + 1}), W) << name;
                }
                // With decimation d the step d - 1 did not fit, so n exceeds (d - 1) * W and the
                // columns exceed W * (d - 1) / d. Above nine widths d is at least 10, which gives
                // the 0.9.
                if (n > 9LL * W)
                    EXPECT_GT(static_cast<double>(ColumnsCovered(n, step)) / W, 0.9) << name;
            }
        }
    }
    // The day file of the report: 8 640 000 samples on 1280 columns.
    EXPECT_EQ(ZoomAllFit(8'640'000, 1280).nDecimation, 6750);
    EXPECT_EQ(ZoomAllFit(180000, 1280).nDecimation, 141);
    EXPECT_EQ(ZoomAllFit(100, 1280).nMagnification, 12);
    EXPECT_EQ(ZoomAllFit(1, 1280).nMagnification, 1);
}

// From Zoom All's whole step, "+" and "-" go to the powers of two around it; the area zoom
// chooses powers of two.
TEST_F(ZoomTest, StepsFromZoomAllGoToThePowersOfTwoAroundIt) {
    Load(180000);
    ASSERT_EQ(v().nDecimationMax, 256);
    ZoomAll(state, frame);
    ASSERT_EQ(v().nDecimation, 141);
    EXPECT_EQ(v().nPlotCount, 2 * 1277);
    EXPECT_EQ(frame.nScrollMax, 0);
    // Plain halving or doubling of 141 would give 70 or 282; the steps go to 128 and 256 instead,
    // and 256 is also the largest decimation allowed here.
    ViewLessSamples(state, frame);
    EXPECT_EQ(v().nDecimation, 128);
    // Back to 141 first: the step in left 128, and reaching 256 from there would prove nothing
    // about 141.
    ZoomAll(state, frame);
    ViewMoreSamples(state, frame);
    EXPECT_EQ(v().nDecimation, 256);

    Load(100);
    ZoomAll(state, frame);
    ASSERT_EQ(v().nDecimation, 1);
    ASSERT_EQ(v().nMagnification, 12);
    ViewLessSamples(state, frame);
    EXPECT_EQ(v().nMagnification, 16);
    ZoomAll(state, frame);
    ViewMoreSamples(state, frame);
    EXPECT_EQ(v().nMagnification, 8);

    Load(180000);
    ZoomAll(state, frame);
    // The area is measured at 141 samples a column: 640 * 141 / 1279 is about 70, so a step taken
    // straight from it would not be a power of two.
    ZoomToArea(state, frame, 100, 740);
    EXPECT_TRUE(std::has_single_bit(static_cast<unsigned>(v().nDecimation)));
}

}  // namespace
