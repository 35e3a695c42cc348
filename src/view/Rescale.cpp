#include "view/Rescale.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "app/TremvikState.h"

namespace {

struct Extremes {
    std::int32_t nMin = 0;
    std::int32_t nMax = 0;
    std::int64_t nSum = 0;
};

int SaturateToInt(long long v)
{
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

int TruncToInt(double d)
{
    if (std::isnan(d))
        return 0;
    if (d >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (d <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(d);
}

// Minimum, maximum and sum of p[0..n-1], n >= 1.
Extremes ScanBlock(const std::int32_t* p, std::size_t n)
{
    std::int32_t lo = p[0];
    std::int32_t hi = p[0];
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        lo = std::min(lo, p[i]);
        hi = std::max(hi, p[i]);
        sum += p[i];
    }
    return {lo, hi, sum};
}

// One channel's scan. With decimation each block's raw minimum and maximum go to `out` on the
// way (scaled later, which gives the same points as scaling every sample: the scaling is
// monotonic). Returns the extremes and the sum over all n samples.
Extremes ScanChannel(const std::int32_t* p, std::size_t n, std::size_t nDecimation,
                     std::int32_t* out)
{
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

}  // namespace

long long RoundUpToLeadingDigit(long long r)
{
    long long p = 1;
    while (r / p >= 10) p *= 10;
    return (r / p + 1) * p;
}

void Rescale(TremvikState& state)
{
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
                               ? ScanChannel(working.data(), n, nDecimation, plotted.data())
                               : Extremes{};
        const std::int64_t mean = n > 0 ? e.nSum / static_cast<std::int64_t>(n) : 0;
        const long long range = 2 * std::max(std::llabs(e.nMax - mean), std::llabs(e.nMin - mean));
        ChannelStrip& strip = view.aStrip[c];
        strip.nMin = e.nMin;
        strip.nMax = e.nMax;
        strip.nMean = static_cast<int>(mean);
        strip.nRange = SaturateToInt(range);
        aMean[c] = mean;
        R = std::max(R, range);
    }

    const long long Rr = RoundUpToLeadingDigit(R);
    const unsigned long long nHeight =
        view.aStrip[0].nHeight == 0 ? 1ULL : static_cast<unsigned>(view.aStrip[0].nHeight);
    const double cpp = static_cast<double>(static_cast<unsigned long long>(Rr) / nHeight + 1);
    view.nEdgeCounts = TruncToInt(Rr / 2.0 / view.dYZoom);
    if (view.bFirstRescale) {
        view.nYZoomBudget = SaturateToInt(R);
        view.bFirstRescale = false;
    }

    const double dYZoom = view.dYZoom;
    for (int c = 0; c < 3; ++c) {
        std::int32_t* out = buffers.plotted[c].data();
        if (!aHasSamples[c]) {
            std::fill_n(out, nPlotCount, 0);
            continue;
        }
        const double mean = static_cast<double>(aMean[c]);
        // |v - mean| < Rr / 2 and cpp > Rr / nHeight, so a point stays within dYZoom half
        // strip heights of the centre: the conversion cannot leave the int range.
        const auto scale = [=](std::int32_t v) {
            return static_cast<std::int32_t>((static_cast<double>(v) - mean) * dYZoom / cpp);
        };
        if (nDecimation == 1) {
            const std::int32_t* in = buffers.working[c].data();
            for (std::size_t i = 0; i < n; ++i) out[i] = scale(in[i]);
        } else {
            for (std::size_t i = 0; i < nPlotCount; ++i) out[i] = scale(out[i]);
        }
    }
    view.nPlotCount = static_cast<int>(std::min<std::size_t>(nPlotCount, INT_MAX));
}
