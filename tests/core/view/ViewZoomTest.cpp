#include <gtest/gtest.h>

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
    ViewMoreSamples(state, frame);
    EXPECT_EQ(v().nDecimation, 256);
    EXPECT_EQ(v().nScrollPos, 0);
    EXPECT_EQ(v().nScrollMax, v().nPlotCount);
    EXPECT_EQ(frame.nScrollMax, v().nPlotCount);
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
    v().nScrollPos = 500;
    frame.SetScrollRange(0, 703);
    frame.SetScrollPos(500);
    ViewLessSamples(state, frame);
    EXPECT_EQ(v().nDecimation, 128);
    EXPECT_EQ(v().nScrollPos, 500);
    EXPECT_EQ(v().nPlotCount, 2 * 1407);
    EXPECT_EQ(v().nScrollMax, 2 * 1407);
    EXPECT_EQ(frame.nScrollMax, 2 * 1407);
}

TEST_F(ZoomTest, TimeZoomOutKeepsTheRelativeScrollPosition) {
    Load(180000);
    ViewLessSamples(state, frame);  // 128 samples per block, range 0..2814
    v().nScrollPos = 1407;
    frame.SetScrollPos(1407);
    ViewMoreSamples(state, frame);  // 256: 704 blocks, 1408 points
    EXPECT_EQ(v().nDecimation, 256);
    EXPECT_EQ(v().nScrollMax, 1408);
    EXPECT_EQ(v().nScrollPos, 704);
    EXPECT_EQ(frame.nScrollPos, 704);
}

TEST_F(ZoomTest, YZoomInIsRefusedOnceTheBudgetIsSpent) {
    Load(4000);  // largest range 5000 counts
    ASSERT_EQ(v().nYZoomBudget, 5000);
    for (int i = 0; i < 12; ++i) YZoomIn(state, frame);
    EXPECT_DOUBLE_EQ(v().dYZoom, 13.0);
    EXPECT_EQ(v().nYZoomBudget, 1);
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
    const double aOut[] = {0.5, 0.25, 0.125};
    for (double expected : aOut) {
        YZoomOut(state, frame);
        EXPECT_DOUBLE_EQ(v().dYZoom, expected);
    }
    EXPECT_EQ(v().nYZoomBudget, 40000);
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
    for (int i = 0; i < 60; ++i) YZoomOut(state, frame);
    EXPECT_EQ(v().nYZoomBudget, 2147483647);
    EXPECT_EQ(v().nEdgeCounts, 2147483647);
    const double dBefore = v().dYZoom;
    YZoomIn(state, frame);
    EXPECT_DOUBLE_EQ(v().dYZoom, 2 * dBefore);
    EXPECT_EQ(v().nYZoomBudget, 1073741823);
}

TEST_F(ZoomTest, ZoomAllAndZoomNormal) {
    Load(180000);
    ZoomNormal(state, frame);
    EXPECT_EQ(v().nDecimation, 1);
    EXPECT_EQ(v().nScrollMax, 180000);
    EXPECT_EQ(frame.nScrollMax, 180000);
    EXPECT_EQ(v().nScrollPos, 0);  // the range was 0..0: ratio is the position itself

    v().nScrollPos = 90000;
    frame.SetScrollPos(90000);
    YZoomIn(state, frame);
    ZoomAll(state, frame);
    EXPECT_EQ(v().nDecimation, 256);
    EXPECT_EQ(v().nMagnification, 1);
    EXPECT_DOUBLE_EQ(v().dYZoom, 1.0);
    EXPECT_EQ(v().nScrollPos, 0);
    EXPECT_EQ(v().nScrollMax, 0);
    EXPECT_EQ(frame.nScrollMax, 0);

    // Zoom Normal from the middle of a decimated view keeps the relative position.
    ViewLessSamples(state, frame);  // range 0..2814
    v().nScrollPos = 1407;
    frame.SetScrollPos(1407);
    ZoomNormal(state, frame);
    EXPECT_EQ(v().nScrollPos, 90000);
    EXPECT_EQ(frame.nScrollPos, 90000);
}

TEST_F(ZoomTest, AreaZoomFromTheDecimatedView) {
    Load(180000);
    ArmZoomArea(state, frame);
    EXPECT_EQ(v().nMode, ModeZoomArea);
    EXPECT_TRUE(v().bCursorArmed);
    EXPECT_EQ(v().nCursorKind, 2);
    EXPECT_EQ(frame.status[0],
              "Press the left button at the left upper corner of the zoom area...");

    // Columns 100..740 of 256 samples each: from sample 25600, 163840 samples on 1279 pixels.
    ZoomToArea(state, frame, 100, 740);
    EXPECT_EQ(v().nDecimation, 128);
    EXPECT_EQ(v().nPlotCount, 2814);
    EXPECT_EQ(v().nScrollMax, 2814);
    EXPECT_EQ(v().nScrollPos, 400);  // 2814 / (180000 / 25600)
    EXPECT_EQ(frame.nScrollPos, 400);
    EXPECT_EQ(frame.status[0], "Ready");
}

TEST_F(ZoomTest, AreaDraggedRightToLeftZoomsAsLeftToRight) {
    Load(180000);
    ZoomToArea(state, frame, 740, 100);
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
         .nFrom = 179995,
         .code = ScrollCode::LineRight,
         .nTrack = 0,
         .expected = 180000},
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
         .nFrom = 179999,
         .code = ScrollCode::PageRight,
         .nTrack = 0,
         .expected = 180000},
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
        EXPECT_EQ(state.view.nDecimation, 0);
        EXPECT_EQ(state.view.nMagnification, 1);
        EXPECT_EQ(state.view.dYZoom, 0.0);
        EXPECT_EQ(state.view.nMode, ModeNone);
        EXPECT_EQ(frame.nPlotInvalidations, 0);
        EXPECT_EQ(frame.status[0], "");
    }
}

}  // namespace
