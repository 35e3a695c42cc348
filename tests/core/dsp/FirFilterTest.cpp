// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/dsp/FirFilter.h"

using namespace tremvik;

namespace {

// The filter as its steps read, one loop per step, with the pass-band gain normalisation and
// both passes centred on the output sample: y[i] = F[i - h] + G[i + h].
struct ReferenceDesign {
    // Final coefficients, already divided by twice the gain; they mean something only while
    // bUsable is true.
    std::vector<double> c;
    // False makes the reference Apply return its input unchanged, which is also what the real
    // filter must do.
    bool bUsable = false;
};

// Builds a windowed-sinc band-pass: the ideal impulse response, times the window, scaled to unit
// gain at the band centre. Results are compared with EXPECT_EQ on doubles, so even regrouping an
// expression can change a last bit and fail the tests.
ReferenceDesign Design(std::uint32_t nTaps, std::uint32_t fs, double fl, double fu, int nWindow) {
    // Kept at this precision because the coefficients must match bit for bit; a longer pi would
    // shift them all slightly.
    const double pi = 3.1415926;
    // This cap has to equal FirFilter::kCapacity, or the tap counts of the two designs differ for
    // the 5000-tap case.
    const std::uint32_t N = std::min<std::uint32_t>(nTaps, 1000);
    ReferenceDesign r;
    r.c.resize(N);
    // Cutoffs become radians per sample: 8 Hz at 100 samples per second is about 0.503. A rate of
    // 0 gives infinities here, which turn into NaN below and end as an unusable design.
    const double w1 = 2 * pi * fl / fs;
    const double w2 = 2 * pi * fu / fs;
    for (std::uint32_t i = 0; i < N; ++i) {
        // Tap position relative to the centre tap. Both operands are cast to int first, since the
        // unsigned difference would wrap for taps before the centre. With 129 taps m runs from -64
        // to 64, with 64 taps from -32 to 31, so an even count is one tap longer on the left.
        const int m = static_cast<int>(i) - static_cast<int>(N >> 1);
        // At m = 0 the general formula is 0/0, so its limit (w2 - w1) / pi is used instead.
        r.c[i] = m == 0 ? (w2 - w1) / pi : (std::sin(m * w2) - std::sin(m * w1)) / (pi * m);
    }
    // With a single tap D is 0 and the window argument becomes 0/0, one reason why fewer than two
    // taps count as unusable.
    const double D = static_cast<double>(N) - 1.0;
    for (std::uint32_t i = 0; i < N; ++i) {
        const double m = static_cast<int>(i) - static_cast<int>(N >> 1);
        // A window index other than 0, 1 or 2 keeps this 1.0, leaving the truncated response
        // unweighted. The cases with 7 and 255 rely on it.
        double w = 1.0;
        // 0 is Hann, 1 Hamming and 2 Blackman. The cosine terms are added, not subtracted as in
        // the usual form, because m counts from the centre, where the weight must peak at 1.
        if (nWindow == 0)
            w = 0.5 + 0.5 * std::cos(2 * pi * m / D);
        else if (nWindow == 1)
            w = 0.54 + 0.46 * std::cos(2 * pi * m / D);
        else if (nWindow == 2)
            w = 0.42 + 0.5 * std::cos(2 * pi * m / D) + 0.08 * std::cos(4 * pi * m / D);
        r.c[i] *= w;
    }
    // Response of one pass at the mid frequency of the band. Adding the forward and backward
    // passes pairs each tap at +m with its mirror at -m, so the sine parts cancel even for an even
    // tap count, and the sum of both has twice this cosine sum as its gain.
    double gain = 0.0;
    for (std::uint32_t i = 0; i < N; ++i)
        gain += r.c[i] * std::cos((w1 + w2) / 2 * (static_cast<int>(i) - static_cast<int>(N >> 1)));
    // Decided before the division below. Equal cutoffs make every coefficient 0 and so the gain 0;
    // a missing rate makes the gain NaN, which isfinite rejects. The tap limit is needed
    // separately, since one unweighted tap could have a finite gain.
    r.bUsable = N >= 2 && std::isfinite(2 * gain) && gain != 0.0;
    for (double& c : r.c) c /= 2 * gain;
    return r;
}

// Takes x by value and overwrites it only in the last loop, so both passes read the original
// samples through d.
std::vector<std::int32_t> Apply(const ReferenceDesign& design, std::vector<std::int32_t> x) {
    const auto N = static_cast<std::int64_t>(design.c.size());
    const auto L = static_cast<std::int64_t>(x.size());
    // An empty channel has to leave here, because the mean below divides by L.
    if (!design.bUsable || N == 0 || L == 0)
        return x;
    double sum = 0.0;
    // The sum is a double, which holds these integer totals exactly: 300000 samples of 32 bits
    // stay below 2^50, well under the 2^53 limit.
    for (std::int32_t v : x) sum += v;
    // The mean is cut toward zero to a whole count, taken off before filtering and added back at
    // the end. A channel riding on a large offset therefore keeps its level although the band-pass
    // would weaken it.
    const auto mu = static_cast<std::int64_t>(std::trunc(sum / L));
    // Deviation from the mean, 0 outside the channel, as if the signal rested at its mean before
    // and after the data. With mu in 64 bits the subtraction can't overflow.
    auto d = [&](std::int64_t i) -> double { return i >= 0 && i < L ? double(x[i] - mu) : 0.0; };
    std::vector<double> F(L), G(L);
    for (std::int64_t n = 0; n < L; ++n) {
        double s = 0.0;
        // Looks ahead from n to n + N - 1.
        for (std::int64_t k = 0; k < N; ++k) s += design.c[k] * d(n + k);
        F[n] = s;
    }
    // Looks back from n to n - N + 1. The descending order has no effect on the result, since no
    // output feeds into another.
    for (std::int64_t n = L - 1; n >= 0; --n) {
        double s = 0.0;
        for (std::int64_t k = 0; k < N; ++k) s += design.c[k] * d(n - k);
        G[n] = s;
    }
    // Shifting F by h one way and G by h the other puts tap k = h of both on sample i, so their
    // delays cancel.
    const std::int64_t h = N >> 1;
    std::vector<double> y(L);
    for (std::int64_t i = 0; i < L; ++i) {
        const std::int64_t f = i - h;
        const std::int64_t g = i + h;
        // A shifted index outside the channel contributes nothing: the first h outputs have no F
        // term and the last h no G term.
        y[i] = (f >= 0 && f < L ? F[f] : 0.0) + (g >= 0 && g < L ? G[g] : 0.0);
    }
    // Where only one pass is left, it is doubled to make up for the other. If L is less than 2h
    // the two ranges overlap, but an output in both has neither term and stays 0. With 129 taps h
    // is 64: for 100 samples, outputs 36 to 63 are just the mean, and for 40 samples all of them
    // are.
    for (std::int64_t i = 0; i < std::min(h, L); ++i) y[i] *= 2;
    for (std::int64_t i = std::max<std::int64_t>(L - h, 0); i < L; ++i) y[i] *= 2;
    // Rounded once, to nearest (halves away from zero), saturated to the 32-bit range.
    for (std::int64_t i = 0; i < L; ++i)
        x[i] = static_cast<std::int32_t>(
            std::clamp(std::round(static_cast<double>(mu) + y[i]),
                       static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                       static_cast<double>(std::numeric_limits<std::int32_t>::max())));
    return x;
}

// Uniform noise within nSpread of nOffset, repeatable for a given seed. The caller must keep
// nOffset plus or minus nSpread inside the 32-bit range.
std::vector<std::int32_t> Noise(std::size_t n, std::int32_t nOffset, std::int32_t nSpread,
                                unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<std::int32_t> dist(-nSpread, nSpread);
    std::vector<std::int32_t> x(n);
    for (auto& v : x) v = nOffset + dist(rng);
    return x;
}

struct FilterCase {
    // Becomes part of the GoogleTest name, so it must be unique within the suite and hold no
    // spaces or dashes.
    std::string name;
    std::uint32_t nTaps;
    std::uint32_t nRate;
    double dLow, dHigh;
    // A byte, as in the stored setting, so 255 arrives as 255 and not as -1.
    std::uint8_t nWindow;
    std::size_t nSamples;
};

class FilterAgainstReference : public ::testing::TestWithParam<FilterCase> {};

// Runs the same parameters through FirFilter and the reference and demands equality without
// tolerance, in the coefficients as well as the samples. A faster implementation passes only if it
// adds and rounds with the same result.
TEST_P(FilterAgainstReference, DesignAndApplyMatchTheStepsExactly) {
    const FilterCase& fc = GetParam();
    FirFilter filter;
    const ReferenceDesign ref = Design(fc.nTaps, fc.nRate, fc.dLow, fc.dHigh, fc.nWindow);
    EXPECT_EQ(filter.Design(fc.nTaps, fc.nRate, fc.dLow, fc.dHigh, fc.nWindow),
              ref.bUsable ? 1 : 0);
    if (ref.bUsable) {
        // An assertion that stops the test, because the loop below indexes dCoef by the
        // reference's size.
        ASSERT_EQ(filter.nTaps, ref.c.size());
        for (std::size_t i = 0; i < ref.c.size(); ++i)
            EXPECT_EQ(filter.dCoef[i], ref.c[i]) << "coefficient " << i;
    } else {
        // A failed design has to leave 0 taps behind; Apply is still called on it below.
        EXPECT_EQ(filter.nTaps, 0u);
    }
    // The seed depends on the tap count, so cases with different counts get different noise.
    std::vector<std::int32_t> x = Noise(fc.nSamples, 8388608, 40000, fc.nTaps * 7 + 1);
    // A slow swing under the noise, so the pass band carries something (none without a rate).
    for (std::size_t i = 0; fc.nRate > 0 && i < x.size(); ++i)
        x[i] += static_cast<std::int32_t>(30000 * std::sin(2 * 3.14159 * 2.0 * i / fc.nRate));
    // The filter overwrites y in place, while x stays as input for the reference.
    std::vector<std::int32_t> y = x;
    // Apply reports 1 even when the design was unusable or there are no samples; passing the data
    // through unchanged counts as success.
    EXPECT_EQ(filter.Apply(y.data(), static_cast<std::uint32_t>(y.size())), 1);
    EXPECT_EQ(y, Apply(ref, x));
}

// Besides ordinary designs, the cases cover each branch of the reference: all three windows and
// two indexes without one, odd and even taps, the cap (5000 taps become 1000), and designs that
// must fail for 0 or 1 tap, equal cutoffs or no rate. Sample counts of 0, 1, 40 and 100 exercise
// the edge handling, 40 being below half of 129 taps and 100 below twice that half. The sum 4096 +
// 4097 + 3 gives 8196 samples, 4 more than two blocks of 4096.
INSTANTIATE_TEST_SUITE_P(Cases, FilterAgainstReference,
                         ::testing::Values(FilterCase{.name = "Defaults100sps",
                                                      .nTaps = 129,
                                                      .nRate = 100,
                                                      .dLow = 0.5,
                                                      .dHigh = 8.0,
                                                      .nWindow = 1,
                                                      .nSamples = 3000},
                                           FilterCase{.name = "Defaults1000sps",
                                                      .nTaps = 129,
                                                      .nRate = 1000,
                                                      .dLow = 0.5,
                                                      .dHigh = 8.0,
                                                      .nWindow = 1,
                                                      .nSamples = 5000},
                                           FilterCase{.name = "EvenTapsHann",
                                                      .nTaps = 64,
                                                      .nRate = 100,
                                                      .dLow = 1.0,
                                                      .dHigh = 10.0,
                                                      .nWindow = 0,
                                                      .nSamples = 700},
                                           FilterCase{.name = "OddTapsBlackman",
                                                      .nTaps = 33,
                                                      .nRate = 200,
                                                      .dLow = 2.0,
                                                      .dHigh = 20.0,
                                                      .nWindow = 2,
                                                      .nSamples = 500},
                                           FilterCase{.name = "ThreeTaps",
                                                      .nTaps = 3,
                                                      .nRate = 100,
                                                      .dLow = 1.0,
                                                      .dHigh = 20.0,
                                                      .nWindow = 1,
                                                      .nSamples = 50},
                                           FilterCase{.name = "TwoTaps",
                                                      .nTaps = 2,
                                                      .nRate = 100,
                                                      .dLow = 1.0,
                                                      .dHigh = 20.0,
                                                      .nWindow = 1,
                                                      .nSamples = 50},
                                           FilterCase{.name = "NoWindowIndex",
                                                      .nTaps = 31,
                                                      .nRate = 100,
                                                      .dLow = 1.0,
                                                      .dHigh = 10.0,
                                                      .nWindow = 7,
                                                      .nSamples = 400},
                                           FilterCase{.name = "WindowByte255",
                                                      .nTaps = 30,
                                                      .nRate = 100,
                                                      .dLow = 1.0,
                                                      .dHigh = 10.0,
                                                      .nWindow = 255,
                                                      .nSamples = 400},
                                           FilterCase{.name = "FewerSamplesThanHalfTheTaps",
                                                      .nTaps = 129,
                                                      .nRate = 100,
                                                      .dLow = 0.5,
                                                      .dHigh = 8.0,
                                                      .nWindow = 1,
                                                      .nSamples = 40},
                                           FilterCase{.name = "FewerSamplesThanTwiceHalf",
                                                      .nTaps = 129,
                                                      .nRate = 100,
                                                      .dLow = 0.5,
                                                      .dHigh = 8.0,
                                                      .nWindow = 1,
                                                      .nSamples = 100},
                                           FilterCase{.name = "OneSample",
                                                      .nTaps = 9,
                                                      .nRate = 100,
                                                      .dLow = 0.5,
                                                      .dHigh = 8.0,
                                                      .nWindow = 1,
                                                      .nSamples = 1},
                                           FilterCase{.name = "NoSamples",
                                                      .nTaps = 129,
                                                      .nRate = 100,
                                                      .dLow = 0.5,
                                                      .dHigh = 8.0,
                                                      .nWindow = 1,
                                                      .nSamples = 0},
                                           FilterCase{.name = "SamplesNotAMultipleOfTheBlock",
                                                      .nTaps = 129,
                                                      .nRate = 100,
                                                      .dLow = 0.5,
                                                      .dHigh = 8.0,
                                                      .nWindow = 1,
                                                      .nSamples = 4096 + 4097 + 3},
                                           FilterCase{.name = "TapsCappedAtCapacity",
                                                      .nTaps = 5000,
                                                      .nRate = 1000,
                                                      .dLow = 0.5,
                                                      .dHigh = 8.0,
                                                      .nWindow = 1,
                                                      .nSamples = 2500},
                                           FilterCase{.name = "ZeroTaps",
                                                      .nTaps = 0,
                                                      .nRate = 100,
                                                      .dLow = 0.5,
                                                      .dHigh = 8.0,
                                                      .nWindow = 1,
                                                      .nSamples = 300},
                                           FilterCase{.name = "OneTap",
                                                      .nTaps = 1,
                                                      .nRate = 100,
                                                      .dLow = 0.5,
                                                      .dHigh = 8.0,
                                                      .nWindow = 1,
                                                      .nSamples = 300},
                                           FilterCase{.name = "EqualCutoffsHaveNoGain",
                                                      .nTaps = 65,
                                                      .nRate = 100,
                                                      .dLow = 5.0,
                                                      .dHigh = 5.0,
                                                      .nWindow = 1,
                                                      .nSamples = 300},
                                           FilterCase{.name = "NoSamplingRate",
                                                      .nTaps = 65,
                                                      .nRate = 0,
                                                      .dLow = 0.5,
                                                      .dHigh = 8.0,
                                                      .nWindow = 1,
                                                      .nSamples = 300}),
                         [](const ::testing::TestParamInfo<FilterCase>& info) {
                             // Failures then show the case name in place of a running number.
                             return info.param.name;
                         });

TEST(FirFilter, UnusableDesignsLeaveTheSamplesAlone) {
    const std::vector<std::int32_t> x = Noise(500, 1000, 5000, 3);
    for (std::uint32_t nTaps : {0u, 1u}) {
        FirFilter filter;
        // The result is ignored on purpose: a caller that goes on after a failed design must still
        // get its samples back unchanged.
        filter.Design(nTaps, 100, 0.5, 8.0, 1);
        std::vector<std::int32_t> y = x;
        EXPECT_EQ(filter.Apply(y.data(), 500), 1);
        EXPECT_EQ(y, x) << nTaps << " taps";
    }
}

TEST(FirFilter, TapsAboveCapacityUseTheCapacity) {
    FirFilter filter;
    EXPECT_EQ(filter.Design(4000, 100, 0.5, 8.0, 1), 1);
    // The cap is silent: Design reports success, and only nTaps shows that 1000 and not 4000 taps
    // are in use.
    EXPECT_EQ(filter.nTaps, FirFilter::kCapacity);
}

// A sinusoid at the centre of the pass band comes out with its amplitude and its polarity.
TEST(FirFilter, PassBandSinusoidKeepsItsAmplitudeAndSign) {
    for (std::uint32_t nRate : {100u, 1000u}) {
        // Thirty seconds at either rate, so the signal is far longer than the 129 taps.
        const std::size_t L = 30 * nRate;
        const double dAmplitude = 20000.0;
        // The gain is normalised at the arithmetic mean of the cutoffs, here 4.25 Hz, so only
        // there is unit gain exact by design.
        const double dFreq = (0.5 + 8.0) / 2;
        std::vector<std::int32_t> x(L);
        for (std::size_t i = 0; i < L; ++i)
            x[i] = 8388608 +
                   static_cast<std::int32_t>(dAmplitude * std::sin(2 * M_PI * dFreq * i / nRate));
        FirFilter filter;
        ASSERT_EQ(filter.Design(129, nRate, 0.5, 8.0, 1), 1);
        std::vector<std::int32_t> y = x;
        ASSERT_EQ(filter.Apply(y.data(), static_cast<std::uint32_t>(L)), 1);
        double dPeak = 0.0, dTrough = 0.0, dDot = 0.0, dNormX = 0.0, dNormY = 0.0;
        // Only the middle half is measured, away from the 64 samples at each end that come from
        // one doubled pass.
        for (std::size_t i = L / 4; i < 3 * L / 4; ++i) {
            // The offset is taken off again, since Apply puts the mean back into its output.
            const double dx = x[i] - 8388608.0, dy = y[i] - 8388608.0;
            dPeak = std::max(dPeak, dy);
            dTrough = std::min(dTrough, dy);
            dDot += dx * dy;
            dNormX += dx * dx;
            dNormY += dy * dy;
        }
        EXPECT_NEAR(dPeak, dAmplitude, 0.02 * dAmplitude) << nRate;
        EXPECT_NEAR(dTrough, -dAmplitude, 0.02 * dAmplitude) << nRate;
        // Normalised correlation of input and output: 1 for the same shape, -1 for inverted
        // polarity. A pure lag gives the cosine of its phase, so 0.98 allows about 0.2 radians.
        EXPECT_GT(dDot / std::sqrt(dNormX * dNormY), 0.98) << nRate;
    }
}

// Unit gain and zero phase at the centre of the pass band, for odd and even tap counts and the
// three windows; no dip where the doubled one-sided sums meet the two-sided ones.
struct CentreCase {
    // Used as the test name, under the same limits as in FilterCase.
    std::string name;
    std::uint32_t nTaps, nRate;
    double dLow, dHigh;
    std::uint8_t nWindow;
};

class FilterCentre : public ::testing::TestWithParam<CentreCase> {};

TEST_P(FilterCentre, UnitGainZeroPhaseAndNoDipAtTheEdges) {
    const CentreCase& fc = GetParam();
    // At a million counts, rounding to integers is negligible against the 0.005 tolerances.
    const double dFreq = (fc.dLow + fc.dHigh) / 2, dAmplitude = 1e6;
    // Forty seconds, of which the fit below uses the middle twenty.
    const std::size_t L = 40 * fc.nRate;
    std::vector<std::int32_t> x(L);
    for (std::size_t i = 0; i < L; ++i)
        x[i] = static_cast<std::int32_t>(
            std::lround(dAmplitude * std::sin(2 * M_PI * dFreq * double(i) / fc.nRate)));
    FirFilter filter;
    ASSERT_EQ(filter.Design(fc.nTaps, fc.nRate, fc.dLow, fc.dHigh, fc.nWindow), 1);
    std::vector<std::int32_t> y(L);
    // Separate buffers, so x stays available for the comparison at the edge.
    ASSERT_EQ(filter.ApplyTo(x.data(), y.data(), static_cast<std::uint32_t>(L)), 1);
    // y = a sin + b cos over whole cycles in the interior.
    double a = 0, b = 0, n = 0;
    // Projects the output onto a sine and a cosine of the test frequency. The two are independent
    // only over whole cycles: twenty seconds at 4.25 Hz are 85.
    for (std::size_t i = L / 4; i < 3 * L / 4; ++i) {
        const double ph = 2 * M_PI * dFreq * double(i) / fc.nRate;
        a += y[i] * std::sin(ph);
        b += y[i] * std::cos(ph);
        n += 1;
    }
    // Over whole cycles the squares of the sine sum to n / 2, hence the factor 2 / n. A perfect
    // result is a = 1 and b = 0.
    a *= 2 / n / dAmplitude;
    b *= 2 / n / dAmplitude;
    EXPECT_NEAR(std::hypot(a, b), 1.0, 0.005);
    // For the default case a lag of one sample would be 2 * pi * 4.25 / 100, about 0.27 radians,
    // so even half a sample of misalignment between the passes fails.
    EXPECT_NEAR(std::atan2(b, a), 0.0, 0.005);  // radians: no lag
    const std::int64_t h = fc.nTaps >> 1;
    // Outputs below h come from one doubled pass, those from h on from the sum of both. For 129
    // taps this looks at samples 62 to 66, two before the seam at 64 and two after it.
    for (std::int64_t i = h - 2; i <= h + 2; ++i)
        EXPECT_NEAR(y[i], x[i], 0.02 * dAmplitude) << "sample " << i;
}

// Each window appears with an odd and an even tap count, because an even count has no tap to
// mirror its leftmost one. A new case needs its upper cutoff below half the rate and a band centre
// that makes whole cycles in twenty seconds, such as 30.5 Hz with 610, or the sine and cosine fit
// no longer separates cleanly.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterCentre,
    ::testing::Values(
        CentreCase{.name = "Default129",
                   .nTaps = 129,
                   .nRate = 100,
                   .dLow = 0.5,
                   .dHigh = 8.0,
                   .nWindow = 1},
        CentreCase{
            .name = "Even128", .nTaps = 128, .nRate = 100, .dLow = 0.5, .dHigh = 8.0, .nWindow = 1},
        CentreCase{.name = "Odd129Wide",
                   .nTaps = 129,
                   .nRate = 100,
                   .dLow = 10,
                   .dHigh = 40,
                   .nWindow = 1},
        CentreCase{.name = "Odd129At125",
                   .nTaps = 129,
                   .nRate = 125,
                   .dLow = 1,
                   .dHigh = 60,
                   .nWindow = 1},
        CentreCase{
            .name = "Odd65Hann", .nTaps = 65, .nRate = 100, .dLow = 5, .dHigh = 20, .nWindow = 0},
        CentreCase{
            .name = "Even64Hann", .nTaps = 64, .nRate = 100, .dLow = 5, .dHigh = 20, .nWindow = 0},
        CentreCase{.name = "Odd201Blackman",
                   .nTaps = 201,
                   .nRate = 1000,
                   .dLow = 20,
                   .dHigh = 80,
                   .nWindow = 2},
        CentreCase{.name = "Even200Blackman",
                   .nTaps = 200,
                   .nRate = 1000,
                   .dLow = 20,
                   .dHigh = 80,
                   .nWindow = 2}),
    [](const ::testing::TestParamInfo<CentreCase>& info) { return info.param.name; });

