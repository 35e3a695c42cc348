#include <gtest/gtest.h>

#include <cstdlib>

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
    EXPECT_EQ(state.view.nScrollPos, 180000);
    ScrollByPoints(state, frame, 500);
    EXPECT_EQ(state.view.nScrollPos, 180000);
    ScrollByPoints(state, frame, -WheelScrollPoints(state.view, 1280));
    EXPECT_EQ(state.view.nScrollPos, 180000 - 128);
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

}  // namespace
