// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <span>
#include <vector>

#include "core/picking/OnsetSnap.h"
#include "core/picking/PickingFixtures.h"
#include "support/SyntheticDay.h"

using namespace tremvik;
using tremvik::test::NoiseStream;
using tremvik::test::SyntheticDay;

namespace {

// Infinite table entries are compared with this by equality, because the difference of two
// infinities is NaN and a tolerance cannot judge it.
const double kInf = std::numeric_limits<double>::infinity();

// numpy.var of each split of the fixture's window.
TEST(OnsetSnap, AicMatchesNumpy) {
    const test::NumberTable t = test::ReadNumberTable("aic.txt");
    // The header's first number is the count of rows, so a table cut short stops the test here
    // instead of giving a shorter curve that still agrees with itself.
    ASSERT_EQ(t.rows.size(), static_cast<std::size_t>(t.header.at(0)));
    std::vector<double> w;
    for (const auto& row : t.rows) w.push_back(row.at(0));
    const std::vector<double> aic = AicCurve(w);
    ASSERT_EQ(aic.size(), w.size());
    for (std::size_t k = 0; k < aic.size(); ++k) {
        // Column 1 holds the expected value. The tolerance is relative for large values and
        // absolute below 1: an expected 2000 may be off by 2e-6, an expected 0.5 by 1e-9.
        const double dExpected = t.rows[k].at(1);
        if (dExpected == kInf)
            EXPECT_EQ(aic[k], kInf) << k;
        else
            EXPECT_NEAR(aic[k], dExpected, 1e-9 * std::max(1.0, std::fabs(dExpected))) << k;
    }
}

// The snap's minimum and stretch are those of the NumPy curve, within 50 samples of the click.
TEST(OnsetSnap, StretchOfTheNumpyCurve) {
    const test::NumberTable t = test::ReadNumberTable("aic.txt");
    const auto nBegin = static_cast<std::size_t>(t.header.at(1));
    const auto nClick = static_cast<std::size_t>(t.header.at(2));
    // Zeros in front of the window put row k of the table at sample nBegin + k, so the click can
    // be given in the recording's own numbering.
    std::vector<std::int32_t> x(nBegin, 0);
    std::vector<double> aic;
    for (const auto& row : t.rows) {
        x.push_back(static_cast<std::int32_t>(row.at(0)));
        aic.push_back(row.at(1));
    }
    // Onset nBegin + k + 1 within 50 of the click.
    const std::size_t kFirst = nClick - 50 - nBegin - 1, kLast = nClick + 50 - nBegin - 1;
    // The index range is inclusive, hence the + 1 on the end. With nBegin 400 and nClick 600 it
    // runs from 149 to 249, which are onsets 550 to 650. The subtraction is unsigned, so the click
    // must lie at least 51 samples after nBegin. Of equal minima the first one counts.
    const std::size_t nLeast =
        std::min_element(aic.begin() + kFirst, aic.begin() + kLast + 1) - aic.begin();
    // The stretch grows outwards from the minimum and stops at the first value more than 2.0 above
    // it, so a second dip further away is not joined on. For the values 7, 3, 1, 2.5, 4 the limit
    // is 3, and the stretch takes one sample on either side of the 1.
    std::size_t nFirst = nLeast, nLast = nLeast;
    while (nFirst > kFirst && aic[nFirst - 1] <= aic[nLeast] + 2.0) --nFirst;
    while (nLast < kLast && aic[nLast + 1] <= aic[nLeast] + 2.0) ++nLast;
    const OnsetSnap snap = SnapToOnset(std::span<const std::int32_t>(x), 100.0, nClick);
    ASSERT_TRUE(snap.bClearMinimum);
    EXPECT_EQ(snap.nOnset, nBegin + nLeast + 1);
    // Agreement with the table does not show that the table's minimum is in the right place; this
    // ties it to sample 600.
    EXPECT_NEAR(static_cast<double>(snap.nOnset), 600.0, 2.0);
    // The bounds are distances from the onset in samples, not sample numbers.
    EXPECT_EQ(snap.nLower, nLeast - nFirst);
    EXPECT_EQ(snap.nUpper, nLast - nLeast);
}

const test::SyntheticDay& Day() {
    return test::SyntheticDayAtSnr5();
}

// A negative offset is a click before the onset, a positive one a click after it. The name becomes
// the suffix of the test's name, so it must be unique and made of letters, digits or underscores.
struct ClickCase {
    const char* szName;
    long nOffset;  // of the click from the onset, in samples
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// bytes.
void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.szName;
}

class SnapAtSnr5Test : public ::testing::TestWithParam<ClickCase> {};

// Every channel of every event of the day, the P clicked off its onset.
TEST_P(SnapAtSnr5Test, WithinTwoSamplesOfTheOnset) {
    for (std::size_t c = 0; c < 3; ++c)
        for (std::size_t nOnset : SyntheticDay::kOnsets) {
            // The sum is formed in signed arithmetic because the offset can be negative: an onset
            // at 6000 with offset -50 is clicked at 5950.
            const auto nClick =
                static_cast<std::size_t>(static_cast<long>(nOnset) + GetParam().nOffset);
            const OnsetSnap snap =
                SnapToOnset(std::span<const std::int32_t>(Day().aChannel[c]), 100.0, nClick);
            ASSERT_TRUE(snap.bClearMinimum) << "channel " << c << " onset " << nOnset;
            EXPECT_NEAR(static_cast<double>(snap.nOnset), static_cast<double>(nOnset), 2.0)
                << "channel " << c << " onset " << nOnset;
            // The stretch around the snap, widened by two samples, must contain the true onset.
            // For an onset at 1000 snapped to 1001 with nLower 3 and nUpper 0, 998 is not above
            // 1002 and 1003 is not below 1000. The 2 is added rather than subtracted, which keeps
            // the unsigned values from wrapping.
            EXPECT_LE(snap.nOnset - snap.nLower, nOnset + 2);
            EXPECT_GE(snap.nOnset + snap.nUpper + 2, nOnset);
        }
}

// At 100 samples per second half a second is 50 samples, so the clicks 50 early and 50 late put
// the onset on the very edge of the search window.
INSTANTIATE_TEST_SUITE_P(OnsetSnap, SnapAtSnr5Test,
                         ::testing::Values(ClickCase{"OnTheOnset", 0}, ClickCase{"FiftyEarly", -50},
                                           ClickCase{"ThirtyEarly", -30},
                                           ClickCase{"TenEarly", -10}, ClickCase{"TwelveLate", 12},
                                           ClickCase{"ThirtyLate", 30},
                                           ClickCase{"FortyFiveLate", 45},
                                           ClickCase{"FiftyLate", 50}),
                         [](const auto& info) { return std::string(info.param.szName); });

// Noise, then a sine of amplitude 5 from sample nOnset.
std::vector<std::int32_t> OnsetInNoise(std::size_t nSamples, std::size_t nOnset) {
    // The fixed seed repeats the same noise on each run, so the two-sample tolerances are tested
    // on a reproducible trace.
    NoiseStream noise(99);
    std::vector<std::int32_t> x(nSamples);
    for (std::size_t i = 0; i < nSamples; ++i) {
        double d = 100.0 * noise.Gaussian();
        // The amplitude is five times the noise's factor of 100. The phase of 1.0 makes the sine
        // start at about 421; from phase 0 the onset sample itself would get no signal and the
        // onset would seem to be one sample later.
        if (i >= nOnset)
            d += 500.0 * std::sin(0.9 * static_cast<double>(i - nOnset) + 1.0);
        x[i] = static_cast<std::int32_t>(std::lround(d));
    }
    return x;
}

struct WindowCase {
    const char* szName;
    double dRate;
    long nOffset;  // click less onset
    bool bReached;
};

void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.szName;
}

