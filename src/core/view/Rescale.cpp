// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/view/Rescale.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/base/ParallelWork.h"
#include "core/model/IntegerRange.h"
#include "core/model/TremvikState.h"
#include "core/view/ChannelScale.h"

namespace tremvik {

namespace {

struct Extremes {
    std::int32_t nMin = 0;
    std::int32_t nMax = 0;
    std::int64_t nSum = 0;
};

// Minimum, maximum and sum of p[0..n-1], n >= 1.
inline Extremes ScanBlock(const std::int32_t* p, std::size_t n) {
    std::int32_t lo = p[0];
    std::int32_t hi = p[0];
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::int32_t v = p[i];
        lo = v < lo ? v : lo;
        hi = v > hi ? v : hi;
        sum += v;
    }
    return {lo, hi, sum};
}

// One channel's scan. With decimation each block's raw minimum and maximum go to `out` on the
// way (scaled later, which gives the same points as scaling every sample: the scaling is
// monotonic). Returns the extremes and the sum over all n samples.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
Extremes
ScanChannel(const std::int32_t* p, std::size_t n, std::size_t nDecimation, std::int32_t* out) {
    if (n == 0)
        return {};
    if (nDecimation <= 1)
        return ScanBlock(p, n);
    Extremes all{p[0], p[0], 0};
    std::size_t k = 0;
    for (std::size_t b = 0; b < n; b += nDecimation) {
        const Extremes block = ScanBlock(p + b, std::min(nDecimation, n - b));
        out[k++] = block.nMin;
        out[k++] = block.nMax;
        all.nMin = std::min(all.nMin, block.nMin);
        all.nMax = std::max(all.nMax, block.nMax);
        all.nSum += block.nSum;
    }
    return all;
}

// out[i] = trunc((in[i] - mean) * factor / divisor) for whole-number products and divisors
// below 2^52, with one multiplication by the inverse and a correction by one.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void ScaleExactly(const std::int32_t* in, std::int32_t* out, std::size_t n, double mean,
                  double factor, double divisor, double inverse)
{
    for (std::size_t i = 0; i < n; ++i) {
        const double x = (in[i] - mean) * factor;
        double q = static_cast<double>(static_cast<std::int32_t>(x * inverse));
        // The product is off by at most one, and only at an exact multiple.
        const double r = x - q * divisor;
        q += (r >= divisor ? 1.0 : 0.0) - (r <= -divisor ? 1.0 : 0.0);
        out[i] = static_cast<std::int32_t>(q);
    }
}

// Samples per part when a channel is shared between the cores: small parts cost more in
// waking the threads than they save.
constexpr std::size_t kMinPart = std::size_t(1) << 18;

// ScanChannel over parts of whole decimation blocks, one core each; every part writes its own
// blocks' points, and extremes and sums come out the same in any order.
Extremes ScanChannelShared(const std::int32_t* p, std::size_t n, std::size_t nDecimation,
                           std::int32_t* out) {
    if (n == 0)
        return {};
    std::size_t nPer = std::max(kMinPart, (n + 4 * WorkerCount() - 1) / (4 * WorkerCount()));
    nPer = (nPer + nDecimation - 1) / nDecimation * nDecimation;
    std::vector<Extremes> aPart((n + nPer - 1) / nPer);
    RunChunks(aPart.size(), [&](std::size_t i) {
        const std::size_t b0 = i * nPer;
        aPart[i] =
            ScanChannel(p + b0, std::min(nPer, n - b0), nDecimation, out + 2 * (b0 / nDecimation));
    });
    Extremes all = aPart[0];
    for (std::size_t i = 1; i < aPart.size(); ++i) {
        all.nMin = std::min(all.nMin, aPart[i].nMin);
        all.nMax = std::max(all.nMax, aPart[i].nMax);
        all.nSum += aPart[i].nSum;
    }
    return all;
}

// A point's height in pixels: trunc(((v - mean) * dYZoom) / cpp) in double precision. For the
// factors the zoom steps make (whole numbers, and halves, quarters, ...) that is the truncated
// quotient of two integers, found here with a multiplication and a correction by one instead
// of a division per sample; other factors take the division.
class PointScale {
public:
    PointScale(double mean, double dYZoom, double cpp, long long nMaxRange)
        : m_mean(mean), m_zoom(dYZoom), m_cpp(cpp) {
        constexpr double kExact = 4503599627370496.0;  // 2^52
        int nExponent = 0;
        const double mantissa = std::frexp(dYZoom, &nExponent);
        if (dYZoom >= 1 && dYZoom == std::floor(dYZoom)) {
            m_factor = dYZoom;
            m_divisor = cpp;
        } else if (dYZoom > 0 && mantissa == 0.5) {
            m_factor = 1.0;
            m_divisor = std::ldexp(cpp, 1 - nExponent);
        }
        m_bExact = m_factor > 0 && m_divisor < kExact &&
                   static_cast<double>(nMaxRange) * m_factor < kExact;
        m_inverse = m_bExact ? 1.0 / m_divisor : 0.0;
    }

