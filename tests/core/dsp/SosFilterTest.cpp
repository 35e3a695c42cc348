// SPDX-License-Identifier: GPL-3.0-or-later
// What the Butterworth passes do to a step and an impulse, the length a zero-phase filter
// needs, and the int32 helpers the traces use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/dsp/Butterworth.h"
#include "core/dsp/SosFilter.h"

using namespace tremvik;

namespace {

// Tests Butterworth filters run as second-order sections, once forwards (causal) or with zero
// phase, and the conversion of their output to int32 samples. Design turns a specification into
// sections and fails the test if the design reports an error; the sections then go to the filter
// functions. Steps, impulses and constants have known outcomes, such as silence before a step or
// symmetry about an impulse. The last test holds the multi-channel call to the results of
// filtering and rounding each channel by itself.
Sos Design(ButterworthKind kind, int nOrder, double dLow, double dHigh, double dRate) {
    ButterworthDesign d = DesignButterworth({kind, nOrder, dLow, dHigh}, dRate);
    EXPECT_EQ(d.error, ButterworthError::None);
    return d.sos;
}

TEST(SosFilter, CausalShowsNothingBeforeAStepAndZeroPhaseRingsBeforeIt) {
    const Sos sos = Design(ButterworthKind::BandPass, 4, 1, 10, 100);
    std::vector<std::int32_t> x(1000, 0);
    std::fill(x.begin() + 500, x.end(), 1000);
    std::vector<double> causal, zeroPhase;
    ASSERT_TRUE(FilterSamples(sos, FilterPasses::Causal, x.data(), x.size(), causal));
    ASSERT_TRUE(FilterSamples(sos, FilterPasses::ZeroPhase, x.data(), x.size(), zeroPhase));
    // Exact zeros are expected, since a filter fed only zeros from rest has nothing to round.
    for (std::size_t i = 0; i < 500; ++i) ASSERT_EQ(causal[i], 0.0) << i;
    EXPECT_GT(std::abs(causal[500]), 1.0);
    double dBefore = 0;
    // The last ten samples before the step, 0.1 s at this rate.
    for (std::size_t i = 490; i < 500; ++i) dBefore = std::max(dBefore, std::abs(zeroPhase[i]));
    EXPECT_GT(dBefore, 10.0);  // the precursor that makes a pick on it early
}

TEST(SosFilter, ZeroPhaseIsSymmetricAboutAnImpulse) {
    for (const Sos& sos : {Design(ButterworthKind::BandPass, 4, 1, 10, 100),
                           Design(ButterworthKind::LowPass, 3, 5, 0, 100),
                           Design(ButterworthKind::HighPass, 8, 2, 0, 100)}) {
        std::vector<double> x(4001, 0.0);
        // The impulse sits in the middle of 4001 samples, leaving 2000 on each side to compare.
        x[2000] = 1000.0;
        std::vector<double> y;
        ASSERT_TRUE(SosFiltFilt(sos, x, y));
        const double dPeak = std::abs(y[2000]);
        EXPECT_GT(dPeak, 1.0);
        for (std::size_t k = 1; k <= 2000; ++k)
            ASSERT_NEAR(y[2000 + k], y[2000 - k], 1e-9 * dPeak) << k;
        // ... and the peak is at the impulse: no shift.
        EXPECT_EQ(std::max_element(y.begin(), y.end(),
                                   [](double a, double b) { return std::abs(a) < std::abs(b); }) -
                      y.begin(),
                  2000);
    }
}

struct LengthRow {
    const char* szName;
    ButterworthKind kind;
    int nOrder;
    // The expected padding is 3 * (2 * sections + 1), less 3 for a first-order section. Band-pass
    // order 4 has four sections: 3 * 9 = 27. Low-pass order 3 has two, one of them first-order: 3
    // * 5 - 3 = 12.
    std::size_t nPadLength;
};

class SosFiltFiltLength : public testing::TestWithParam<LengthRow> {};

TEST_P(SosFiltFiltLength, RefusesASignalNotLongerThanPadlen) {
    const LengthRow& row = GetParam();
    const Sos sos = Design(row.kind, row.nOrder, 1, 10, 100);
    EXPECT_EQ(SosFiltFiltPadLength(sos), row.nPadLength);
    EXPECT_EQ(SosFiltFiltMinimumLength(sos), row.nPadLength + 1);
    std::vector<double> x(row.nPadLength, 3.0);
    // The value 42 shows that a refused call leaves the output vector as it was.
    std::vector<double> y{42.0};
    EXPECT_FALSE(SosFiltFilt(sos, x, y));
    EXPECT_EQ(y, std::vector<double>{42.0});
    // One sample more reaches the minimum length, and the same call succeeds.
    x.push_back(3.0);
    EXPECT_TRUE(SosFiltFilt(sos, x, y));
    EXPECT_EQ(y.size(), x.size());
}

// An odd low-pass has a first-order section (b2 = a2 = 0), which shortens padlen by 3.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SosFiltFiltLength,
    testing::Values(LengthRow{"BandPassOrder4", ButterworthKind::BandPass, 4, 27},
                    LengthRow{"BandPassOrder1", ButterworthKind::BandPass, 1, 9},
                    LengthRow{"LowPassOrder3", ButterworthKind::LowPass, 3, 12},
                    LengthRow{"LowPassOrder1", ButterworthKind::LowPass, 1, 6},
                    LengthRow{"HighPassOrder8", ButterworthKind::HighPass, 8, 27}),
    [](const testing::TestParamInfo<LengthRow>& info) { return std::string(info.param.szName); });

