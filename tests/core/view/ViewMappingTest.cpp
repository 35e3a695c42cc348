// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/FakeFrame.h"
#include "support/ViewFixture.h"

using namespace tremvik;

namespace {

// Checks the arithmetic between window, strips, samples and clock time. The layout tests go from a
// frame's client area and bar heights, or from a loaded recording's channel count, to the
// rectangles of the strips and readouts. The parameterized tests write a few fields straight into
// a fresh TremvikState and call one function: SampleAtX turns a column into a sample, TimeOfSample
// a sample into an instant, and InitialDecimation a sample count and screen width into the first
// zoom. Each has a table of named cases, so a new edge case is one more entry.
TEST(LayoutStrips, SplitsThePlotAreaBetweenToolBarAndStatusBar) {
    TremvikState state;
    LayoutStrips(state, FrameGeometry{{0, 0, 1280, 1004}, 42, 30});
    const ViewState& v = state.view;
    // The plot reaches one pixel past the client area on the left and right. Its rows run from the
    // tool bar's height, 42, to 1004 - 30 = 974.
    EXPECT_EQ(v.rcPlot, (Rect{-1, 42, 1281, 974}));
    // (974 - 42) / 3 = 310 rows per strip; each next strip starts one row below the last.
    const int aTop[] = {42, 353, 664};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ChannelStrip& s = v.aStrip[i];
        EXPECT_EQ(s.nLeft, 0);
        EXPECT_EQ(s.nRight, 1281);
        // The width is that of rcPlot, 1281 - (-1) = 1282, so it is one more than nRight - nLeft.
        EXPECT_EQ(s.nWidth, 1282);
        EXPECT_EQ(s.nHeight, 310);
        EXPECT_EQ(s.nTop, aTop[i]);
        EXPECT_EQ(s.nBottom, aTop[i] + 310);
        EXPECT_EQ(s.nCentre, aTop[i] + 155);
        // The readout is 100 by 20 pixels, flush with the strip's right edge and 5 rows above its
        // bottom: for the first strip, bottom 352, that gives rows 327 to 347.
        EXPECT_EQ(v.rcReadout[i], (Rect{1181, s.nBottom - 25, 1281, s.nBottom - 5}));
    }
    // Placed 8 pixels in from the client's left edge and 8 below the top of the plot (42 + 8 =
    // 50), 260 wide and 16 high.
    EXPECT_EQ(v.rcAmplitude, (Rect{8, 50, 268, 66}));
    EXPECT_EQ(v.rcClient, (Rect{0, 0, 1280, 1004}));
}

TEST(LayoutStrips, UsesTheWholeClientAreaBeforeTheBarsExist) {
    TremvikState state;
    // Bar heights of 0 stand for bars not yet created; the plot then takes all 700 rows.
    LayoutStrips(state, FrameGeometry{{0, 0, 1024, 700}, 0, 0});
    EXPECT_EQ(state.view.rcPlot, (Rect{-1, 0, 1025, 700}));
    EXPECT_EQ(state.view.aStrip[0].nTop, 0);
    EXPECT_EQ(state.view.aStrip[0].nHeight, 233);
    // 700 / 3 = 233 rows a strip, and each top is 233 + 1 = 234 below the one before, so the third
    // strip starts at 468 and ends at 701.
    EXPECT_EQ(state.view.aStrip[2].nBottom, 2 * 234 + 233);
}