class SnapWindowTest : public ::testing::TestWithParam<WindowCase> {};

// The window is 0.5 s or 50 samples either side, whichever is less.
TEST_P(SnapWindowTest, ReachesTheOnset) {
    const WindowCase& c = GetParam();
    const std::vector<std::int32_t> x = OnsetInNoise(2000, 1000);
    const auto nClick = static_cast<std::size_t>(1000 + c.nOffset);
    const OnsetSnap snap = SnapToOnset(std::span<const std::int32_t>(x), c.dRate, nClick);
    // A clear minimum is demanded when the onset lies inside the window; outside it the snap may
    // find one or not.
    ASSERT_TRUE(snap.bClearMinimum || !c.bReached);
    // Signed, because the snap can lie before the click and an unsigned difference would wrap.
    const long nFromClick = static_cast<long>(snap.nOnset) - static_cast<long>(nClick);
    // At 1000 samples per second this is the lesser of 50 and 500, at 20 per second the lesser of
    // 50 and 10.
    const long nHalf = std::min(50L, std::lround(0.5 * c.dRate));
    EXPECT_LE(std::labs(nFromClick), nHalf);
    if (c.bReached)
        EXPECT_NEAR(static_cast<double>(snap.nOnset), 1000.0, 2.0);
    else
        EXPECT_GT(std::labs(static_cast<long>(snap.nOnset) - 1000L), 2L);
}