// ApplyTo from a separate input is Apply in place, for a channel long enough that the cores
// share it.
TEST(FirFilter, ApplyToMatchesApplyOnALongChannel) {
    const std::vector<std::int32_t> x = Noise(300000, 8388608, 50000, 9);
    FirFilter filter;
    ASSERT_EQ(filter.Design(129, 100, 0.5, 8.0, 1), 1);
    // The output starts at 7, far from the expected values near 8388608, so a sample that ApplyTo
    // failed to write would stand out.
    std::vector<std::int32_t> inPlace = x, out(x.size(), 7);
    ASSERT_EQ(filter.Apply(inPlace.data(), 300000), 1);
    ASSERT_EQ(filter.ApplyTo(x.data(), out.data(), 300000), 1);
    EXPECT_EQ(out, inPlace);
    // The reference is compared too, as the two calls could agree with each other and still share
    // an error, for instance where the work is divided.
    EXPECT_EQ(out, Apply(Design(129, 100, 0.5, 8.0, 1), x));
}

// The sum of equal samples is exact, so the mean is the constant itself, all deviations are 0 and
// the output is the mean added back. Any rounding in the mean would show as a shift of the whole
// channel.
TEST(FirFilter, ConstantInputStaysAsItIs) {
    std::vector<std::int32_t> x(3000, 8388608 + 1234);
    FirFilter filter;
    ASSERT_EQ(filter.Design(129, 100, 0.5, 8.0, 1), 1);
    std::vector<std::int32_t> y = x;
    ASSERT_EQ(filter.Apply(y.data(), 3000), 1);
    EXPECT_EQ(y, x);
}

