// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <span>
#include <vector>

#include "core/picking/PickingFixtures.h"
#include "core/picking/StaLtaTrigger.h"
#include "support/SyntheticDay.h"

using namespace tremvik;
using tremvik::test::NoiseStream;

namespace {

// The recursion as written in the literature, kept apart from the code under test.
std::vector<double> PlainRecursiveStaLta(const std::vector<double>& a, int nsta, int nlta) {
    // Each weight is one over its window length, so with nsta = 100 a new squared sample counts
    // for 1% of the short average and the old average for 99%.
    const double csta = 1.0 / nsta, clta = 1.0 / nlta;
    double sta = 0.0, lta = 0.0;
    std::vector<double> ratio(a.size(), 0.0);
    // The loop starts at 1, so a[0] enters neither average and both still hold zero before the
    // second sample. Starting at 0 would shift the warm-up of both averages and change the ratios
    // that follow.
    for (std::size_t i = 1; i < a.size(); ++i) {
        sta = csta * a[i] * a[i] + (1.0 - csta) * sta;
        lta = clta * a[i] * a[i] + (1.0 - clta) * lta;
        // While the input has been all zeros the long average is zero too. The test on lta turns
        // what would be 0/0, a NaN, into a ratio of 0.
        ratio[i] = lta > 0.0 ? sta / lta : 0.0;
    }
    // The first nlta ratios are blanked because the long average has not yet seen a full window.
    // The bound on a.size() matters when the input is shorter than that: 200 samples with nlta =
    // 300 give 200 zeros and no write past the end.
    for (std::size_t i = 0; i < a.size() && i < static_cast<std::size_t>(nlta); ++i) ratio[i] = 0;
    return ratio;
}

// The tolerance is relative for expected ratios above 1 and absolute below: an expected 20 allows
// 2e-8, an expected 0.5 allows 1e-9. The ASSERT macros return from this helper alone, so the
// calling test continues after a failure here.
void ExpectRatiosNear(const std::vector<double>& actual, const std::vector<double>& expected) {
    // The sizes must agree before the loop, which indexes both vectors by the length of the first.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        ASSERT_NEAR(actual[i], expected[i], 1e-9 * std::max(1.0, std::fabs(expected[i])))
            << "sample " << i;
}

// One input signal and one pair of window lengths for the comparison with the plain recursion. The
// windows are counted in samples, not seconds.
struct RatioCase {
    const char* szName;
    std::size_t nSamples;
    int nSta, nLta;
    double dOffset;  // added to the noise
    double dBurst;   // amplitude of a burst at the middle, 0 for none
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in its
// messages. Without it a struct with no stream operator is shown as raw bytes.
void PrintTo(const RatioCase& c, std::ostream* os) {
    *os << c.szName;
}

class RatioTest : public ::testing::TestWithParam<RatioCase> {};

// Builds the signal once and gives the same vector to both implementations, so a difference can
// come only from the recursion. The noise stream is constructed anew for each case, which keeps
// the cases independent of the order they run in.
TEST_P(RatioTest, MatchesThePlainRecursion) {
    const RatioCase& c = GetParam();
    NoiseStream noise(7);
    std::vector<double> x(c.nSamples);
    for (std::size_t i = 0; i < x.size(); ++i) {
        x[i] = c.dOffset + 100.0 * noise.Gaussian();
        // The burst lasts 300 samples from the midpoint. With 20000 samples it covers 10000 to
        // 10299, well after the 3000 blanked ratios, so it exercises the rise and the decay of the
        // ratio.
        if (c.dBurst > 0 && i >= x.size() / 2 && i < x.size() / 2 + 300)
            x[i] += c.dBurst * std::sin(0.7 * static_cast<double>(i));
    }
    ExpectRatiosNear(RecursiveStaLta(x, c.nSta, c.nLta), PlainRecursiveStaLta(x, c.nSta, c.nLta));
}

// LargeOffset squares 8388608 to about 7e13, so the offset swamps the noise. At sample 3000 the
// short average has settled but the long one has reached only about 63% of its level, which puts
// the ratio near 1.58. The names become part of the test names and so must consist of letters and
// digits, without spaces.
INSTANTIATE_TEST_SUITE_P(
    StaLta, RatioTest,
    ::testing::Values(RatioCase{"DefaultsAt100", 20000, 100, 3000, 0.0, 2000.0},
                      RatioCase{"ShortWindows", 5000, 2, 10, 0.0, 800.0},
                      RatioCase{"OneSampleSta", 5000, 1, 50, 0.0, 800.0},
                      RatioCase{"LargeOffset", 20000, 100, 3000, 8388608.0, 0.0},
                      RatioCase{"ShorterThanTheLta", 200, 10, 300, 0.0, 0.0},
                      RatioCase{"LongDayWindows", 300000, 1000, 30000, 0.0, 5000.0}),
    [](const auto& info) { return std::string(info.param.szName); });

// The comparison is exact, and a NaN from dividing zero by zero would fail it, since NaN equals
// nothing.
TEST(StaLta, RatioOfSilenceIsZero) {
    const std::vector<double> x(500, 0.0);
    for (double r : RecursiveStaLta(x, 5, 50)) EXPECT_EQ(r, 0.0);
}

// scipy.signal.lfilter's recursive averages on the fixture's input.
TEST(StaLta, RatioMatchesScipy) {
    // The header holds the short window, the long window and the number of rows. Each row holds a
    // sample and the ratio expected there.
    const test::NumberTable t = test::ReadNumberTable("stalta.txt");
    ASSERT_EQ(t.header.size(), 3u);
    // Comparing the stated count with the rows read catches a table that was cut short, which
    // would otherwise pass as a smaller test.
    ASSERT_EQ(t.rows.size(), static_cast<std::size_t>(t.header[2]));
    std::vector<double> x, expected;
    for (const auto& row : t.rows) {
        x.push_back(row.at(0));
        expected.push_back(row.at(1));
    }
    ExpectRatiosNear(RecursiveStaLta(x, std::size_t(t.header[0]), std::size_t(t.header[1])),
                     expected);
}

// Runs the ratio and the trigger search one after the other. The samples and window lengths come
// from one table, the thresholds and expected triggers from the other, so the two tables must
// belong to the same input.
TEST(StaLta, TriggersMatchTheNumpyRuns) {
    const test::NumberTable t = test::ReadNumberTable("stalta.txt");
    const test::NumberTable expected = test::ReadNumberTable("triggers.txt");
    std::vector<double> x;
    for (const auto& row : t.rows) x.push_back(row.at(0));
    const std::vector<double> ratio =
        RecursiveStaLta(x, std::size_t(t.header[0]), std::size_t(t.header[1]));
    // The header of the second table gives the on threshold, the off threshold and the number of
    // triggers, in that order. Its rows hold first sample, last sample and peak.
    const std::vector<Trigger> triggers =
        TriggerOnset(ratio, expected.header.at(0), expected.header.at(1));
    ASSERT_EQ(triggers.size(), expected.rows.size());
    // The count in the header is checked as well as the rows, so a truncated table cannot agree by
    // accident with a truncated result.
    ASSERT_EQ(triggers.size(), static_cast<std::size_t>(expected.header.at(2)));
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        EXPECT_EQ(triggers[i].nOn, static_cast<std::size_t>(expected.rows[i].at(0)));
        EXPECT_EQ(triggers[i].nOff, static_cast<std::size_t>(expected.rows[i].at(1)));
        EXPECT_NEAR(triggers[i].dPeak, expected.rows[i].at(2), 1e-9);
    }
}

// A ratio series written out by hand with the triggers it must give. In each pair both indices
// belong to the trigger, so a trigger of one sample has equal numbers.
struct OnsetCase {
    const char* szName;
    std::vector<double> ratio;
    std::vector<std::pair<std::size_t, std::size_t>> onOff;
};

void PrintTo(const OnsetCase& c, std::ostream* os) {
    *os << c.szName;
}

class OnsetTest : public ::testing::TestWithParam<OnsetCase> {};

// On above 3, off at the first ratio not above 1.
TEST_P(OnsetTest, OnAndOff) {
    const OnsetCase& c = GetParam();
    const std::vector<Trigger> triggers = TriggerOnset(c.ratio, 3.0, 1.0);
    ASSERT_EQ(triggers.size(), c.onOff.size());
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        EXPECT_EQ(triggers[i].nOn, c.onOff[i].first) << i;
        EXPECT_EQ(triggers[i].nOff, c.onOff[i].second) << i;
    }
}

