#include "view/Rescale.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "app/TremvikState.h"

namespace {

long long NextLeadingDigit(long long r)
{
    long long p = 1;
    while (p <= r / 10)
        p *= 10;
    return (r / p + 1) * p;
}

}  // namespace

void Rescale(TremvikState& state)
{
    ViewState& v = state.view;
    ChannelBuffers& b = state.buffers;
    const std::size_t nWanted = state.Recording().nSamples;
    std::array<std::size_t, 3> an{};
    std::array<long long, 3> aMean{};
    long long r = 0;
    for (std::size_t ch = 0; ch < 3; ++ch) {
        const std::size_t n = std::min({nWanted, b.working[ch].size(), b.scaled[ch].size(),
                                        b.plotted[ch].size()});
        an[ch] = n;
        if (n == 0)
            continue;
        std::copy_n(b.working[ch].data(), n, b.scaled[ch].data());
        const std::int32_t* p = b.scaled[ch].data();
        auto [pMin, pMax] = std::minmax_element(p, p + n);
        long long sum = 0;
        for (std::size_t i = 0; i < n; ++i)
            sum += p[i];
        const long long mean = sum / static_cast<long long>(n);
        aMean[ch] = mean;
        ChannelStrip& s = v.aStrip[ch];
        s.nMin = *pMin;
        s.nMax = *pMax;
        const long long range = 2 * std::max(std::llabs(*pMax - mean), std::llabs(*pMin - mean));
        s.nRange = static_cast<int>(range);
        r = std::max(r, range);
    }
    const long long rr = NextLeadingDigit(r);
    const long long cpp = rr / std::max(v.aStrip[0].nHeight, 1) + 1;
    const double dYZoom = v.dYZoom != 0.0 ? v.dYZoom : 1.0;
    v.nEdgeCounts = static_cast<int>(rr / 2.0 / dYZoom);
    if (v.bFirstRescale) {
        v.nYZoomBudget = static_cast<int>(r);
        v.bFirstRescale = false;
    }
    const int d = std::max(v.nDecimation, 1);
    for (std::size_t ch = 0; ch < 3; ++ch) {
        const std::size_t n = an[ch];
        std::int32_t* sc = b.scaled[ch].data();
        for (std::size_t i = 0; i < n; ++i)
            sc[i] = static_cast<std::int32_t>((sc[i] - aMean[ch]) * dYZoom / double(cpp));
        v.aStrip[ch].nMean = static_cast<int>(aMean[ch]);
        std::int32_t* pl = b.plotted[ch].data();
        std::copy_n(sc, n, pl);
        if (d == 1) {
            v.nPlotCount = static_cast<int>(n);
            continue;
        }
        std::size_t out = 0;
        for (std::size_t start = 0; start < n; start += d) {
            const std::size_t end = std::min(start + d, n);
            auto [pMin, pMax] = std::minmax_element(pl + start, pl + end);
            const std::int32_t lo = *pMin, hi = *pMax;
            pl[out++] = lo;
            pl[out++] = hi;
        }
        v.nPlotCount = static_cast<int>(out);
    }
}
