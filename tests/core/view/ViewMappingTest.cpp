#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/FakeFrame.h"
#include "support/ViewFixture.h"

using namespace tremvik;

namespace {

TEST(LayoutStrips, SplitsThePlotAreaBetweenToolBarAndStatusBar) {
    TremvikState state;
    LayoutStrips(state, FrameGeometry{{0, 0, 1280, 1004}, 42, 30});
    const ViewState& v = state.view;
    EXPECT_EQ(v.rcPlot, (Rect{-1, 42, 1281, 974}));
    // (974 - 42) / 3 = 310 rows per strip; each next strip starts one row below the last.
    const int aTop[] = {42, 353, 664};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ChannelStrip& s = v.aStrip[i];
        EXPECT_EQ(s.nLeft, 0);
        EXPECT_EQ(s.nRight, 1281);
        EXPECT_EQ(s.nWidth, 1282);
        EXPECT_EQ(s.nHeight, 310);
        EXPECT_EQ(s.nTop, aTop[i]);
        EXPECT_EQ(s.nBottom, aTop[i] + 310);
        EXPECT_EQ(s.nCentre, aTop[i] + 155);
        EXPECT_EQ(v.rcReadout[i], (Rect{1181, s.nBottom - 25, 1281, s.nBottom - 5}));
    }
    EXPECT_EQ(v.rcAmplitude, (Rect{8, 50, 268, 66}));
    EXPECT_EQ(v.rcClient, (Rect{0, 0, 1280, 1004}));
}

TEST(LayoutStrips, UsesTheWholeClientAreaBeforeTheBarsExist) {
    TremvikState state;
    LayoutStrips(state, FrameGeometry{{0, 0, 1024, 700}, 0, 0});
    EXPECT_EQ(state.view.rcPlot, (Rect{-1, 0, 1025, 700}));
    EXPECT_EQ(state.view.aStrip[0].nTop, 0);
    EXPECT_EQ(state.view.aStrip[0].nHeight, 233);
    EXPECT_EQ(state.view.aStrip[2].nBottom, 2 * 234 + 233);
}

struct SampleAtXCase {
    std::string name;
    int nDecimation, nMagnification, nScrollPos, x, expected;
};
void PrintTo(const SampleAtXCase& c, std::ostream* os) {
    *os << c.name;
}

class SampleAtXTest : public ::testing::TestWithParam<SampleAtXCase> {};

TEST_P(SampleAtXTest, MapsTheColumnToTheSample) {
    const SampleAtXCase& c = GetParam();
    TremvikState state;
    state.view.nDecimation = c.nDecimation;
    state.view.nMagnification = c.nMagnification;
    state.view.nScrollPos = c.nScrollPos;
    EXPECT_EQ(SampleAtX(state, c.x), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SampleAtXTest,
                         ::testing::Values(SampleAtXCase{"OnePerPixel", 1, 1, 0, 100, 100},
                                           SampleAtXCase{"Scrolled", 1, 1, 500, 100, 600},
                                           SampleAtXCase{"MagnifiedTruncates", 1, 8, 40, 23, 42},
                                           SampleAtXCase{"DecimatedTwoPointsPerBlock", 4, 1, 10, 3,
                                                         32},
                                           SampleAtXCase{"DecimatedOddScrollPos", 4, 1, 11, 3, 32},
                                           SampleAtXCase{"DecimatedAndMagnified", 2, 4, 6, 10, 11},
                                           SampleAtXCase{"LeftOfTheWindowIsZero", 1, 1, 0, -5, 0}),
                         [](const auto& info) { return info.param.name; });

struct TimeCase {
    std::string name;
    int h0, m0, s0, nRate, nSample;
    int hour, minute, second;
    double ms;
    int ms0 = 0;  // milliseconds of the start
};
void PrintTo(const TimeCase& c, std::ostream* os) {
    *os << c.name;
}

class TimeOfSampleTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeOfSampleTest, GivesTheTimeOfDay) {
    const TimeCase& c = GetParam();
    TremvikState state;
    RecordingInfo& rec = state.Recording();
    rec.nStartHour = static_cast<std::uint8_t>(c.h0);
    rec.nStartMinute = static_cast<std::uint8_t>(c.m0);
    rec.nStartSecond = static_cast<std::uint8_t>(c.s0);
    rec.nStartMillisecond = static_cast<std::uint16_t>(c.ms0);
    rec.nSamplingRate = static_cast<std::uint32_t>(c.nRate);
    const CursorTime t = TimeOfSample(state, c.nSample);
    EXPECT_EQ(t.nHour, c.hour);
    EXPECT_EQ(t.nMinute, c.minute);
    EXPECT_EQ(t.nSecond, c.second);
    EXPECT_DOUBLE_EQ(t.dMillisecond, c.ms);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimeOfSampleTest,
    ::testing::Values(TimeCase{"HalfSecond", 10, 0, 0, 100, 250, 10, 0, 2, 500.0},
                      TimeCase{"CarriesIntoTheHour", 10, 59, 50, 100, 1500, 11, 0, 5, 0.0},
                      TimeCase{"PastMidnight", 23, 59, 59, 100, 100, 0, 0, 0, 0.0},
                      TimeCase{"OneHourLater", 5, 30, 0, 100, 360000, 6, 30, 0, 0.0},
                      TimeCase{"MillisecondsOfAnOddRate", 0, 0, 0, 250, 251, 0, 0, 1, 4.0},
                      TimeCase{"MinutesCarry", 8, 10, 30, 1000, 45500, 8, 11, 15, 500.0},
                      TimeCase{"StartWithMilliseconds", 14, 20, 0, 100, 1, 14, 20, 0, 135.0, 125},
                      TimeCase{"StartMillisecondsCarry", 14, 20, 0, 100, 88, 14, 20, 1, 5.0, 125},
                      TimeCase{"StartMillisecondsCarryPastMidnight", 23, 59, 59, 1000, 1, 0, 0, 0,
                               0.0, 999}),
    [](const auto& info) { return info.param.name; });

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

TEST_P(InitialDecimationTest, FitsTheRecordingOnTheScreenWidth) {
    const DecimationCase& c = GetParam();
    TremvikState state;
    state.nScreenWidth = c.nScreenWidth;
    state.Recording().nSamples = c.n;
    InitialDecimation(state);
    EXPECT_EQ(state.view.nDecimation, c.nDecimation);
    EXPECT_EQ(state.view.nDecimationMax, c.nDecimation);
    EXPECT_EQ(state.view.nScrollMax, c.nScrollMax);
}

INSTANTIATE_TEST_SUITE_P(Cases, InitialDecimationTest,
                         ::testing::Values(DecimationCase{"ExactlyOneScreen", 1280, 1280, 1, 1280},
                                           DecimationCase{"OneSampleMore", 1280, 1281, 2, 640},
                                           DecimationCase{"HalfHourAt100", 1280, 180000, 256, 703},
                                           DecimationCase{"HalfHourAt1000Wide", 1920, 1800000, 1024,
                                                          1757},
                                           DecimationCase{"Empty", 1280, 0, 1, 0}),
                         [](const auto& info) { return info.param.name; });

TEST(LargestPowerOfTwoNotAbove, MatchesTheExactPower) {
    EXPECT_EQ(LargestPowerOfTwoNotAbove(1), 1);
    EXPECT_EQ(LargestPowerOfTwoNotAbove(127), 64);
    EXPECT_EQ(LargestPowerOfTwoNotAbove(128), 128);
    EXPECT_EQ(LargestPowerOfTwoNotAbove(1800000), 1048576);
}

}  // namespace
