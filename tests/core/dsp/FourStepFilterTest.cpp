// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dsp/FourStepFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <vector>

using namespace tremvik;

namespace {

using Complex = std::complex<double>;

bool IsFastFactor(std::size_t v) {
    while (v % 2 == 0) v /= 2;
    return v == 1 || v == 3 || v == 5 || v == 7;
}

TEST(FourStepLayout, CoversTheLengthWithFastFactorsNearTheSquareRoot) {
    for (const std::size_t n :
         {std::size_t(1), std::size_t(2), std::size_t(11), std::size_t(121), std::size_t(1000),
          std::size_t(65537), std::size_t(3600000), std::size_t(17280001)}) {
        const FourStepLayout l = FourStepLayoutAtLeast(n);
        EXPECT_GE(l.nPoints, n) << n;
        EXPECT_EQ(l.nRows * l.nColumns, l.nPoints) << n;
        EXPECT_EQ(l.Length(), 2 * l.nPoints) << n;
        EXPECT_TRUE(IsFastFactor(l.nRows) && IsFastFactor(l.nColumns)) << n;
        EXPECT_LE(l.nRows, l.nColumns) << n;
        if (n >= 1000) {
            EXPECT_LT(double(l.nPoints), 1.1 * double(n)) << n;
            EXPECT_GE(64 * l.nRows * l.nRows, l.nPoints) << n;  // a tile of columns stays small
        }
    }
}

// A real filter's spectrum, bin k of L: smooth, complex, real at 0 and L / 2.
Complex FilterAt(std::size_t k, std::size_t nLength) {
    const double f = double(k) / double(nLength);
    Complex v(std::cos(7 * f) + 0.3, std::sin(11 * f) * std::sin(std::numbers::pi * 2 * f));
    return v / double(nLength);
}

// The direct way: the padded trace's DFT by the sum, times the filter at every bin (the
// conjugate above L / 2), and the sum back.
std::vector<double> Reference(const std::vector<double>& x, std::size_t nLength) {
    const std::size_t n = x.size();
    std::vector<Complex> roots(nLength), spectrum(nLength);
    for (std::size_t q = 0; q < nLength; ++q)
        roots[q] = std::polar(1.0, -2 * std::numbers::pi * double(q) / double(nLength));
    for (std::size_t k = 0; k < nLength; ++k) {
        Complex sum = 0.0;
        for (std::size_t j = 0; j < n; ++j) sum += x[j] * roots[(j * k) % nLength];
        const Complex t =
            2 * k <= nLength ? FilterAt(k, nLength) : std::conj(FilterAt(nLength - k, nLength));
        spectrum[k] = sum * t;
    }
    std::vector<double> out(n);
    for (std::size_t j = 0; j < n; ++j) {
        Complex sum = 0.0;
        for (std::size_t k = 0; k < nLength; ++k)
            sum += spectrum[k] * std::conj(roots[(j * k) % nLength]);
        out[j] = sum.real();
    }
    return out;
}

struct FilterCase {
    std::size_t n;        // samples per trace
    std::size_t nEdge;    // tapered samples at each end
    std::size_t nTraces;  // filtered together
};

class FourStepFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FourStepFilter, EqualsTheDirectSum) {
    const FilterCase c = GetParam();
    const FourStepLayout layout = FourStepLayoutAtLeast(c.n);
    FourStepSpectrum spectrum{layout, {}};
    spectrum.Allocate();
    for (std::size_t e = 0; e <= layout.nPoints; ++e)
        spectrum.Values()[e] = FilterAt(BinOfElement(layout, e), layout.Length());
    std::vector<double> edge(c.nEdge);
    for (std::size_t e = 0; e < c.nEdge; ++e) edge[e] = double(e + 1) / double(c.nEdge + 1);
    std::vector<std::vector<double>> inputs(c.nTraces, std::vector<double>(c.n));
    std::vector<std::vector<double>> outputs(c.nTraces, std::vector<double>(c.n + 1, 99.0));
    std::vector<FourStepTrace> traces;
    std::uint32_t seed = 7;
    for (std::size_t t = 0; t < c.nTraces; ++t) {
        for (std::size_t j = 0; j < c.n; ++j) {
            seed = seed * 1664525u + 1013904223u;
            inputs[t][j] = double(seed >> 8) / double(1 << 24) + std::sin(0.37 * double(j)) * t;
        }
        traces.push_back({inputs[t], 0.5 * double(t) - 1.0, outputs[t].data()});
    }
    FourStepFilterTraces(spectrum, edge, traces);

    for (std::size_t t = 0; t < c.nTraces; ++t) {
        // The shaping the filter applies, written out for the direct sum.
        std::vector<double> shaped(c.n);
        for (std::size_t j = 0; j < c.n; ++j) {
            const std::size_t e = std::min(j, c.n - 1 - j);
            const double w = e < std::min(c.nEdge, c.n / 2) ? edge[e] : 1.0;
            shaped[j] = (inputs[t][j] - traces[t].dOffset) * w;
        }
        const std::vector<double> want = Reference(shaped, layout.Length());
        double peak = 0.0;
        for (const double v : want) peak = std::max(peak, std::abs(v));
        for (std::size_t j = 0; j < c.n; ++j)
            ASSERT_NEAR(outputs[t][j], want[j], 1e-12 * peak) << "trace " << t << ", " << j;
        EXPECT_EQ(outputs[t][c.n], 99.0) << "written past the trace";
    }
}

// Lengths of one, odd and even, of a few rows and columns, of columns not a whole number of
// tiles, and of rows in even and odd numbers (the middle row pairs with itself).
INSTANTIATE_TEST_SUITE_P(Lengths, FourStepFilter,
                         ::testing::Values(FilterCase{1, 0, 1}, FilterCase{2, 1, 2},
                                           FilterCase{5, 2, 1}, FilterCase{37, 0, 3},
                                           FilterCase{300, 20, 2}, FilterCase{1023, 511, 1},
                                           FilterCase{1100, 50, 3}, FilterCase{2900, 100, 2}));

}  // namespace
