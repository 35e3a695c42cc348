// SPDX-License-Identifier: GPL-3.0-or-later
// The spectrogram's columns: a chirp's ridge, amplitudes in dB, the column grid of a view and
// the reuse of segments a scroll keeps; and RealFft against a plain DFT.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "core/dsp/AmplitudeSpectrogram.h"
#include "core/dsp/RealFft.h"

using namespace tremvik;

namespace {

// Checks the real FFT against a directly summed DFT, then the spectrogram built from short
// segments of a signal. PlanSpectrogramColumns turns a view into a first start, a number of
// segments per column and a number of columns; ComputeSpectrogram fills these with dB values, one
// column after another, so bin k of column c is at c * nBins + k. SpectrogramCache gives the same
// values but keeps segments from one call to the next. The signals are chosen so that the expected
// values can be worked out by hand.
TEST(RealFft, MatchesAPlainDft) {
    // The smallest lengths, an odd prime, a power of two and a length that is neither, so no
    // single way of splitting the transform covers them all.
    for (std::size_t n : {1u, 2u, 7u, 256u, 1000u}) {
        std::vector<double> x(n);
        for (std::size_t i = 0; i < n; ++i) x[i] = std::sin(0.37 * i * i) + 0.1 * i;
        const std::vector<double> copy = x;
        const RealFft fft(n);
        ASSERT_EQ(fft.Bins(), n / 2 + 1);
        std::vector<std::complex<double>> out(fft.Bins());
        fft.Forward(x.data(), out.data());
        EXPECT_EQ(x, copy);
        for (std::size_t k = 0; k < out.size(); ++k) {
            // The factor repeats every n steps, so k * i is reduced modulo n. That keeps the angle
            // within one turn and its rounding error small for large k * i.
            std::complex<double> e = 0;
            for (std::size_t i = 0; i < n; ++i)
                e += x[i] * std::polar(1.0, -2 * std::numbers::pi * double(k * i % n) / n);
            EXPECT_NEAR(std::abs(out[k] - e), 0.0, 1e-9 * n) << n << " bin " << k;
        }
    }
}

// The ridge at the chirp's frequency within one bin at five times, at the default segment
// length and at others the analyst may set; a longer segment spreads the sweep over more
// bins, so its peak reads lower.
struct ChirpCase {
    const char* name;
    std::size_t nSegment;
    // Allowed distance in dB either way from the sine's 60 dB. A tolerance of 6 dB accepts roughly
    // half to twice the amplitude.
    double dPeakToleranceDb;
};

class ChirpRidge : public ::testing::TestWithParam<ChirpCase> {};

TEST_P(ChirpRidge, FollowsItsFrequency) {
    constexpr double kRate = 100, kSeconds = 120, kF0 = 1, kF1 = 40;
    const auto nCount = static_cast<std::size_t>(kRate * kSeconds);
    std::vector<double> x(nCount);
    for (std::size_t i = 0; i < nCount; ++i) {
        // The phase is the integral of the frequency, hence the 2 in t * t / (2 * kSeconds). The
        // frequency itself is 1 + 39 * t / 120 Hz, for example 20.5 Hz at 60 s, and stays below
        // the 50 Hz that a rate of 100 can carry.
        const double t = i / kRate;
        x[i] = 500 + 1000 * std::sin(2 * std::numbers::pi *
                                     (kF0 * t + (kF1 - kF0) * t * t / (2 * kSeconds)));
    }
    const SpectrogramSettings s{GetParam().nSegment, GetParam().nSegment / 2};  // 50 % overlap
    EXPECT_EQ(SpectrogramSettings{}.nSegment, 256u) << "the default length";
    // With as many pixels as samples there is nothing to average, so a column is a single segment
    // and the ridge is not smeared further.
    const SpectrogramColumns cols = PlanSpectrogramColumns(s, 0, nCount, nCount);
    ASSERT_EQ(cols.nSegmentsPerColumn, 1u);
    const std::vector<float> db = ComputeSpectrogram(s, x, cols);
    const std::size_t nBins = SpectrogramBins(s);
    ASSERT_EQ(db.size(), cols.nColumns * nBins);
    for (double dTime : {10.0, 30.0, 60.0, 90.0, 110.0}) {
        std::size_t nBest = 0;
        for (std::size_t c = 0; c < cols.nColumns; ++c)
            if (std::abs(SpectrogramColumnCentre(s, cols, c) - dTime * kRate) <
                std::abs(SpectrogramColumnCentre(s, cols, nBest) - dTime * kRate))
                nBest = c;
        // The expected frequency is taken at the column's own centre. With 512 samples and a hop
        // of 256 the nearest centre can be 1.28 s from dTime, where the sweep differs by 0.42 Hz,
        // more than the bin of 0.195 Hz allowed below.
        const double t = SpectrogramColumnCentre(s, cols, nBest) / kRate;
        const double dFrequency = kF0 + (kF1 - kF0) * t / kSeconds;
        const float* p = db.data() + nBest * nBins;
        const auto nRidge = static_cast<std::size_t>(std::max_element(p, p + nBins) - p);
        EXPECT_NEAR(SpectrogramBinFrequency(s, nRidge, kRate), dFrequency, kRate / s.nSegment)
            << "at " << t << " s";
        EXPECT_NEAR(p[nRidge], 20 * std::log10(1000.0), GetParam().dPeakToleranceDb)
            << "at " << t << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(Spectrogram, ChirpRidge,
                         ::testing::Values(ChirpCase{"Default256", 256, 6.0},
                                           ChirpCase{"Segment512", 512, 6.0},
                                           ChirpCase{"Segment128", 128, 6.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Spectrogram, SineReadsItsAmplitudeInDbAndTheOffsetIsRemoved) {
    // The cosine makes exactly 16 cycles in 128 samples and so falls on bin 16. Its amplitude of
    // 100 reads 20 * log10(100) = 40 dB.
    const SpectrogramSettings s{128, 64};
    std::vector<double> x(1024);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = 8388608.0 + 100 * std::cos(2 * std::numbers::pi * 16 * i / 128.0);
    const SpectrogramColumns cols{0, 1, 5};
    const std::vector<float> db = ComputeSpectrogram(s, x, cols);
    const std::size_t nBins = SpectrogramBins(s);
    for (std::size_t c = 0; c < cols.nColumns; ++c) {
        EXPECT_NEAR(db[c * nBins + 16], 40.0, 1e-3);
        // Taken as an amplitude, the offset of 8388608 would be about 138 dB, so a low bin 0 shows
        // that it was removed before the transform.
        EXPECT_LT(db[c * nBins + 0], -60.0);
        EXPECT_LT(db[c * nBins + 40], -60.0);
    }
}

TEST(Spectrogram, ColumnsOutsideTheSignalAreEmpty) {
    const SpectrogramSettings s;
    const std::vector<double> x(800, 1.0);
    // Column c starts at -256 + 128 * c. A column whose segment is not wholly inside the 800
    // samples is NaN, which keeps it apart from a silent one that reads the floor.
    const SpectrogramColumns cols{-256, 1, 8};
    const std::vector<float> db = ComputeSpectrogram(s, x, cols);
    const std::size_t nBins = SpectrogramBins(s);
    EXPECT_TRUE(std::isnan(db[0]));                     // starts at -256
    EXPECT_TRUE(std::isnan(db[1 * nBins]));             // -128: reaches before the start
    EXPECT_EQ(db[2 * nBins + 5], kSpectrogramFloorDb);  // 0: a constant has no spectrum
    EXPECT_TRUE(std::isnan(db[7 * nBins]));             // 640 + 256 > 800
}

TEST(Spectrogram, ZoomAllAveragesEverySegmentOnAGridAScrollKeeps) {
    const SpectrogramSettings s;
    const std::size_t nCount = 1800000;
    // 1800000 / 1500 = 1200 samples per pixel hold 9.4 hops of 128. Rounding down to 9 gives
    // columns of 1152 samples, about 1563 of them, so there are never fewer columns than pixels.
    const SpectrogramColumns all = PlanSpectrogramColumns(s, 0, nCount, 1500);
    EXPECT_EQ(all.nSegmentsPerColumn, 9u);
    const auto nSpan = static_cast<std::int64_t>(9 * s.nHop);
    EXPECT_EQ(all.nFirstStart % nSpan, 0);
    // The outer centres must enclose the view, so the first column begins before sample 0.
    EXPECT_LE(SpectrogramColumnCentre(s, all, 0), 0.0);
    EXPECT_GE(SpectrogramColumnCentre(s, all, all.nColumns - 1), double(nCount));
    // At least one column per pixel, not many more.
    EXPECT_GE(all.nColumns, 1500u);
    EXPECT_LE(all.nColumns, 1600u);
    // A scroll by any amount lands on the same grid.
    const SpectrogramColumns scrolled = PlanSpectrogramColumns(s, 12345, nCount + 12345, 1500);
    // 12345 is no multiple of 1152, yet the starts differ by whole columns, so averaged columns
    // stay the same while scrolling.
    EXPECT_EQ((scrolled.nFirstStart - all.nFirstStart) % nSpan, 0);
}

TEST(Spectrogram, AScrollReusesTheSegmentsItKeeps) {
    const SpectrogramSettings s;
    std::vector<double> x(20000);
    // A fixed seed gives the same noise on every run. The upper 16 bits are used because the low
    // bits of such a generator repeat quickly, and whole numbers let the int32 copy below be
    // exact.
    std::uint32_t r = 5;
    for (double& d : x) {
        r = r * 1664525u + 1013904223u;
        d = static_cast<double>(r >> 16);
    }
    SpectrogramCache cache(s);
    const SpectrogramColumns first{0, 2, 40};
    const std::vector<float> a = cache.Compute(x.data(), x.size(), first);
    EXPECT_EQ(cache.CachedSegments(), 80u);
    // A column advances by 2 * 128 = 256 samples, so this view starts 20 columns later. It shares
    // 40 of its 80 segments, and the cache grows from 80 to 120.
    const SpectrogramColumns next{20 * 256, 2, 40};  // half of it shared
    const std::vector<float> b = cache.Compute(x.data(), x.size(), next);
    EXPECT_EQ(cache.CachedSegments(), 120u);
    const std::size_t nBins = SpectrogramBins(s);
    for (std::size_t i = 0; i < 20 * nBins; ++i) ASSERT_EQ(b[i], a[20 * nBins + i]);
    // The same columns computed afresh agree, and so do those of the samples as int32.
    const std::vector<float> fresh = ComputeSpectrogram(s, x, next);
    EXPECT_EQ(fresh, b);
    const std::vector<std::int32_t> counts(x.begin(), x.end());
    EXPECT_EQ(ComputeSpectrogram(s, std::span<const std::int32_t>(counts), next), b);
    // A small cache keeps only what the last view used.
    SpectrogramCache small(s, 50);
    small.Compute(x.data(), x.size(), first);
    small.Compute(x.data(), x.size(), next);
    EXPECT_EQ(small.CachedSegments(), 80u);
    cache.Clear();
    EXPECT_EQ(cache.CachedSegments(), 0u);
}

// Row 0 is the top and has the highest frequency. On the log scale the middle row is the geometric
// mean, sqrt(0.5 * 50) = 5 Hz, where the linear scale from 0 to 50 gives 25.
TEST(Spectrogram, RowFrequenciesLinearAndLog) {
    EXPECT_DOUBLE_EQ(SpectrogramRowFrequency(0, 5, 0, 50, false), 50);
    EXPECT_DOUBLE_EQ(SpectrogramRowFrequency(4, 5, 0, 50, false), 0);
    EXPECT_DOUBLE_EQ(SpectrogramRowFrequency(2, 5, 0, 50, false), 25);
    EXPECT_NEAR(SpectrogramRowFrequency(2, 5, 0.5, 50, true), 5.0, 1e-12);
    EXPECT_NEAR(SpectrogramRowFrequency(4, 5, 0.5, 50, true), 0.5, 1e-12);
}

}  // namespace