TEST(FirFilter, SmallSinesAtTheBandCentreKeepTheirAmplitude) {
    // Truncating each pass toward zero made a dead zone: a 5-count sine came out at 0.8 of it.
    FirFilter filter;
    ASSERT_EQ(filter.Design(129, 100, 0.5, 8.0, 1), 1);
    for (const double dAmplitude : {1.0, 2.0, 5.0, 20.0}) {
        std::vector<std::int32_t> x(4000);
        std::vector<double> ideal(x.size());
        for (std::size_t i = 0; i < x.size(); ++i) {
            // 4.25 Hz is the centre of the band from 0.5 to 8 Hz, where the gain is 1, so the
            // unrounded sine is also the ideal output.
            ideal[i] = dAmplitude * std::sin(2 * M_PI * 4.25 * static_cast<double>(i) / 100.0);
            x[i] = static_cast<std::int32_t>(std::lround(ideal[i]));
        }
        std::vector<std::int32_t> y = x;
        ASSERT_EQ(filter.Apply(y.data(), 4000), 1);
        double dWorst = 0.0;
        // Skips 500 samples at each end, well beyond the 64 that the edge handling affects.
        // Rounding the output costs up to 0.5, which leaves 0.25 of the limit for everything else.
        for (std::size_t i = 500; i < x.size() - 500; ++i)
            dWorst = std::max(dWorst, std::abs(y[i] - ideal[i]));
        // The input's own rounding (up to half a count) passes the band in part.
        EXPECT_LE(dWorst, 0.75) << dAmplitude;
        // At 100 samples per second each step is 17/400 of a cycle, so every 400 samples one falls
        // exactly on the crest and one on the trough. The extremes can thus be expected to equal
        // the amplitude itself.
        const auto [pMin, pMax] = std::minmax_element(y.begin() + 500, y.end() - 500);
        EXPECT_EQ(*pMax, static_cast<std::int32_t>(std::lround(dAmplitude))) << dAmplitude;
        EXPECT_EQ(*pMin, -static_cast<std::int32_t>(std::lround(dAmplitude))) << dAmplitude;
    }
}