// The off index is the last sample still above the off threshold, not the one that ends the
// trigger. In OneTrigger the 4 at index 2 opens it, the 2 at index 4 still holds it and the 1 at
// index 5 ends it, giving 2 and 4. A ratio of exactly 3 opens nothing, as None shows, and a series
// that ends while on closes at its last sample.
INSTANTIATE_TEST_SUITE_P(
    StaLta, OnsetTest,
    ::testing::Values(OnsetCase{"None", {0, 1, 2, 3, 2, 1}, {}},
                      OnsetCase{"OneTrigger", {0, 1, 4, 5, 2, 1, 0}, {{2, 4}}},
                      OnsetCase{"DipBetweenOffAndOnStaysOn", {0, 4, 2, 1.5, 5, 2, 0.5}, {{1, 5}}},
                      OnsetCase{"OffThresholdItselfEnds", {0, 4, 1.0, 4, 0}, {{1, 1}, {3, 3}}},
                      OnsetCase{"OnAtTheEndClosesAtTheLast", {0, 1, 4, 2, 2}, {{2, 4}}},
                      OnsetCase{"TwoTriggers", {4, 0.5, 0.5, 3.5, 3.5, 0}, {{0, 0}, {3, 4}}}),
    [](const auto& info) { return std::string(info.param.szName); });