    // |v - mean| < Rr / 2 and cpp > Rr / nHeight, so a point stays within dYZoom half strip
    // heights of the centre: the conversions cannot leave the int range.
    void Apply(const std::int32_t* in, std::int32_t* out, std::size_t n) const {
        if (!m_bExact) {
            for (std::size_t i = 0; i < n; ++i)
                out[i] = static_cast<std::int32_t>((in[i] - m_mean) * m_zoom / m_cpp);
            return;
        }
        ScaleExactly(in, out, n, m_mean, m_factor, m_divisor, m_inverse);
    }

private:
    double m_mean, m_zoom, m_cpp;
    bool m_bExact = false;
    double m_factor = 0, m_divisor = 0, m_inverse = 0;
};

}  // namespace

long long RoundUpToLeadingDigit(long long r) {
    long long p = 1;
    while (r / p >= 10) p *= 10;
    return (r / p + 1) * p;
}

void Rescale(TremvikState& state) {
    ViewState& view = state.view;
    ChannelBuffers& buffers = state.buffers;
    const std::size_t n = state.Recording().nSamples;
    const std::size_t nDecimation = view.nDecimation < 1 ? 1 : view.nDecimation;
    const std::size_t nPlotCount = nDecimation == 1 ? n : 2 * ((n + nDecimation - 1) / nDecimation);

    std::array<std::int64_t, 3> aMean{};
    std::array<bool, 3> aHasSamples{};
    long long R = 0;
    for (int c = 0; c < 3; ++c) {
        SampleArray& plotted = buffers.plotted[c];
        if (plotted.size() < nPlotCount + 1)
            plotted.Grow(nPlotCount + 1, 0);
        const SampleArray& working = buffers.working[c];
        // Channels the recording does not have are drawn as flat lines, whatever their
        // arrays hold.
        aHasSamples[c] = c < state.Recording().nChannels && n > 0 && working.size() >= n;
        const Extremes e = aHasSamples[c]
                               ? ScanChannelShared(working.data(), n, nDecimation, plotted.data())
                               : Extremes{};
        const std::int64_t mean = n > 0 ? e.nSum / static_cast<std::int64_t>(n) : 0;
        const long long range = 2 * std::max(std::llabs(e.nMax - mean), std::llabs(e.nMin - mean));
        ChannelStrip& strip = view.aStrip[c];
        strip.nMin = e.nMin;
        strip.nMax = e.nMax;
        strip.nMean = static_cast<int>(mean);
        strip.nRange = SaturateToInt32(range);
        aMean[c] = mean;
        R = std::max(R, range);
    }

    const ChannelScale common = ScaleForRange(R, view.aStrip[0].nHeight, view.dYZoom);
    view.nEdgeCounts = common.nEdgeCounts;
    std::array<ChannelScale, 3> aScale{};
    for (int c = 0; c < 3; ++c) {
        ChannelStrip& strip = view.aStrip[c];
        aScale[c] = view.bSeparateScales
                        ? ScaleForRange(strip.nRange, view.aStrip[0].nHeight, view.dYZoom)
                        : common;
        strip.nEdgeCounts = aScale[c].nEdgeCounts;
        strip.dCountsPerPixel = aScale[c].dCountsPerPixel;
    }
    if (view.bSetYZoomBudget) {
        view.nYZoomBudget = SaturateToInt32(R);
        view.bSetYZoomBudget = false;
    }

    const double dYZoom = view.dYZoom;
    for (int c = 0; c < 3; ++c) {
        std::int32_t* out = buffers.plotted[c].data();
        if (!aHasSamples[c]) {
            std::fill_n(out, nPlotCount, 0);
            continue;
        }
        const PointScale scale(static_cast<double>(aMean[c]), dYZoom, aScale[c].dCountsPerPixel, R);
        const std::int32_t* in = nDecimation == 1 ? buffers.working[c].data() : out;
        ParallelFor(nPlotCount, kMinPart, 1, [&](std::size_t b0, std::size_t b1) {
            scale.Apply(in + b0, out + b0, b1 - b0);
        });
    }
    view.nPlotCount = static_cast<int>(std::min<std::size_t>(nPlotCount, INT_MAX));
}

}  // namespace tremvik