// A recording of one or two channels shows one or two strips, each its share of the height;
// three keep the layout above to the pixel, and a later three-channel load brings it back.
TEST(LayoutStrips, OneStripPerChannelOfTheRecording) {
    // Expected tops and height for one channel count. aTop has one entry per channel, since the
    // checks index it by channel number.
    struct Case {
        int nChannels;
        std::vector<int> aTop;
        int nHeight;
    };
    // The plot has 974 - 42 = 932 rows. Two channels get 932 / 2 = 466 each, the second starting
    // at 42 + 466 + 1 = 509. The one-channel case comes again after three channels to show that
    // strips in use before are emptied.
    const Case cases[] = {
        {.nChannels = 1, .aTop = {42}, .nHeight = 932},
        {.nChannels = 2, .aTop = {42, 509}, .nHeight = 466},
        {.nChannels = 3, .aTop = {42, 353, 664}, .nHeight = 310},
        {.nChannels = 1, .aTop = {42}, .nHeight = 932},
    };
    // One state and frame serve all the cases, so each load meets the strips the previous one
    // left. Building them inside the loop would hide stale strips.
    TremvikState state;
    FakeFrame frame;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nChannels);
        std::vector<std::vector<std::int32_t>> channels(static_cast<std::size_t>(c.nChannels),
                                                        ZigZag(500, 100));
        LoadSamples(state, frame, channels);
        const ViewState& v = state.view;
        // An assertion that stops the test, because the loops below rely on the strip count
        // matching the case.
        ASSERT_EQ(StripCount(v), c.nChannels);
        EXPECT_EQ(v.rcPlot, (Rect{-1, 42, 1281, 974}));
        for (int i = 0; i < c.nChannels; ++i) {
            const ChannelStrip& s = v.aStrip[i];
            EXPECT_EQ(s.nTop, c.aTop[static_cast<std::size_t>(i)]) << i;
            EXPECT_EQ(s.nHeight, c.nHeight) << i;
            EXPECT_EQ(s.nBottom, s.nTop + c.nHeight) << i;
            EXPECT_EQ(s.nCentre, s.nTop + c.nHeight / 2) << i;
            EXPECT_EQ(v.rcReadout[i], (Rect{1181, s.nBottom - 25, 1281, s.nBottom - 5})) << i;
        }
        // Strips without a channel must have no height and an empty readout rectangle, whatever an
        // earlier case put there.
        for (int i = c.nChannels; i < 3; ++i) {
            EXPECT_EQ(v.aStrip[i].nHeight, 0) << i;
            EXPECT_EQ(v.rcReadout[i], Rect{}) << i;
        }
        EXPECT_EQ(v.rcAmplitude, (Rect{8, 50, 268, 66}));
    }
}

// A view and a window column x, with the sample expected under it. nScrollPos counts plotted
// points, which are samples only at a decimation of 1.
struct SampleAtXCase {
    // Becomes the last part of the test's name, so it must be unique in its table and hold only
    // letters, digits and underscores.
    std::string name;
    int nDecimation, nMagnification, nScrollPos, x, expected;
};
// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter in its
// messages; without it a failing case would be printed as raw bytes. It must stay in the same
// namespace as the struct.
void PrintTo(const SampleAtXCase& c, std::ostream* os) {
    *os << c.name;
}

class SampleAtXTest : public ::testing::TestWithParam<SampleAtXCase> {};

// Only the three view fields are set and no recording is loaded, so the expected values come from
// the view alone, with no sample count to limit them.
TEST_P(SampleAtXTest, MapsTheColumnToTheSample) {
    const SampleAtXCase& c = GetParam();
    TremvikState state;
    state.view.nDecimation = c.nDecimation;
    state.view.nMagnification = c.nMagnification;
    state.view.nScrollPos = c.nScrollPos;
    EXPECT_EQ(SampleAtX(state, c.x), c.expected);
}