// The first trigger runs from index 1 to 5, because 1.5 stays above the off threshold, so the
// later 6 belongs to it and does not replace 7.25. The final 9 opens a trigger of one sample,
// whose peak is that sample.
TEST(StaLta, PeakIsTheLargestRatioOfTheTrigger) {
    const std::vector<double> ratio = {0, 4, 7.25, 2, 1.5, 6, 0.2, 9};
    const std::vector<Trigger> triggers = TriggerOnset(ratio, 3.0, 1.0);
    ASSERT_EQ(triggers.size(), 2u);
    EXPECT_EQ(triggers[0].dPeak, 7.25);
    EXPECT_EQ(triggers[1].dPeak, 9.0);
}

// The streamed form over int32 samples equals the array form on the samples less their mean.
TEST(StaLta, StreamedTriggersEqualTheArrayForm) {
    const test::SyntheticDay day = test::MakeSyntheticDay(5.0, 2000000);
    const std::vector<std::int32_t>& x = day.aChannel[1];
    double dSum = 0.0;
    // Sums of 32-bit integers are exact in a double up to 2^53, which leaves room for more than
    // four million full-scale samples. The mean therefore carries no error from the order of
    // summation.
    for (std::int32_t v : x) dSum += v;
    std::vector<double> d(x.size());
    // The mean is removed before squaring. Otherwise a constant offset would fill both averages
    // and hold the ratio near 1.
    for (std::size_t i = 0; i < x.size(); ++i) d[i] = x[i] - dSum / static_cast<double>(x.size());
    const std::vector<Trigger> expected = TriggerOnset(RecursiveStaLta(d, 100, 3000), 3.5, 1.5);
    const std::vector<Trigger> actual = ChannelTriggers(std::span(x), 100, 3000, 3.5, 1.5);
    ASSERT_EQ(actual.size(), expected.size());
    // Two empty lists would also be equal, so the test insists on at least one trigger before
    // comparing.
    ASSERT_FALSE(actual.empty());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].nOn, expected[i].nOn);
        EXPECT_EQ(actual[i].nOff, expected[i].nOff);
        // The peaks are compared exactly, without a tolerance. A change to the order of arithmetic
        // in the streamed form can break this even if the triggers stay in place.
        EXPECT_EQ(actual[i].dPeak, expected[i].dPeak);
    }
}

