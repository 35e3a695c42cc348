// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "core/view/TraceSpan.h"
#include "support/FakeFrame.h"
#include "support/ViewFixture.h"

using namespace tremvik;

namespace {

// Checks which plotted points of a recording fall on the strip, and where picks, the selection and
// the amplitude text land. The fixture's tests load a ZigZag signal, set decimation, magnification
// and scroll position, mostly through View, and then take a TraceSpan, which is taken afresh after
// each change of view. Above a decimation of 1 each block of samples gives two plotted points, so
// scroll positions and selections count points there, not samples.
class TraceSpanTest : public ::testing::Test {
protected:
    TremvikState state;
    FakeFrame frame;

    void Load(std::size_t n) { LoadSamples(state, frame, {ZigZag(n, 1000)}); }
    void View(int nDecimation, int nMagnification, int nScrollPos) {
        state.view.nDecimation = nDecimation;
        state.view.nMagnification = nMagnification;
        Rescale(state);
        // Written after Rescale, so a position past the end of the plot reaches the code under
        // test just as the case gives it.
        state.view.nScrollPos = nScrollPos;
    }
};

TEST_F(TraceSpanTest, TheWholeRecordingWhenItFits) {
    Load(1000);
    const TraceSpan span = VisibleTraceSpan(state);
    EXPECT_EQ(span.nFirst, 0);
    // One past the last sample: nLast is an upper bound, not an index.
    EXPECT_EQ(span.nLast, 1000);
    EXPECT_EQ(span.XOf(999), 999);
}

TEST_F(TraceSpanTest, OneStripWidthOfBlocks) {
    Load(180000);
    View(1, 1, 5000);
    const TraceSpan span = VisibleTraceSpan(state);
    EXPECT_EQ(span.nFirst, 5000);
    // The strip is 1282 columns wide but the window ends at 1280: the block at the window's
    // right edge is the last one drawn.
    EXPECT_EQ(span.nLast, 5000 + 1281);
}

TEST_F(TraceSpanTest, NeverReadsPastThePlotCount) {
    struct Case {
        std::string name;
        std::size_t n;
        int nDecimation, nMagnification, nScrollPos;
    };
    const Case cases[] = {
        {.name = "ScrolledToTheEnd",
         .n = 180000,
         .nDecimation = 1,
         .nMagnification = 1,
         .nScrollPos = 180000},
        {.name = "OddPositionDecimated",
         .n = 5001,
         .nDecimation = 4,
         .nMagnification = 1,
         .nScrollPos = 2501},
        {.name = "OddPositionNearTheEnd",
         .n = 180000,
         .nDecimation = 2,
         .nMagnification = 1,
         .nScrollPos = 179999},
        {.name = "MagnifiedNearTheEnd",
         .n = 180000,
         .nDecimation = 1,
         .nMagnification = 32,
         .nScrollPos = 179990},
        {.name = "PastTheEnd",
         .n = 1000,
         .nDecimation = 1,
         .nMagnification = 1,
         .nScrollPos = 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.n);
        View(c.nDecimation, c.nMagnification, c.nScrollPos);
        const TraceSpan span = VisibleTraceSpan(state);
        // nLast may equal the plot count, being one past the last point. With 1000 samples
        // scrolled to 5000, nFirst has to be pulled back as well.
        EXPECT_LE(span.nLast, state.view.nPlotCount);
        EXPECT_LE(span.nFirst, state.view.nPlotCount);
    }
}

TEST_F(TraceSpanTest, PickMarkersAtTheirBlocks) {
    Load(20000);
    state.picks[Phase::P].nSample = 10;
    state.picks[Phase::S].nSample = -1;
    state.picks[Phase::Coda].nSample = 3000;

    View(4, 1, 0);  // samples 8..11 are block 2: plotted points 4 and 5
    TraceSpan span = VisibleTraceSpan(state);
    EXPECT_EQ(PickMarkerX(state, span, Phase::P), 2);
    EXPECT_EQ(PickMarkerX(state, span, Phase::S), std::nullopt);
    // 3000 / 4 = 750, one column a block.
    EXPECT_EQ(PickMarkerX(state, span, Phase::Coda), 750);

    View(1, 8, 2);  // every sample 8 pixels apart
    span = VisibleTraceSpan(state);
    // (10 - 2) * 8 = 64; by the same sum the coda would stand at 2998 * 8 = 23984.
    EXPECT_EQ(PickMarkerX(state, span, Phase::P), 64);
    EXPECT_EQ(PickMarkerX(state, span, Phase::Coda), std::nullopt);  // right of the window

    View(1, 1, 11);  // scrolled past the pick
    span = VisibleTraceSpan(state);
    EXPECT_EQ(PickMarkerX(state, span, Phase::P), std::nullopt);
}

TEST_F(TraceSpanTest, SelectionInPlottedPoints) {
    Load(1000);
    state.view.bSelection = true;
    state.view.nSelStart = 100;
    state.view.nSelEnd = 200;
    SelectionSpan sel = PlottedSelection(state.view);
    EXPECT_FALSE(sel.Contains(99));
    EXPECT_TRUE(sel.Contains(100));
    EXPECT_TRUE(sel.Contains(200));
    EXPECT_FALSE(sel.Contains(201));

    state.view.nDecimation = 4;
    sel = PlottedSelection(state.view);
    // Samples 100 and 200 lie in blocks 25 and 50, whose first points are 50 and 100.
    EXPECT_EQ(sel.nLow, 50u);
    EXPECT_EQ(sel.nHigh, 100u);

    state.view.bSelection = false;
    EXPECT_FALSE(PlottedSelection(state.view).Contains(150));
}

TEST(AmplitudeText, CountsOrMicrovolts) {
    ViewState v;
    v.nEdgeCounts = 2000;
    EXPECT_EQ(AmplitudeText(v), "");
    v.bCounts = true;
    // The space after \xB1 also ends the hex escape, which would otherwise take in the digits.
    EXPECT_EQ(AmplitudeText(v), " Amplitude = \xB1 2000 counts");
    v.bCounts = false;
    v.bVoltage = true;
    // 2000 counts at 1.192 microvolts each.
    EXPECT_EQ(AmplitudeText(v), " Amplitude = \xB1 2384 uVolts");
}

}  // namespace