// The first block is the scroll position, halved when decimated because a block has two points; x
// / magnification blocks are added, and the sum is multiplied by the decimation.
// DecimatedTwoPointsPerBlock: (10 / 2 + 3) * 4 = 32, and position 11 halves to the same block 5.
// The fraction is dropped only at the end: 40 + 23 / 8 = 42.875 gives 42, but
// DecimatedAndMagnified keeps its half block, (3 + 2.5) * 2 = 11. A column left of the window
// gives 0 rather than a negative sample.
INSTANTIATE_TEST_SUITE_P(Cases, SampleAtXTest,
                         ::testing::Values(SampleAtXCase{.name = "OnePerPixel",
                                                         .nDecimation = 1,
                                                         .nMagnification = 1,
                                                         .nScrollPos = 0,
                                                         .x = 100,
                                                         .expected = 100},
                                           SampleAtXCase{.name = "Scrolled",
                                                         .nDecimation = 1,
                                                         .nMagnification = 1,
                                                         .nScrollPos = 500,
                                                         .x = 100,
                                                         .expected = 600},
                                           SampleAtXCase{.name = "MagnifiedTruncates",
                                                         .nDecimation = 1,
                                                         .nMagnification = 8,
                                                         .nScrollPos = 40,
                                                         .x = 23,
                                                         .expected = 42},
                                           SampleAtXCase{.name = "DecimatedTwoPointsPerBlock",
                                                         .nDecimation = 4,
                                                         .nMagnification = 1,
                                                         .nScrollPos = 10,
                                                         .x = 3,
                                                         .expected = 32},
                                           SampleAtXCase{.name = "DecimatedOddScrollPos",
                                                         .nDecimation = 4,
                                                         .nMagnification = 1,
                                                         .nScrollPos = 11,
                                                         .x = 3,
                                                         .expected = 32},
                                           SampleAtXCase{.name = "DecimatedAndMagnified",
                                                         .nDecimation = 2,
                                                         .nMagnification = 4,
                                                         .nScrollPos = 6,
                                                         .x = 10,
                                                         .expected = 11},
                                           SampleAtXCase{.name = "LeftOfTheWindowIsZero",
                                                         .nDecimation = 1,
                                                         .nMagnification = 1,
                                                         .nScrollPos = 0,
                                                         .x = -5,
                                                         .expected = 0}),
                         [](const auto& info) { return info.param.name; });

// The start of the recording (h0, m0, s0, ms0), a rate and a sample number, then the clock time
// expected for that sample. The date is not stored: the test works it out from the hours.
struct TimeCase {
    std::string name;
    int h0, m0, s0, nRate, nSample;
    int hour, minute, second;
    double ms;
    // Last and with a default, so that cases starting on a whole second can leave it out.
    int ms0 = 0;  // milliseconds of the start
};
void PrintTo(const TimeCase& c, std::ostream* os) {
    *os << c.name;
}

class TimeOfSampleTest : public ::testing::TestWithParam<TimeCase> {};

// Sets the start and rate directly, without samples, so a case can ask for sample 360000 without
// building a recording that long.
TEST_P(TimeOfSampleTest, GivesTheInstantToTheMillisecondShown) {
    const TimeCase& c = GetParam();
    TremvikState state;
    RecordingInfo& rec = state.Recording();
    // InstantOf takes microseconds in its last field, hence the factor of 1000.
    rec.start = InstantOf({2014, 3, 17, c.h0, c.m0, c.s0, c.ms0 * 1000});
    rec.nSamplingRate = static_cast<std::uint32_t>(c.nRate);
    const CursorTime cursor = TimeOfSample(state, c.nSample);
    // The sample number must come back unchanged beside the instant.
    EXPECT_EQ(cursor.nSample, c.nSample);
    // An hour smaller than the starting hour means midnight was passed. This holds only while a
    // case stays less than 24 hours after its start; a longer one would need its day given.
    const CalendarTime t = CalendarOf(cursor.instant);
    // Past midnight the date moves on with the time.
    EXPECT_EQ(t.nDay, c.hour < c.h0 ? 18 : 17);
    EXPECT_EQ(t.nHour, c.hour);
    EXPECT_EQ(t.nMinute, c.minute);
    EXPECT_EQ(t.nSecond, c.second);
    // The cast drops any fraction, so the table's values are whole milliseconds.
    EXPECT_EQ(t.Millisecond(), static_cast<int>(c.ms));
}

