// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/picking/LocalMagnitude.h"

#include <algorithm>
#include <cmath>

namespace tremvik {

// Provides the separate steps of a local magnitude: choosing the horizontal channels, finding the
// largest amplitude after the S pick, scaling it to nanometres and applying the distance formula.
// The functions share no state and do not call one another; the caller passes the result of one to
// the next. Input that allows no result gives an empty optional.
std::optional<double> LocalMagnitude(double dAmplitudeNm, double dDistanceKm,
                                     const LocalMagnitudeConstants& c) {
    // Written as !(x > 0) so that a NaN is refused too; the isfinite tests then stop infinity.
    if (!(dAmplitudeNm > 0) || !(dDistanceKm > 0) || !std::isfinite(dAmplitudeNm) ||
        !std::isfinite(dDistanceKm))
        return std::nullopt;
    return std::log10(dAmplitudeNm) + c.dLogDistance * std::log10(dDistanceKm) +
           c.dLinearDistance * dDistanceKm + c.dConstant;
}

double WoodAndersonNanometres(double dTraceMetres, double dMagnification) {
    // A trace peak of 0.00208 m at magnification 2080 gives 0.00208 * 1e9 / 2080 = 1000 nm.
    return dTraceMetres * 1e9 / dMagnification;
}

std::vector<std::size_t> HorizontalChannels(const std::vector<std::string>& codes) {
    std::vector<std::size_t> found;
    bool bAnyCode = false;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (codes[i].empty())
            continue;
        bAnyCode = true;
        const char last = codes[i].back();
        if (last == 'N' || last == 'E' || last == '1' || last == '2' || last == 'n' || last == 'e')
            found.push_back(i);
    }
    // One non-empty code, even a vertical one, turns this fallback off, so the result can be
    // empty. Two channels give index 1 alone, one channel gives nothing.
    if (!bAnyCode)
        for (std::size_t i = 1; i < std::min<std::size_t>(codes.size(), 3); ++i) found.push_back(i);
    return found;
}

std::optional<PeakAmplitude> FindPeakAmplitude(std::span<const std::span<const double>> traces,
                                               double dSampleRate, std::size_t nSPick,
                                               std::optional<std::size_t> nCodaPick,
                                               double dWindowSeconds) {
    if (!(dSampleRate > 0) || !(dWindowSeconds > 0))
        return std::nullopt;
    const double span = std::ceil(dWindowSeconds * dSampleRate);
    // The cap keeps the cast within the integer's range. At 100 samples per second a 10 s window
    // from sample 500 ends before 1500; this end is not clipped to the trace length.
    std::size_t nEnd = span >= 1e15 ? static_cast<std::size_t>(1e15) + nSPick
                                    : nSPick + static_cast<std::size_t>(span);
    if (nCodaPick && *nCodaPick > nSPick)
        nEnd = std::min(nEnd, *nCodaPick);
    std::optional<PeakAmplitude> best;
    for (std::size_t c = 0; c < traces.size(); ++c) {
        const std::span<const double> t = traces[c];
        for (std::size_t i = nSPick; i < std::min(nEnd, t.size()); ++i) {
            const double a = std::abs(t[i]);
            // The strict comparison keeps the earliest sample of the lowest channel when peaks are
            // equal.
            if (!best || a > best->dAmplitude)
                best = PeakAmplitude{a, i, c, nSPick, nEnd};
        }
    }
    return best;
}

}  // namespace tremvik
