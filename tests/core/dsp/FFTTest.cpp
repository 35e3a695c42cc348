// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/dsp/FFT.h"
#include "core/dsp/FFTStages.h"

using namespace tremvik;

namespace {

// The transform as its steps read: a twiddle factor per butterfly, the bit-reversal loop,
// an exchange pass, then the magnitudes; on 64-bit integers.
std::vector<std::int32_t> Reference(std::int32_t p, std::vector<std::int32_t> values) {
    // The input must hold exactly N = 2^p values, because re is copied from it while im is sized
    // by N.
    const auto N = static_cast<std::int64_t>(std::pow(2.0, p));
    const int m = p;
    // Moves the lowest bit of a into r, m times. With m = 3, 6 (110) gives r = 0, 1, 3 in turn, so
    // the result is 3 (011).
    auto bitReverse = [m](std::int64_t a) {
        std::int64_t r = 0;
        for (int i = 0; i < m; ++i) {
            const std::int64_t q = a / 2;
            r = 2 * r + (a - 2 * q);
            a = q;
        }
        return r;
    };
    std::vector<std::int64_t> re(values.begin(), values.end()), im(N, 0);
    // h is the distance between the two halves of a butterfly and s its base-2 logarithm; they
    // shrink together after each stage.
    std::int64_t h = N / 2, s = m - 1, k = 0;
    for (int l = 1; l <= m; ++l) {
        while (k < N) {
            for (std::int64_t j = 0; j < h; ++j) {
                // As h is 2^s, k >> s is twice the block number and stays the same through the
                // inner loop. For p = 3 the second stage has s = 1, so its second block (k = 4, 5)
                // gives 2, reversed 2, a quarter turn.
                const std::int64_t r = bitReverse(k >> s);
                // The rounded constant is part of the expected result: more digits would move
                // theta slightly and could tip a truncation the other way.
                const double theta = 6.2831853 * r / N;
                const double c = std::cos(theta), sn = std::sin(theta);
                const double tr = re[k + h] * c + im[k + h] * sn;
                const double ti = im[k + h] * c - re[k + h] * sn;
                // The difference truncates the product first, while the sum below truncates after
                // adding. With re[k] = 5 and tr = -2.5 they give 7 and 2. The lower half is
                // written first because it needs the old re[k].
                re[k + h] = re[k] - static_cast<std::int64_t>(tr);
                im[k + h] = im[k] - static_cast<std::int64_t>(ti);
                re[k] = static_cast<std::int64_t>(re[k] + tr);
                im[k] = static_cast<std::int64_t>(im[k] + ti);
                ++k;
            }
            // The inner loop has covered the first half of the block; this steps over the second
            // half, which it updated as k + h.
            k += h;
        }
        k = 0;
        --s;
        h /= 2;
    }
    for (std::int64_t i = 0; i < N; ++i) {
        const std::int64_t r = bitReverse(i);
        // Swapping only when r > i exchanges each pair once; a second swap would undo the first.
        if (r > i) {
            std::swap(re[i], re[r]);
            std::swap(im[i], im[r]);
        }
    }
    auto mag = [&](std::int64_t i) {
        return std::sqrt(double(re[i]) * double(re[i]) + double(im[i]) * double(im[i]));
    };
    // Bin 0 is scaled by 100 / N, the others by twice that, as a real sinusoid splits its
    // magnitude between bins i and N - i. Entries above N / 2 keep their input values.
    values[0] = static_cast<std::int32_t>(mag(0) * 100 / N);
    for (std::int64_t i = 1; i <= N / 2; ++i)
        values[i] = static_cast<std::int32_t>(2 * mag(i) * 100 / N);
    return values;
}

// The range includes both ends, and a fixed seed gives the same samples on each run of a build.
std::vector<std::int32_t> Noise(std::size_t n, std::int32_t nSpread, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<std::int32_t> dist(-nSpread, nSpread);
    std::vector<std::int32_t> x(n);
    for (auto& v : x) v = dist(rng);
    return x;
}

// Compute works in place, so the input is kept in x for Reference.
TEST(FFT, MatchesTheStepsExactlyForEverySize) {
    for (std::int32_t p = 0; p <= 16; ++p) {
        const std::vector<std::int32_t> x = Noise(std::size_t(1) << p, 3000000, 11 + p);
        std::vector<std::int32_t> y = x;
        FFT fft;
        ASSERT_EQ(fft.Compute(p, y.data()), 1) << p;
        EXPECT_EQ(fft.nPoints, 1 << p);
        EXPECT_EQ(fft.nStages, p);
        EXPECT_EQ(y, Reference(p, x)) << "p = " << p;
    }
}

TEST(FFT, SingleSampleIsAHundredTimesItsMagnitude) {
    std::int32_t v = -37;
    FFT fft;
    ASSERT_EQ(fft.Compute(0, &v), 1);
    // With p = 0 there is one point and no stage: 37 * 100 / 1, with the sign lost in the
    // magnitude.
    EXPECT_EQ(v, 3700);
}

TEST(FFT, ConstantGoesToBinZeroOnly) {
    std::vector<std::int32_t> x(1024, -250);
    FFT fft;
    ASSERT_EQ(fft.Compute(10, x.data()), 1);
    // The sum is 250 * 1024 in magnitude, and the scale 100 / 1024 turns it into 25000.
    EXPECT_EQ(x[0], 25000);
    for (int i = 1; i <= 512; ++i) EXPECT_LE(x[i], 1) << i;  // zero up to truncation
}

TEST(FFT, SinusoidAtABinGivesAHundredTimesItsAmplitude) {
    const int N = 2048;
    std::vector<std::int32_t> x(N);
    for (int n = 0; n < N; ++n)
        x[n] = static_cast<std::int32_t>(std::lround(1000 * std::sin(2 * M_PI * 100 * n / N)));
    FFT fft;
    ASSERT_EQ(fft.Compute(11, x.data()), 1);
    // Amplitude 1000 times 100, with 0.1 percent allowed for rounding and truncation. The other
    // bins must stay below 100, which is an amplitude of 1.
    EXPECT_NEAR(x[100], 100000, 100);
    for (int i = 0; i <= N / 2; ++i) {
        if (i != 100) {
            EXPECT_LT(x[i], 100) << i;
        }
    }
}

TEST(FFT, EntriesAboveHalfAreLeftAsTheyWere) {
    const std::vector<std::int32_t> x = Noise(4096, 100000, 5);
    std::vector<std::int32_t> y = x;
    FFT fft;
    ASSERT_EQ(fft.Compute(12, y.data()), 1);
    // Results fill bins 0 to 2048, so the input remains from 2049 on.
    for (int i = 2049; i < 4096; ++i) ASSERT_EQ(y[i], x[i]) << i;
}

// A refusal must also leave the samples untouched; four values are far fewer than the larger
// exponent would address.
TEST(FFT, RefusesExponentsOutsideItsRange) {
    std::vector<std::int32_t> x = {1, 2, 3, 4};
    FFT fft;
    EXPECT_EQ(fft.Compute(-1, x.data()), 0);
    EXPECT_EQ(fft.Compute(FFT::kMaxExponent + 1, x.data()), 0);
    EXPECT_EQ(x, (std::vector<std::int32_t>{1, 2, 3, 4}));
}

// 2^21 points of a 24-bit recording: the butterfly sums pass the 32-bit range.
TEST(FFT, LargeTransformOfLargeAmplitudeMatchesTheSteps) {
    const int p = 21, N = 1 << p;
    std::vector<std::int32_t> x = Noise(N, 2000, 17);
    for (int n = 0; n < N; ++n)
        x[n] += static_cast<std::int32_t>(8000000 * std::sin(2 * M_PI * 4096.0 * n / N));
    std::vector<std::int32_t> y = x;
    FFT fft;
    ASSERT_EQ(fft.Compute(p, y.data()), 1);
    // 8000000 * 100 still fits in 32 bits, though the unscaled magnitude is about 2^20 * 8000000,
    // or 8.4e12.
    EXPECT_NEAR(y[4096], 800000000, 800000);
    EXPECT_EQ(y, Reference(p, x));
}

TEST(FFT, BitReverseReversesTheLowestStageBits) {
    std::vector<std::int32_t> x(8, 0);
    FFT fft;
    // Compute runs first because it sets nStages, here to 3, so the expected values are reversals
    // of three bits.
    ASSERT_EQ(fft.Compute(3, x.data()), 1);
    const std::pair<int, int> cases[] = {{0, 0}, {1, 4}, {2, 2}, {3, 6}, {4, 1}, {6, 3}, {7, 7}};
    for (auto [a, r] : cases) EXPECT_EQ(fft.BitReverse(a), r) << a;
}

}  // namespace