// The time is the start plus nSample / nRate seconds. CarriesIntoTheHour: 1500 / 100 = 15 s after
// 10:59:50 is 11:00:05. MillisecondsOfAnOddRate: 251 / 250 = 1.004 s. Rate485RoundsDown: 97 / 485
// is exactly 0.2 s, so 199 would be wrong. The start's milliseconds join in before the carry: 125
// + 880 = 1005 gives one second and 5 ms, and 999 + 1 takes 23:59:59 over midnight to the next
// day.
INSTANTIATE_TEST_SUITE_P(Cases, TimeOfSampleTest,
                         ::testing::Values(TimeCase{.name = "HalfSecond",
                                                    .h0 = 10,
                                                    .m0 = 0,
                                                    .s0 = 0,
                                                    .nRate = 100,
                                                    .nSample = 250,
                                                    .hour = 10,
                                                    .minute = 0,
                                                    .second = 2,
                                                    .ms = 500.0},
                                           TimeCase{.name = "CarriesIntoTheHour",
                                                    .h0 = 10,
                                                    .m0 = 59,
                                                    .s0 = 50,
                                                    .nRate = 100,
                                                    .nSample = 1500,
                                                    .hour = 11,
                                                    .minute = 0,
                                                    .second = 5,
                                                    .ms = 0.0},
                                           TimeCase{.name = "PastMidnight",
                                                    .h0 = 23,
                                                    .m0 = 59,
                                                    .s0 = 59,
                                                    .nRate = 100,
                                                    .nSample = 100,
                                                    .hour = 0,
                                                    .minute = 0,
                                                    .second = 0,
                                                    .ms = 0.0},
                                           TimeCase{.name = "OneHourLater",
                                                    .h0 = 5,
                                                    .m0 = 30,
                                                    .s0 = 0,
                                                    .nRate = 100,
                                                    .nSample = 360000,
                                                    .hour = 6,
                                                    .minute = 30,
                                                    .second = 0,
                                                    .ms = 0.0},
                                           TimeCase{.name = "MillisecondsOfAnOddRate",
                                                    .h0 = 0,
                                                    .m0 = 0,
                                                    .s0 = 0,
                                                    .nRate = 250,
                                                    .nSample = 251,
                                                    .hour = 0,
                                                    .minute = 0,
                                                    .second = 1,
                                                    .ms = 4.0},
                                           // 19 / 38 s is exactly half a second: no
                                           // rounding error may show .499.
                                           TimeCase{.name = "RateThatDoesNotDivideAThousand",
                                                    .h0 = 0,
                                                    .m0 = 0,
                                                    .s0 = 0,
                                                    .nRate = 38,
                                                    .nSample = 19,
                                                    .hour = 0,
                                                    .minute = 0,
                                                    .second = 0,
                                                    .ms = 500.0},
                                           TimeCase{.name = "Rate485RoundsDown",
                                                    .h0 = 0,
                                                    .m0 = 0,
                                                    .s0 = 0,
                                                    .nRate = 485,
                                                    .nSample = 97,
                                                    .hour = 0,
                                                    .minute = 0,
                                                    .second = 0,
                                                    .ms = 200.0},
                                           TimeCase{.name = "MinutesCarry",
                                                    .h0 = 8,
                                                    .m0 = 10,
                                                    .s0 = 30,
                                                    .nRate = 1000,
                                                    .nSample = 45500,
                                                    .hour = 8,
                                                    .minute = 11,
                                                    .second = 15,
                                                    .ms = 500.0},
                                           TimeCase{.name = "StartWithMilliseconds",
                                                    .h0 = 14,
                                                    .m0 = 20,
                                                    .s0 = 0,
                                                    .nRate = 100,
                                                    .nSample = 1,
                                                    .hour = 14,
                                                    .minute = 20,
                                                    .second = 0,
                                                    .ms = 135.0,
                                                    .ms0 = 125},
                                           TimeCase{.name = "StartMillisecondsCarry",
                                                    .h0 = 14,
                                                    .m0 = 20,
                                                    .s0 = 0,
                                                    .nRate = 100,
                                                    .nSample = 88,
                                                    .hour = 14,
                                                    .minute = 20,
                                                    .second = 1,
                                                    .ms = 5.0,
                                                    .ms0 = 125},
                                           TimeCase{.name = "StartMillisecondsCarryPastMidnight",
                                                    .h0 = 23,
                                                    .m0 = 59,
                                                    .s0 = 59,
                                                    .nRate = 1000,
                                                    .nSample = 1,
                                                    .hour = 0,
                                                    .minute = 0,
                                                    .second = 0,
                                                    .ms = 0.0,
                                                    .ms0 = 999}),
                         [](const auto& info) { return info.param.name; });

