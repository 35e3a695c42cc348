// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "support/FakeFrame.h"
#include "support/ViewFixture.h"

using namespace tremvik;

namespace {

std::vector<std::int32_t> Plotted(const TremvikState& state, int c) {
    const auto& p = state.buffers.plotted[c];
    return {p.begin(), p.begin() + state.view.nPlotCount};
}

// The scaling and decimation written out step by step as the program's rules state them:
// every sample scaled, then each block's minimum and maximum.
std::vector<std::int32_t> ReferencePoints(const std::vector<std::int32_t>& samples, double dYZoom,
                                          long long cpp, int nDecimation) {
    long long sum = 0;
    for (std::int32_t v : samples) sum += v;
    const long long mean = sum / static_cast<long long>(samples.size());
    std::vector<std::int32_t> scaled;
    for (std::int32_t v : samples)
        scaled.push_back(static_cast<std::int32_t>((v - mean) * dYZoom / cpp));
    if (nDecimation == 1)
        return scaled;
    std::vector<std::int32_t> out;
    for (std::size_t b = 0; b < scaled.size(); b += nDecimation) {
        const auto first = scaled.begin() + b;
        const auto last = scaled.begin() + std::min(b + nDecimation, scaled.size());
        out.push_back(*std::min_element(first, last));
        out.push_back(*std::max_element(first, last));
    }
    return out;
}

TEST(RoundUpToLeadingDigit, RaisesToTheNextSingleLeadingDigit) {
    const std::pair<long long, long long> cases[] = {
        {3456, 4000}, {999, 1000}, {1000, 2000}, {10, 20}, {7, 8}, {0, 1}, {16777215, 20000000}};
    for (const auto& [r, expected] : cases) EXPECT_EQ(RoundUpToLeadingDigit(r), expected) << r;
}

class RescaleTest : public ::testing::Test {
protected:
    TremvikState state;
    FakeFrame frame;
};

TEST_F(RescaleTest, ConstantChannelsAreFlatOnTheCentreLines) {
    LoadSamples(state, frame,
                {std::vector<std::int32_t>(5000, 8388608), std::vector<std::int32_t>(5000, -7),
                 std::vector<std::int32_t>(5000, 0)});
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(state.view.aStrip[c].nRange, 0);
        const auto points = Plotted(state, c);
        EXPECT_TRUE(std::all_of(points.begin(), points.end(), [](int v) { return v == 0; }));
    }
    EXPECT_EQ(state.view.aStrip[0].nMean, 8388608);
    EXPECT_EQ(state.view.nEdgeCounts, 0);  // Rr 1: trunc(0.5)
}

TEST_F(RescaleTest, StatisticsAndTheCommonScaleFromTheLargestChannel) {
    // Channel 2 has the largest range (3456): Rr 4000, 310-row strips, 13 counts per pixel.
    LoadSamples(state, frame, {ZigZag(1000, 50, 100), ZigZag(1000, 1728, -5000), ZigZag(1000, 10)});
    const ViewState& v = state.view;
    EXPECT_EQ(v.aStrip[1].nMin, -5000 - 1728);
    EXPECT_EQ(v.aStrip[1].nMax, -5000 + 1728);
    EXPECT_EQ(v.aStrip[1].nMean, -5000);
    EXPECT_EQ(v.aStrip[1].nRange, 3456);
    EXPECT_EQ(v.aStrip[0].nRange, 100);
    EXPECT_EQ(v.nEdgeCounts, 2000);
    EXPECT_EQ(v.nYZoomBudget, 3456);  // the range itself, not rounded
    ASSERT_EQ(v.nDecimation, 1);
    // A negative mean is removed like a positive one: the trace is centred.
    const auto ch1 = Plotted(state, 1);
    EXPECT_EQ(*std::max_element(ch1.begin(), ch1.end()), 1728 / 13);
    EXPECT_EQ(*std::min_element(ch1.begin(), ch1.end()), -1728 / 13);
    const auto ch0 = Plotted(state, 0);
    EXPECT_EQ(*std::max_element(ch0.begin(), ch0.end()), 50 / 13);
}