// The plain kernels run wherever AVX2 is missing; both must give the same bits.
TEST(FFT, EveryInstructionSetGivesTheSameBits) {
    const FFTStageKernels plain = GenericFFTStageKernels();
    const FFTStageKernels avx2 = Avx2FFTStageKernels();
    // A null pBlockSpan marks the AVX2 table as unavailable, and calling through it would crash.
    if (avx2.pBlockSpan == nullptr)
        GTEST_SKIP() << "no AVX2 on this processor";
    for (const std::int32_t p : {1, 3, 4, 10, 16}) {
        const std::size_t n = std::size_t(1) << p;
        // One twiddle per block, in the order the blocks are met; the minimum of 1 keeps the table
        // from being empty.
        std::vector<FFTTwiddle> w(std::max<std::size_t>(n / 2, 1));
        for (std::size_t g = 0; g < w.size(); ++g) {
            std::size_t r = 0;
            // Reverses 2 * g over p bits, matching k >> s in Reference. For p = 3, g = 1 gives r =
            // 2 and g = 2 gives r = 1.
            for (std::int32_t b = 0, a = std::int32_t(2 * g); b < p; ++b, a /= 2) r = 2 * r + a % 2;
            const double theta = 6.2831853 * double(r) / double(n);
            w[g] = {std::cos(theta), std::sin(theta)};
        }
        const std::vector<std::int32_t> x = Noise(n, 2000000000, 40 + p);
        for (const bool bTiles : {false, true}) {
            std::vector<double> re[2], im[2];
            const FFTStageKernels* kernels[2] = {&plain, &avx2};
            for (int v = 0; v < 2; ++v) {
                // The kernels work in place, so each set starts again from the same samples.
                re[v].assign(x.begin(), x.end());
                im[v].assign(n, 0.0);
                // Either one block of all points, or column tiles for the stages from 8
                // points up and blocks of 8 for the rest.
                const std::size_t nBlock = bTiles ? std::min<std::size_t>(n, 8) : n;
                // Up to 8 points the tiled run is the same single block as the plain one. For 16
                // points the tiles take the first stage and two blocks of 8 remain.
                if (n > nBlock) {
                    std::vector<double> tile(2 * n);
                    kernels[v]->pColumnTiles(re[v].data(), im[v].data(), n, nBlock, w.data(), 0, 1,
                                             tile.data());
                }
                kernels[v]->pBlockSpan(re[v].data(), im[v].data(), nBlock, nBlock / 2, w.data(), 0,
                                       n / nBlock);
                kernels[v]->pEvenMagnitudes(re[v].data(), im[v].data(), double(n) - 1, 0, n / 2);
            }
            for (std::size_t i = 0; i < n; ++i) {
                // Comparing bytes is stricter than ==, which would accept 0.0 for -0.0.
                ASSERT_EQ(std::memcmp(&re[0][i], &re[1][i], sizeof(double)), 0)
                    << p << " re " << i << (bTiles ? " tiles" : "");
                ASSERT_EQ(std::memcmp(&im[0][i], &im[1][i], sizeof(double)), 0)
                    << p << " im " << i << (bTiles ? " tiles" : "");
            }
        }
    }
}