// A screen width and a sample count n, with the decimation that first shows the whole recording
// and the scroll range left at that decimation.
struct DecimationCase {
    std::string name;
    int nScreenWidth;
    std::uint32_t n;
    int nDecimation, nScrollMax;
};
void PrintTo(const DecimationCase& c, std::ostream* os) {
    *os << c.name;
}

class InitialDecimationTest : public ::testing::TestWithParam<DecimationCase> {};

// The whole recording fits at the initial decimation: nothing to scroll.
TEST_P(InitialDecimationTest, FitsTheRecordingOnTheScreenWidth) {
    const DecimationCase& c = GetParam();
    TremvikState state;
    state.nScreenWidth = c.nScreenWidth;
    // Only the count is set; no sample data is needed to choose the decimation.
    state.Recording().nSamples = c.n;
    InitialDecimation(state);
    EXPECT_EQ(state.view.nDecimation, c.nDecimation);
    // The starting decimation is also the upper limit: the whole recording is in view already, so
    // a coarser one would show nothing more.
    EXPECT_EQ(state.view.nDecimationMax, c.nDecimation);
    EXPECT_EQ(state.view.nScrollMax, c.nScrollMax);
}

// The decimation is the smallest power of two that brings the blocks down to the screen width.
// 1281 samples on 1280 pixels already need 2. For 180000, 128 would leave 1407 blocks, too many,
// while 256 leaves 704. For 1800000 on 1920 pixels, 512 leaves 3516 and 1024 leaves 1758. An empty
// recording gets 1, not 0, which keeps the value usable as a divisor.
INSTANTIATE_TEST_SUITE_P(Cases, InitialDecimationTest,
                         ::testing::Values(DecimationCase{.name = "ExactlyOneScreen",
                                                          .nScreenWidth = 1280,
                                                          .n = 1280,
                                                          .nDecimation = 1,
                                                          .nScrollMax = 0},
                                           DecimationCase{.name = "OneSampleMore",
                                                          .nScreenWidth = 1280,
                                                          .n = 1281,
                                                          .nDecimation = 2,
                                                          .nScrollMax = 0},
                                           DecimationCase{.name = "HalfHourAt100",
                                                          .nScreenWidth = 1280,
                                                          .n = 180000,
                                                          .nDecimation = 256,
                                                          .nScrollMax = 0},
                                           DecimationCase{.name = "HalfHourAt1000Wide",
                                                          .nScreenWidth = 1920,
                                                          .n = 1800000,
                                                          .nDecimation = 1024,
                                                          .nScrollMax = 0},
                                           DecimationCase{.name = "Empty",
                                                          .nScreenWidth = 1280,
                                                          .n = 0,
                                                          .nDecimation = 1,
                                                          .nScrollMax = 0}),
                         [](const auto& info) { return info.param.name; });

// Rounds down to a power of two, where the initial decimation above rounds up. 127 and 128 stand
// on either side of a power: the first falls back to 64, the second is its own answer.
TEST(LargestPowerOfTwoNotAbove, MatchesTheExactPower) {
    EXPECT_EQ(LargestPowerOfTwoNotAbove(1), 1);
    EXPECT_EQ(LargestPowerOfTwoNotAbove(127), 64);
    EXPECT_EQ(LargestPowerOfTwoNotAbove(128), 128);
    // 1048576 is 2 to the 20th; the next power, 2097152, is already above 1800000.
    EXPECT_EQ(LargestPowerOfTwoNotAbove(1800000), 1048576);
}

}  // namespace