// A P on the vertical channel stays visible when the S on the horizontals is far larger.
TEST_F(RescaleTest, SeparateScalesGiveEachStripTheRuleOnItsOwnRange) {
    struct Case {
        const char* name;
        bool bSeparate;
        double dYZoom;
        int aMaxPoint[3];
        int aEdgeCounts[3];
    };
    const Case cases[] = {
        // Ranges 100, 3456 and 20; 310-row strips. Common: Rr 4000, 13 counts a pixel.
        {.name = "common",
         .bSeparate = false,
         .dYZoom = 1.0,
         .aMaxPoint = {50 / 13, 1728 / 13, 10 / 13},
         .aEdgeCounts = {2000, 2000, 2000}},
        // Own: Rr 200, 4000 and 30; 1, 13 and 1 counts a pixel.
        {.name = "separate",
         .bSeparate = true,
         .dYZoom = 1.0,
         .aMaxPoint = {50, 1728 / 13, 10},
         .aEdgeCounts = {100, 2000, 15}},
        {.name = "separate, zoomed",
         .bSeparate = true,
         .dYZoom = 2.0,
         .aMaxPoint = {100, 1728 * 2 / 13, 20},
         .aEdgeCounts = {50, 1000, 7}},
    };
    for (const Case& c : cases) {
        state.view.bSeparateScales = c.bSeparate;
        LoadSamples(state, frame,
                    {ZigZag(1000, 50, 100), ZigZag(1000, 1728, -5000), ZigZag(1000, 10)});
        state.view.dYZoom = c.dYZoom;
        Rescale(state);
        for (int k = 0; k < 3; ++k) {
            const auto points = Plotted(state, k);
            EXPECT_EQ(*std::max_element(points.begin(), points.end()), c.aMaxPoint[k])
                << c.name << " channel " << k + 1;
            EXPECT_EQ(state.view.aStrip[k].nEdgeCounts, c.aEdgeCounts[k]) << c.name << " " << k;
        }
        // The budget and the common amplitude stay those of the largest channel.
        EXPECT_EQ(state.view.nYZoomBudget, 3456) << c.name;
        EXPECT_EQ(state.view.nEdgeCounts, c.aEdgeCounts[1]) << c.name;
    }
}

TEST_F(RescaleTest, TheBudgetIsSetOnlyByTheFirstRescaleAfterAReset) {
    LoadSamples(state, frame, {ZigZag(1000, 500)});
    EXPECT_EQ(state.view.nYZoomBudget, 1000);
    state.view.nYZoomBudget = 7;
    Rescale(state);
    EXPECT_EQ(state.view.nYZoomBudget, 7);
}

TEST_F(RescaleTest, MeanTruncatesTowardZero) {
    LoadSamples(state, frame, {{-1, -2}, {1, 2}, {-3, -3}});
    EXPECT_EQ(state.view.aStrip[0].nMean, -1);
    EXPECT_EQ(state.view.aStrip[1].nMean, 1);
    EXPECT_EQ(state.view.aStrip[2].nMean, -3);
}

TEST_F(RescaleTest, BlocksGiveMinimumThenMaximum) {
    LoadSamples(state, frame, {{5, 1, 9, 3, 2, 8, 4, 6, 7, 0}});
    state.view.nDecimation = 4;
    Rescale(state);
    // Rr 10 -> 20: one count per pixel; mean 4.
    EXPECT_EQ(Plotted(state, 0), (std::vector<std::int32_t>{-3, 5, -2, 4, -4, 3}));
    // Odd n with two samples per block needs the spare entry: n + 1 points.
    LoadSamples(state, frame, {{1, 2, 3, 4, 5}});
    state.view.nDecimation = 2;
    Rescale(state);
    EXPECT_EQ(state.view.nPlotCount, 6);
}

TEST_F(RescaleTest, MissingChannelsAndAnEmptyRecordingAreFlat) {
    LoadSamples(state, frame, {ZigZag(300, 100)});
    state.buffers.working[2][0] = 123456;  // whatever the array holds, channel 3 is not shown
    Rescale(state);
    const auto ch2 = Plotted(state, 2);
    EXPECT_TRUE(std::all_of(ch2.begin(), ch2.end(), [](int v) { return v == 0; }));
    EXPECT_EQ(state.view.aStrip[2].nRange, 0);

    LoadSamples(state, frame, {{}});
    EXPECT_EQ(state.view.nPlotCount, 0);
    EXPECT_EQ(state.view.aStrip[0].nMean, 0);
}

struct ReferenceCase {
    std::string name;
    int nDecimation;
    double dYZoom;
    // A long channel is scanned and scaled in parts, one core each, which meet mid-block.
    std::size_t nSamples = 10007;
};
void PrintTo(const ReferenceCase& c, std::ostream* os) {
    *os << c.name;
}