// The outer vector has one entry per channel, and an empty entry is a channel that did not
// trigger. The input triggers name three values and leave nChannels out; the expected events give
// all four.
struct CoincidenceCase {
    const char* szName;
    std::vector<std::vector<Trigger>> channels;
    std::size_t nRequired;
    std::vector<Trigger> events;  // nOn, nOff, dPeak, nChannels
};

void PrintTo(const CoincidenceCase& c, std::ostream* os) {
    *os << c.szName;
}

class CoincidenceTest : public ::testing::TestWithParam<CoincidenceCase> {};

TEST_P(CoincidenceTest, Events) {
    const CoincidenceCase& c = GetParam();
    const std::vector<Trigger> events = CoincidenceTriggers(c.channels, c.nRequired);
    ASSERT_EQ(events.size(), c.events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].nOn, c.events[i].nOn) << i;
        EXPECT_EQ(events[i].nOff, c.events[i].nOff) << i;
        EXPECT_EQ(events[i].dPeak, c.events[i].dPeak) << i;
        EXPECT_EQ(events[i].nChannels, c.events[i].nChannels) << i;
    }
}

// Both ends of a trigger count, so 10–20 and 20–25 overlap while 10–20 and 21–25 do not. In the
// chain 10–20, 18–40, 35–50 each overlaps the next, so the event spans 10 to 50, but at most two
// are on at once: it counts two channels and fails when three are required. Stretching the first
// to 40 puts all three on from 35 to 40. EventsInTimeOrder lists a channel's triggers out of
// order, and the events must still come out sorted.
INSTANTIATE_TEST_SUITE_P(
    StaLta, CoincidenceTest,
    ::testing::Values(
        CoincidenceCase{"OneChannelAloneIsNoEvent", {{{10, 20, 5}}, {}, {}}, 2, {}},
        CoincidenceCase{"TwoOverlappingSpanTheirUnion",
                        {{{10, 20, 5}}, {{15, 30, 7}}, {}},
                        2,
                        {{10, 30, 7, 2}}},
        CoincidenceCase{
            "TouchingAtOneSampleOverlaps", {{{10, 20, 5}}, {{20, 25, 4}}, {}}, 2, {{10, 25, 5, 2}}},
        CoincidenceCase{"FollowingWithoutOverlapIsNot", {{{10, 20, 5}}, {{21, 25, 4}}, {}}, 2, {}},
        CoincidenceCase{"ChainSpansAllButCountsTwo",
                        {{{10, 20, 5}}, {{18, 40, 6}}, {{35, 50, 9}}},
                        2,
                        {{10, 50, 9, 2}}},
        CoincidenceCase{
            "ChainIsNotThreeAtOnce", {{{10, 20, 5}}, {{18, 40, 6}}, {{35, 50, 9}}}, 3, {}},
        CoincidenceCase{
            "ThreeAtOnce", {{{10, 40, 5}}, {{18, 40, 6}}, {{35, 50, 9}}}, 3, {{10, 50, 9, 3}}},
        CoincidenceCase{"OneRequiredKeepsEachStretch",
                        {{{10, 20, 5}, {100, 110, 3.5}}, {{15, 30, 7}}, {}},
                        1,
                        {{10, 30, 7, 2}, {100, 110, 3.5, 1}}},
        CoincidenceCase{"EventsInTimeOrder",
                        {{{500, 520, 4}, {10, 20, 5}}, {{505, 530, 8}, {12, 14, 6}}, {}},
                        2,
                        {{10, 20, 6, 2}, {500, 530, 8, 2}}}),
    [](const auto& info) { return std::string(info.param.szName); });

// Returned by reference because the tests keep the result of Spans() beyond the call. A copy
// returned here would die at the end of that statement and leave views of freed samples.
const test::SyntheticDay& Day() {
    return test::SyntheticDayAtSnr5();
}