// A click at 1070 reaches back to 1020 and a click at 975 at the low rate reaches forward to 985,
// so both miss the onset at 1000. The clicks at 1040 and 992 have it within their windows.
INSTANTIATE_TEST_SUITE_P(OnsetSnap, SnapWindowTest,
                         ::testing::Values(WindowCase{"At1000Within50", 1000.0, 40, true},
                                           WindowCase{"At1000Beyond50", 1000.0, 70, false},
                                           WindowCase{"At20Within10", 20.0, -8, true},
                                           WindowCase{"At20Beyond10", 20.0, -25, false}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST(OnsetSnap, ClickNearTheEdgesOfTheRecording) {
    const std::vector<std::int32_t> x = OnsetInNoise(200, 20);
    // The window has no samples before click 0, yet the onset 20 samples later must still be
    // found.
    const OnsetSnap atStart = SnapToOnset(std::span<const std::int32_t>(x), 100.0, 0);
    ASSERT_TRUE(atStart.bClearMinimum);
    EXPECT_NEAR(static_cast<double>(atStart.nOnset), 20.0, 2.0);
    // Here the window holds signal throughout and no onset, so the test asks just for a result
    // inside the recording.
    const OnsetSnap atEnd = SnapToOnset(std::span<const std::int32_t>(x), 100.0, 199);
    EXPECT_LT(atEnd.nOnset, 200u);
}

struct FlatCase {
    const char* szName;
    std::vector<std::int32_t> x;
    double dTolerance;
};

void PrintTo(const FlatCase& c, std::ostream* os) {
    *os << c.szName;
}

class NoClearMinimumTest : public ::testing::TestWithParam<FlatCase> {};

TEST_P(NoClearMinimumTest, KeepsTheClick) {
    const FlatCase& c = GetParam();
    OnsetSnapParameters params;
    params.dTolerance = c.dTolerance;
    // The middle of the recording: 150 of 300 samples and 1 of 3. For the empty recording it is 0,
    // which is not a valid index, and the snap has to return it unchanged.
    const std::size_t nClick = c.x.size() / 2;
    const OnsetSnap snap = SnapToOnset(std::span<const std::int32_t>(c.x), 100.0, nClick, params);
    EXPECT_FALSE(snap.bClearMinimum);
    EXPECT_EQ(snap.nOnset, nClick);
}

std::vector<std::int32_t> Noise(std::size_t n) {
    NoiseStream noise(5);
    std::vector<std::int32_t> x(n);
    for (std::int32_t& v : x) v = static_cast<std::int32_t>(std::lround(100.0 * noise.Gaussian()));
    return x;
}

INSTANTIATE_TEST_SUITE_P(
    OnsetSnap, NoClearMinimumTest,
    ::testing::Values(FlatCase{"Constant", std::vector<std::int32_t>(300, 8388608), 2.0},
                      FlatCase{"NoiseWithinALargeTolerance", Noise(300), 1e6},
                      FlatCase{"ThreeSamples", {1, 50, -3}, 2.0}, FlatCase{"Empty", {}, 2.0}),
    [](const auto& info) { return std::string(info.param.szName); });

// A reach larger than the recording is the whole recording.
TEST(OnsetSnap, ReachBeyondTheRecording) {
    const std::vector<std::int32_t> x = OnsetInNoise(120, 70);
    OnsetSnapParameters params;
    // Both limits are raised because the lesser one decides the window. As sample counts they are
    // extreme: 1e300 seconds fits no integer type, and click 10 plus the largest size wraps to 9.
    // The onset is 60 samples from the click, beyond the usual 50.
    params.dHalfWindowSeconds = 1e300;
    params.nMostHalfWindow = std::numeric_limits<std::size_t>::max();
    const OnsetSnap snap = SnapToOnset(std::span<const std::int32_t>(x), 100.0, 10, params);
    ASSERT_TRUE(snap.bClearMinimum);
    EXPECT_NEAR(static_cast<double>(snap.nOnset), 70.0, 2.0);
}

TEST(OnsetSnap, ClickPastTheEndKeepsTheClick) {
    const std::vector<std::int32_t> x = OnsetInNoise(100, 50);
    // Click 100 is one past the last sample, 99.
    const OnsetSnap snap = SnapToOnset(std::span<const std::int32_t>(x), 100.0, 100);
    EXPECT_FALSE(snap.bClearMinimum);
    EXPECT_EQ(snap.nOnset, 100u);
}

// A sharper onset leaves a narrower stretch within the tolerance.
TEST(OnsetSnap, UncertaintyNarrowsWithTheSignal) {
    NoiseStream noise(11);
    std::vector<double> weak(200), strong(200);
    for (std::size_t i = 0; i < 200; ++i) {
        // Both traces get the same noise value, so the signal's size, 150 against 3000, is their
        // sole difference.
        const double n = 100.0 * noise.Gaussian();
        const double s = i >= 100 ? std::sin(0.8 * static_cast<double>(i - 100) + 1.2) : 0.0;
        weak[i] = n + 150.0 * s;
        strong[i] = n + 3000.0 * s;
    }
    const OnsetSnap a = SnapToOnset(std::span<const double>(weak), 100.0, 100);
    const OnsetSnap b = SnapToOnset(std::span<const double>(strong), 100.0, 100);
    ASSERT_TRUE(a.bClearMinimum);
    ASSERT_TRUE(b.bClearMinimum);
    // The sum of the two distances is the width of the stretch, wherever the onset lies in it.
    EXPECT_LT(b.nLower + b.nUpper, a.nLower + a.nUpper);
    EXPECT_NEAR(static_cast<double>(b.nOnset), 100.0, 1.0);
}

}  // namespace