class RescaleMatchesTheStepByStepRules : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(RescaleMatchesTheStepByStepRules, ForEveryChannel) {
    const ReferenceCase& c = GetParam();
    std::mt19937 rng(42);
    std::uniform_int_distribution<std::int32_t> noise(-30000, 30000);
    std::vector<std::vector<std::int32_t>> channels(3, std::vector<std::int32_t>(c.nSamples));
    for (int ch = 0; ch < 3; ++ch)
        for (auto& v : channels[ch]) v = 8388608 + noise(rng) / (ch + 1);

    TremvikState state;
    FakeFrame frame;
    LoadSamples(state, frame, channels);
    state.view.nDecimation = c.nDecimation;
    state.view.dYZoom = c.dYZoom;
    Rescale(state);

    long long R = 0;
    for (int ch = 0; ch < 3; ++ch) R = std::max<long long>(R, state.view.aStrip[ch].nRange);
    const long long cpp = RoundUpToLeadingDigit(R) / state.view.aStrip[0].nHeight + 1;
    for (int ch = 0; ch < 3; ++ch) {
        SCOPED_TRACE(ch);
        EXPECT_EQ(Plotted(state, ch), ReferencePoints(channels[ch], c.dYZoom, cpp, c.nDecimation));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RescaleMatchesTheStepByStepRules,
    ::testing::Values(
        ReferenceCase{.name = "EverySample", .nDecimation = 1, .dYZoom = 1.0},
        ReferenceCase{.name = "Pairs", .nDecimation = 2, .dYZoom = 1.0},
        ReferenceCase{.name = "Blocks8ZoomedIn", .nDecimation = 8, .dYZoom = 3.0},
        ReferenceCase{.name = "Blocks256ZoomedOut", .nDecimation = 256, .dYZoom = 0.25},
        ReferenceCase{.name = "OneBlock", .nDecimation = 16384, .dYZoom = 1.0},
        ReferenceCase{.name = "EverySampleZoomedIn", .nDecimation = 1, .dYZoom = 7.0},
        ReferenceCase{
            .name = "LongEverySample", .nDecimation = 1, .dYZoom = 1.0, .nSamples = 1500007},
        ReferenceCase{
            .name = "LongBlocksOf7", .nDecimation = 7, .dYZoom = 2.0, .nSamples = 1500007},
        ReferenceCase{
            .name = "LongBlocksOf1000", .nDecimation = 1000, .dYZoom = 0.5, .nSamples = 1500007}),
    [](const auto& info) { return info.param.name; });

// The points must equal the plain formula at every sample, in particular where the quotient is a
// whole number or one count either side of it (where a shortcut through the inverse of the
// divisor would be off by one), for zoom factors whole, halved and neither, and for amplitudes up
// to the full 32-bit range.
struct ExactCase {
    std::string name;
    std::int32_t nAmplitude;
    double dYZoom;
    int nDecimation;
};
void PrintTo(const ExactCase& c, std::ostream* os) {
    *os << c.name;
}

class RescaleEqualsThePlainFormula : public ::testing::TestWithParam<ExactCase> {};

TEST_P(RescaleEqualsThePlainFormula, AtAndAroundEveryWholeQuotient) {
    const ExactCase& c = GetParam();
    TremvikState state;
    FakeFrame frame;
    // Symmetric samples reaching +-amplitude: mean 0, range 2 * amplitude (which need not fit
    // the int that the strip reports). Three channels, for the height of three strips.
    LoadSamples(state, frame, {{0}, {0}, {0}});
    const long long cpp =
        RoundUpToLeadingDigit(2LL * c.nAmplitude) / state.view.aStrip[0].nHeight + 1;
    // Divisor of the quotient for this factor: cpp, or cpp times 2^k for 1 / 2^k.
    long long divisor = cpp;
    for (double z = c.dYZoom; z < 1; z *= 2) divisor *= 2;

    std::mt19937 rng(7);
    std::uniform_int_distribution<std::int32_t> any(-c.nAmplitude, c.nAmplitude);
    std::vector<std::int32_t> half = {c.nAmplitude, c.nAmplitude - 1, 0, 1};
    for (long long step : {cpp, divisor})
        for (long long k = 1; k * step <= c.nAmplitude - 1 && k < 2000; k += 1 + k / 16)
            for (int d : {-1, 0, 1}) half.push_back(static_cast<std::int32_t>(k * step + d));
    for (int i = 0; i < 3000; ++i) half.push_back(any(rng));
    // Each value with its negation: the mean is zero, so the boundaries fall where computed.
    std::vector<std::int32_t> samples;
    for (std::int32_t v : half) {
        samples.push_back(v);
        samples.push_back(-v);
    }
    std::shuffle(samples.begin(), samples.end(), rng);

    LoadSamples(state, frame, {samples, samples, std::vector<std::int32_t>(samples.size(), 5)});
    state.view.nDecimation = c.nDecimation;
    state.view.dYZoom = c.dYZoom;
    Rescale(state);
    ASSERT_EQ(state.view.aStrip[0].nMean, 0);
    ASSERT_EQ(state.view.aStrip[0].nMax, c.nAmplitude);
    const auto expected = ReferencePoints(samples, c.dYZoom, cpp, c.nDecimation);
    EXPECT_EQ(Plotted(state, 0), expected);
    EXPECT_EQ(Plotted(state, 1), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RescaleEqualsThePlainFormula,
    ::testing::Values(
        // Whole factors and 1 / 2^k: the quotient of two integers.
        ExactCase{.name = "Small_Zoom1", .nAmplitude = 1000, .dYZoom = 1.0, .nDecimation = 1},
        ExactCase{.name = "Small_Zoom2", .nAmplitude = 1000, .dYZoom = 2.0, .nDecimation = 1},
        ExactCase{.name = "Small_Zoom32", .nAmplitude = 1000, .dYZoom = 32.0, .nDecimation = 1},
        ExactCase{.name = "Small_Half", .nAmplitude = 1000, .dYZoom = 0.5, .nDecimation = 1},
        ExactCase{.name = "Mid_Zoom3", .nAmplitude = 8388607, .dYZoom = 3.0, .nDecimation = 1},
        ExactCase{.name = "Mid_Quarter", .nAmplitude = 8388607, .dYZoom = 0.25, .nDecimation = 1},
        ExactCase{
            .name = "Mid_Zoom5Blocks", .nAmplitude = 8388607, .dYZoom = 5.0, .nDecimation = 4},
        ExactCase{.name = "Full_Zoom1", .nAmplitude = INT32_MAX, .dYZoom = 1.0, .nDecimation = 1},
        ExactCase{.name = "Full_Zoom7", .nAmplitude = INT32_MAX, .dYZoom = 7.0, .nDecimation = 1},
        ExactCase{
            .name = "Full_Zoom4096", .nAmplitude = INT32_MAX, .dYZoom = 4096.0, .nDecimation = 1},
        ExactCase{.name = "Full_OneOver1024",
                  .nAmplitude = INT32_MAX,
                  .dYZoom = 1.0 / 1024,
                  .nDecimation = 1},
        ExactCase{.name = "Full_EighthBlocks",
                  .nAmplitude = INT32_MAX,
                  .dYZoom = 0.125,
                  .nDecimation = 16},
        // Counts per pixel (225807 and 1290323) whose rounded inverse times a multiple falls
        // just short of the whole number.
        ExactCase{
            .name = "Inexact225807_Zoom1", .nAmplitude = 33000000, .dYZoom = 1.0, .nDecimation = 1},
        ExactCase{
            .name = "Inexact225807_Zoom3", .nAmplitude = 33000000, .dYZoom = 3.0, .nDecimation = 1},
        ExactCase{.name = "Inexact225807_HalfBlocks",
                  .nAmplitude = 33000000,
                  .dYZoom = 0.5,
                  .nDecimation = 2},
        ExactCase{.name = "Inexact1290323_Zoom1",
                  .nAmplitude = 170000000,
                  .dYZoom = 1.0,
                  .nDecimation = 1},
        ExactCase{.name = "Inexact1290323_Quarter",
                  .nAmplitude = 170000000,
                  .dYZoom = 0.25,
                  .nDecimation = 1},
        // Neither: the plain division.
        ExactCase{.name = "Small_Zoom1p5", .nAmplitude = 1000, .dYZoom = 1.5, .nDecimation = 1},
        ExactCase{.name = "Mid_Zoom0p75", .nAmplitude = 8388607, .dYZoom = 0.75, .nDecimation = 1},
        ExactCase{
            .name = "Full_Zoom2p5Blocks", .nAmplitude = INT32_MAX, .dYZoom = 2.5, .nDecimation = 8},
        ExactCase{
            .name = "Full_Zoom0p3", .nAmplitude = INT32_MAX, .dYZoom = 0.3, .nDecimation = 1}),
    [](const auto& info) { return info.param.name; });

}  // namespace