TEST(FirFilter, OutputsBeyondTheIntegerRangeSaturate) {
    // A full-scale step rings past both ends of the 32-bit range.
    std::vector<std::int32_t> x(2000);
    // Blocks of 50 samples alternate between the limits, starting with the minimum, which makes a
    // 1 Hz square wave inside the pass band. The 2000 samples sum to -1000, so the mean of -0.5 is
    // cut to 0 and the deviations are the samples themselves.
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = (i / 50) % 2 ? std::numeric_limits<std::int32_t>::max()
                            : std::numeric_limits<std::int32_t>::min();
    FirFilter filter;
    ASSERT_EQ(filter.Design(129, 100, 0.5, 8.0, 1), 1);
    std::vector<std::int32_t> y = x;
    ASSERT_EQ(filter.Apply(y.data(), 2000), 1);
    // The reference clamps while the value is still a double, because converting an out-of-range
    // double to an integer is undefined in C++.
    EXPECT_EQ(y, Apply(Design(129, 100, 0.5, 8.0, 1), x));
    // Both limits have to occur in the output; otherwise the input would not have driven the
    // result into saturation and the comparison above would prove little.
    EXPECT_NE(std::count(y.begin(), y.end(), std::numeric_limits<std::int32_t>::max()), 0);
    EXPECT_NE(std::count(y.begin(), y.end(), std::numeric_limits<std::int32_t>::min()), 0);
}

}  // namespace