// A trigger may start at its onset or up to 100 samples later, but not before. It must also stay
// on past the onset plus kSMinusP, so one event cannot be split into two triggers.
void ExpectTheThreeEvents(const std::vector<Trigger>& triggers) {
    ASSERT_EQ(triggers.size(), test::SyntheticDay::kOnsets.size());
    for (std::size_t e = 0; e < triggers.size(); ++e) {
        const std::size_t nOnset = test::SyntheticDay::kOnsets[e];
        EXPECT_GE(triggers[e].nOn, nOnset) << "event " << e;
        EXPECT_LE(triggers[e].nOn, nOnset + 100) << "event " << e;  // 1 s
        EXPECT_GT(triggers[e].nOff, nOnset + test::SyntheticDay::kSMinusP) << "event " << e;
        EXPECT_GT(triggers[e].dPeak, 3.5);
    }
}

TEST(DetectTriggers, ThreeEventsInADayWithTheDefaults) {
    const auto spans = Day().Spans();
    const std::vector<Trigger> triggers = DetectTriggers(spans, 100.0, TriggerParameters{});
    ExpectTheThreeEvents(triggers);
    // The defaults require two channels together, so an event with fewer would mean the
    // coincidence step was skipped.
    for (const Trigger& t : triggers) EXPECT_GE(t.nChannels, 2);
}

TEST(DetectTriggers, VerticalAlone) {
    const auto spans = Day().Spans();
    TriggerParameters params;
    params.bVerticalOnly = true;
    const std::vector<std::size_t> channels = TriggerChannels(params, Day().aCode);
    // The index is checked before it is used to pick a span. The detector then gets an array of
    // one channel and must find the same three events.
    ASSERT_EQ(channels, std::vector<std::size_t>{0});
    const std::span<const std::int32_t> vertical[] = {spans[channels[0]]};
    ExpectTheThreeEvents(DetectTriggers(vertical, 100.0, params));
}

// Shared between the cores, the result is the serial one.
TEST(DetectTriggers, SameAsTheChannelsOneAfterAnother) {
    const auto spans = Day().Spans();
    std::vector<std::vector<Trigger>> serial;
    // These numbers are the defaults written out at 100 samples per second: 1 s is 100 samples, 30
    // s is 3000. If the defaults change, this line and the 2 below must change with them.
    for (const auto& s : spans) serial.push_back(ChannelTriggers(s, 100, 3000, 3.5, 1.5));
    const std::vector<Trigger> expected = CoincidenceTriggers(serial, 2);
    const std::vector<Trigger> actual = DetectTriggers(spans, 100.0, TriggerParameters{});
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].nOn, expected[i].nOn);
        EXPECT_EQ(actual[i].nOff, expected[i].nOff);
        EXPECT_EQ(actual[i].dPeak, expected[i].dPeak);
    }
}

TEST(DetectTriggers, NothingForParametersThatDoNotFit) {
    const auto spans = Day().Spans();
    TriggerParameters params;
    // The default on threshold is 3.5, so an off threshold of 4 lies above it and the parameters
    // are refused with an empty result.
    params.dOff = 4.0;
    EXPECT_TRUE(DetectTriggers(spans, 100.0, params).empty());
    // Back to the defaults, so that the long window is the one thing wrong in the next call.
    params = {};
    // At 100 samples per second this is 20 million samples, more than the 8.64 million of a full
    // day.
    params.dLtaSeconds = 2.0e5;
    EXPECT_TRUE(DetectTriggers(spans, 100.0, params).empty());
    EXPECT_TRUE(
        DetectTriggers(std::span<const std::span<const std::int32_t>>{}, 100.0, {}).empty());
}

TEST(DetectTriggers, DoubleSamplesGiveTheSameEvents) {
    std::array<std::vector<double>, 3> d;
    // Each 32-bit integer has an exact double, so the copy changes the type and not the values.
    for (int c = 0; c < 3; ++c) d[c].assign(Day().aChannel[c].begin(), Day().aChannel[c].end());
    const std::span<const double> spans[] = {d[0], d[1], d[2]};
    const std::vector<Trigger> fromDouble = DetectTriggers(spans, 100.0, TriggerParameters{});
    const std::vector<Trigger> fromInt = DetectTriggers(Day().Spans(), 100.0, TriggerParameters{});
    ASSERT_EQ(fromDouble.size(), fromInt.size());
    for (std::size_t i = 0; i < fromInt.size(); ++i) EXPECT_EQ(fromDouble[i].nOn, fromInt[i].nOn);
}

}  // namespace
