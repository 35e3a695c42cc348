// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/view/TraceSpan.h"
#include "core/view/ViewNavigation.h"
#include "support/FakeFrame.h"
#include "support/ViewFixture.h"

using namespace tremvik;

namespace {

class NavigationTest : public ::testing::Test {
protected:
    TremvikState state;
    FakeFrame frame;
    void Load(std::size_t n) { LoadSamples(state, frame, {ZigZag(n, 1000)}); }
};

// The wheel keeps the sample under the pointer under it, within one plotted block, at every
// kind of step: decimation halving, magnification doubling, and back.
TEST_F(NavigationTest, WheelZoomKeepsTheSampleUnderThePointer) {
    struct Case {
        const char* name;
        int nLessSteps;  // "+" steps before the wheel, from the whole recording
        int x;
        bool bIn;
    };
    const Case cases[] = {
        {.name = "in, decimated", .nLessSteps = 2, .x = 700, .bIn = true},
        {.name = "out, decimated", .nLessSteps = 4, .x = 1001, .bIn = false},
        {.name = "in, from one sample a pixel", .nLessSteps = 8, .x = 333, .bIn = true},
        {.name = "in, magnified", .nLessSteps = 10, .x = 1279, .bIn = true},
        {.name = "out, magnified", .nLessSteps = 11, .x = 640, .bIn = false},
        {.name = "out to one sample a pixel", .nLessSteps = 9, .x = 5, .bIn = false},
    };
    for (const Case& c : cases) {
        Load(180000);  // 256 samples a block on 1280 pixels
        for (int i = 0; i < c.nLessSteps; ++i) ViewLessSamples(state, frame);
        // Somewhere in the middle, so that nothing is clamped at either end.
        state.view.nScrollPos = state.view.nScrollMax / 2 & ~1;
        frame.SetScrollPos(state.view.nScrollPos);
        const int nBefore = SampleAtX(state, c.x);
        ZoomAboutColumn(state, frame, c.x, c.bIn);
        const int nAfter = SampleAtX(state, c.x);
        EXPECT_LE(nAfter, nBefore) << c.name;
        EXPECT_LT(nBefore - nAfter, state.view.nDecimation) << c.name;
        EXPECT_EQ(frame.nScrollPos, state.view.nScrollPos) << c.name;
    }
}

TEST_F(NavigationTest, WheelZoomNearTheStartStopsAtTheFirstSample) {
    Load(180000);
    ViewLessSamples(state, frame);  // 128 a block
    // Zooming out about the right edge would need a position before the start.
    ZoomAboutColumn(state, frame, 1200, false);
    EXPECT_EQ(state.view.nScrollPos, 0);
    EXPECT_EQ(SampleAtX(state, 0), 0);
}

TEST_F(NavigationTest, ScrollPositionKeepingASample) {
    ViewState v;
    v.nScrollMax = 100000;
    struct Case {
        const char* name;
        int nDecimation, nMagnification, nSample, x, nPos;
    };
    const Case cases[] = {
        {.name = "one a pixel",
         .nDecimation = 1,
         .nMagnification = 1,
         .nSample = 5000,
         .x = 300,
         .nPos = 4700},
        {.name = "4 a block, two points each",
         .nDecimation = 4,
         .nMagnification = 1,
         .nSample = 5000,
         .x = 300,
         .nPos = 1900},
        {.name = "block boundary rounds down",
         .nDecimation = 4,
         .nMagnification = 1,
         .nSample = 5003,
         .x = 1,
         .nPos = 2498},
        {.name = "8 pixels a sample",
         .nDecimation = 1,
         .nMagnification = 8,
         .nSample = 5000,
         .x = 300,
         .nPos = 4963},
        {.name = "before the start",
         .nDecimation = 2,
         .nMagnification = 1,
         .nSample = 10,
         .x = 900,
         .nPos = 0},
        {.name = "past the end",
         .nDecimation = 1,
         .nMagnification = 1,
         .nSample = 200000,
         .x = 0,
         .nPos = 100000},
    };
    for (const Case& c : cases) {
        v.nDecimation = c.nDecimation;
        v.nMagnification = c.nMagnification;
        EXPECT_EQ(ScrollPosKeepingSample(v, c.nSample, c.x), c.nPos) << c.name;
    }
}

TEST_F(NavigationTest, HomeEndAndWheelScrollStayInTheRange) {
    Load(180000);
    ZoomNormal(state, frame);
    ScrollToEnd(state, frame);
    EXPECT_EQ(state.view.nScrollPos, 180000 - 1280);
    ScrollByPoints(state, frame, 500);
    EXPECT_EQ(state.view.nScrollPos, 180000 - 1280);
    ScrollByPoints(state, frame, -WheelScrollPoints(state.view, 1280));
    EXPECT_EQ(state.view.nScrollPos, 180000 - 1280 - 128);
    ScrollToStart(state, frame);
    EXPECT_EQ(state.view.nScrollPos, 0);
    EXPECT_EQ(frame.nScrollPos, 0);
    ScrollByPoints(state, frame, -1);
    EXPECT_EQ(state.view.nScrollPos, 0);
    // A notch is a tenth of the screen in pixels, whatever the zoom.
    ViewLessSamples(state, frame);
    EXPECT_EQ(WheelScrollPoints(state.view, 1280), 64);  // 2 pixels a sample
    ViewMoreSamples(state, frame);
    ViewMoreSamples(state, frame);
    EXPECT_EQ(WheelScrollPoints(state.view, 1280), 256);  // two points a column
}

// End puts the last sample in the rightmost column of the window (not past it, and not short
// of it by a block), at every decimation and magnification; the scroll bar's maximum is that
// position, so repeated scrolling right stops there too.
TEST_F(NavigationTest, EndShowsTheLastSampleAtTheRightEdgeAtEveryStep) {
    // Each step reached as the program reaches it: "+" from the step above, or Zoom All
    // (3 and 141, which are not powers of two). Decimation 0 stands for Zoom All.
    struct Case {
        std::size_t n;
        int nDecimation, nMagnification;
    };
    std::vector<Case> cases;
    for (std::size_t n : {std::size_t{180000}, std::size_t{180001}, std::size_t{5003}}) {
        cases.push_back({n, 0, 1});
        for (int d = 1; d <= 128; d *= 2) {
            cases.push_back({n, d, 1});
            cases.push_back({n, d, 2});
        }
        for (int m = 4; m <= 32; m *= 2) cases.push_back({n, 1, m});
    }
    cases.push_back({3000, 0, 1});
    for (const Case& c : cases) {
        Load(c.n);
        const int W = state.view.rcClient.right;
        ASSERT_EQ(W, 1280);
        if (c.nDecimation == 0) {
            ZoomAll(state, frame);
        } else {
            state.view.nDecimationMax = 1 << 20;
            const bool bMagnify = c.nDecimation == 1 && c.nMagnification > 1;
            state.view.nDecimation = bMagnify ? 1 : 2 * c.nDecimation;
            state.view.nMagnification = bMagnify ? c.nMagnification / 2 : c.nMagnification;
            ViewLessSamples(state, frame);
            ASSERT_EQ(state.view.nDecimation, c.nDecimation);
            ASSERT_EQ(state.view.nMagnification, c.nMagnification);
        }
        const std::string name = std::to_string(c.n) + " samples, decimation " +
                                 std::to_string(state.view.nDecimation) + ", magnification " +
                                 std::to_string(state.view.nMagnification);
        const int d = state.view.nDecimation, m = state.view.nMagnification;
        const long long nBlocks = d == 1 ? c.n : (c.n + d - 1) / d;
        ScrollToEnd(state, frame);
        EXPECT_EQ(frame.nScrollMax, state.view.nScrollMax) << name;
        EXPECT_EQ(state.view.nScrollPos, state.view.nScrollMax) << name;
        const long long nFirstBlock = state.view.nScrollPos / PointsPerBlock(state.view);
        const long long xLast = (nBlocks - 1 - nFirstBlock) * m;
        if (nBlocks * m <= W) {
            EXPECT_EQ(state.view.nScrollPos, 0) << name;
        } else {
            EXPECT_LE(xLast, W - 1) << name << ": the last sample is in the window";
            EXPECT_GT(xLast, W - 1 - m) << name << ": and in its last block's columns";
        }
        EXPECT_EQ(SampleAtX(state, static_cast<int>(xLast)) / d, (c.n - 1) / d) << name;
        const TraceSpan span = VisibleTraceSpan(state);
        EXPECT_EQ(span.nLast, state.view.nPlotCount) << name << ": the last point is drawn";
        // Scrolling on stops at the end.
        ScrollByPoints(state, frame, 1000);
        EXPECT_EQ(state.view.nScrollPos, state.view.nScrollMax) << name;
        ScrollHorizontal(state, frame, ScrollCode::PageRight);
        EXPECT_EQ(state.view.nScrollPos, state.view.nScrollMax) << name;
    }
}

TEST(EndScrollPos, IsZeroWhenTheRecordingFitsAndCountsBlocksOtherwise) {
    ViewState v;
    v.nDecimation = 1;
    v.nMagnification = 1;
    EXPECT_EQ(EndScrollPos(v, 1280, 1280), 0);
    EXPECT_EQ(EndScrollPos(v, 1281, 1280), 1);
    EXPECT_EQ(EndScrollPos(v, 0, 1280), 0);
    v.nMagnification = 4;  // 320 samples fill columns 0, 4, ..., 1276
    EXPECT_EQ(EndScrollPos(v, 320, 1280), 0);
    EXPECT_EQ(EndScrollPos(v, 321, 1280), 1);
    v.nDecimation = 256;
    v.nMagnification = 1;  // 704 blocks of two points
    EXPECT_EQ(EndScrollPos(v, 180000, 1280), 0);
    v.nDecimation = 64;  // 2813 blocks: the first shown is 2813 - 1280
    EXPECT_EQ(EndScrollPos(v, 180000, 1280), 2 * 1533);
}

}  // namespace