TEST(SosFilter, StartsFromTheSteadyStateOfTheFirstSample) {
    // A constant input filtered from sosfilt_zi times its value stays at its DC response.
    const Sos sos = Design(ButterworthKind::LowPass, 5, 10, 0, 100);
    SosState state = SosFiltZi(sos);
    // The steady state is given for a constant input of 1, so it is scaled by the actual first
    // sample. Left at zero, the filter would climb from 0 and ring before settling.
    for (auto& s : state) s = {s[0] * 8388608.0, s[1] * 8388608.0};
    std::vector<double> x(300, 8388608.0);
    SosFiltInPlace(sos, x.data(), x.size(), state);
    for (double d : x) ASSERT_NEAR(d, 8388608.0, 1e-6);
    // A high-pass of a constant is zero from the first sample, offset and all.
    std::vector<std::int32_t> c(300, 8388608);
    std::vector<double> y;
    ASSERT_TRUE(FilterSamples(Design(ButterworthKind::HighPass, 4, 1, 0, 100),
                              FilterPasses::ZeroPhase, c.data(), c.size(), y));
    for (double d : y) ASSERT_NEAR(d, 0.0, 1e-6);
}

// Halves round away from zero, values outside int32 clamp to its ends, and NaN becomes 0.
// 0.49999999999999994 is the largest double below 0.5: adding 0.5 to it gives exactly 1.0, so
// rounding by adding a half and truncating would return 1 instead of 0.
TEST(SosFilter, RoundsToTheNearestSampleAndSaturates) {
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    const struct {
        double d;
        std::int32_t n;
    } rows[] = {{0.49, 0},
                {0.5, 1},
                {-0.5, -1},
                {-0.51, -1},
                {2.5, 3},
                {-7.4, -7},
                {3e9, kMax},
                {-3e9, kMin},
                {std::nan(""), 0},
                {std::numeric_limits<double>::infinity(), kMax},
                {-std::numeric_limits<double>::infinity(), kMin},
                {0.49999999999999994, 0},
                {-0.49999999999999994, 0},
                {2147483647.4, kMax},
                {2147483646.5, kMax},
                {-2147483648.4, kMin},
                {-2147483647.5, kMin},
                {4503599627370495.5, kMax},
                {1e300, kMax}};
    for (const auto& r : rows) EXPECT_EQ(RoundToSample(r.d), r.n) << r.d;
}

TEST(SosFilter, ChannelsInParallelGiveTheResultsOfOneByOne) {
    const Sos sos = Design(ButterworthKind::BandPass, 4, 1, 10, 100);
    std::vector<std::vector<std::int32_t>> in(3, std::vector<std::int32_t>(5000));
    std::uint32_t r = 99;
    for (auto& ch : in)
        for (auto& v : ch) {
            // A fixed seed and wrapping unsigned arithmetic give the same noise on every run. The
            // top 12 bits, 0 to 4095, less 2048 make samples from -2048 to 2047.
            r = r * 1664525u + 1013904223u;
            v = static_cast<std::int32_t>(r >> 20) - 2048;
        }
    for (FilterPasses passes : {FilterPasses::Causal, FilterPasses::ZeroPhase}) {
        // The outputs start at 7 rather than 0, so samples left unwritten would stand out.
        std::vector<std::vector<std::int32_t>> out(3, std::vector<std::int32_t>(5000, 7));
        std::vector<SampleChannel> channels;
        for (int c = 0; c < 3; ++c) channels.push_back({in[c].data(), out[c].data(), 5000});
        ASSERT_TRUE(FilterChannels(sos, passes, channels));
        for (int c = 0; c < 3; ++c) {
            std::vector<double> y;
            ASSERT_TRUE(FilterSamples(sos, passes, in[c].data(), 5000, y));
            // Equality is exact: working in parallel may not change even the rounding.
            for (std::size_t i = 0; i < 5000; ++i) ASSERT_EQ(out[c][i], RoundToSample(y[i]));
        }
    }
    // In place, as the traces' working buffers are filtered.
    std::vector<std::int32_t> inPlace = in[0];
    // Input and output are the same buffer, so the result must not depend on samples already
    // overwritten.
    const SampleChannel self{inPlace.data(), inPlace.data(), inPlace.size()};
    ASSERT_TRUE(FilterChannels(sos, FilterPasses::ZeroPhase, std::span(&self, 1)));
    std::vector<double> y;
    ASSERT_TRUE(FilterSamples(sos, FilterPasses::ZeroPhase, in[0].data(), 5000, y));
    for (std::size_t i = 0; i < 5000; ++i) ASSERT_EQ(inPlace[i], RoundToSample(y[i]));
    // A zero-phase filter refuses them all when one channel is too short, and writes nothing.
    std::vector<std::int32_t> out(5000, 7);
    // The second channel has 27 samples, one fewer than this band-pass needs.
    const std::vector<SampleChannel> channels{{in[0].data(), out.data(), 5000},
                                              {in[1].data(), out.data(), 27}};
    EXPECT_FALSE(FilterChannels(sos, FilterPasses::ZeroPhase, channels));
    // The first channel is long enough, yet it too must stay unwritten, so the lengths have to be
    // checked before any output.
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::int32_t v) { return v == 7; }));
}

}  // namespace
