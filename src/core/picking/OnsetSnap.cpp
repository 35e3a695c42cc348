// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/picking/OnsetSnap.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tremvik {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Population variance from a part's sums of (shifted) values and squares.
double VarianceOf(double dSum, double dSquares, double dCount) {
    const double dMean = dSum / dCount;
    return std::max(dSquares / dCount - dMean * dMean, 0.0);
}

// Half the window in samples: dHalfWindowSeconds at dRate, at most nMostHalfWindow and never
// more than the nSamples there are.
std::size_t HalfWindow(const OnsetSnapParameters& params, double dRate, std::size_t nSamples) {
    const double d = params.dHalfWindowSeconds * dRate;
    if (!(d >= 0.0))
        return 0;
    const std::size_t nMost = std::min(params.nMostHalfWindow, nSamples);
    return std::round(d) < static_cast<double>(nMost) ? static_cast<std::size_t>(std::round(d))
                                                      : nMost;
}

template <typename T>
OnsetSnap Snap(std::span<const T> x, double dRate, std::size_t nClick,
               const OnsetSnapParameters& params) {
    OnsetSnap snap;
    snap.nOnset = nClick;
    if (nClick >= x.size())
        return snap;
    // Where one part holds only a few samples (less than a period of the signal) its variance
    // can be small by chance and pull the minimum to the window's end: so the curve spans twice
    // the reach and the onset is sought within the reach alone.
    const std::size_t nHalf = HalfWindow(params, dRate, x.size());
    const std::size_t nFrom = nClick >= 2 * nHalf ? nClick - 2 * nHalf : 0;
    const std::size_t nTo = std::min(x.size(), nClick + 2 * nHalf + 1);
    const std::vector<double> w(x.begin() + nFrom, x.begin() + nTo);
    const std::vector<double> aic = AicCurve(w);

    // The onset of the split at k is sample nFrom + k + 1.
    const std::size_t nReachFrom = std::max(nClick >= nHalf ? nClick - nHalf : 0, nFrom + 1);
    const std::size_t kFirst = nReachFrom - nFrom - 1;
    const std::size_t kLast = std::min(nClick + nHalf - nFrom - 1, aic.size() - 1);
    double dLeast = kInfinity, dMost = -kInfinity;
    std::size_t nLeast = 0;
    for (std::size_t k = kFirst; k <= kLast; ++k) {
        if (aic[k] == kInfinity)
            continue;
        if (aic[k] < dLeast) {
            dLeast = aic[k];
            nLeast = k;
        }
        dMost = std::max(dMost, aic[k]);
    }
    if (dLeast == kInfinity || !(dMost - dLeast > params.dTolerance))
        return snap;
    const double dWithin = dLeast + params.dTolerance;
    std::size_t nFirst = nLeast, nLast = nLeast;
    while (nFirst > kFirst && aic[nFirst - 1] <= dWithin) --nFirst;
    while (nLast < kLast && aic[nLast + 1] <= dWithin) ++nLast;
    snap.bClearMinimum = true;
    snap.nOnset = nFrom + nLeast + 1;
    snap.nLower = nLeast - nFirst;
    snap.nUpper = nLast - nLeast;
    return snap;
}

}  // namespace

std::vector<double> AicCurve(std::span<const double> w) {
    const std::size_t n = w.size();
    std::vector<double> aic(n, kInfinity);
    if (n < 4)
        return aic;
    // Sums of values less the window's mean keep the variances free of the offset's cancellation.
    double dShift = 0.0;
    for (double v : w) dShift += v;
    dShift /= static_cast<double>(n);
    std::vector<double> aSum(n), aSquares(n);  // of w[0..k]
    double dSum = 0.0, dSquares = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        const double d = w[k] - dShift;
        dSum += d;
        dSquares += d * d;
        aSum[k] = dSum;
        aSquares[k] = dSquares;
    }
    const double dWhole = VarianceOf(dSum, dSquares, static_cast<double>(n));
    if (!(dWhole > 0.0) || !std::isfinite(dWhole))
        return aic;  // a constant window has no onset
    const double dFloor = dWhole * 1e-12;
    for (std::size_t k = 1; k + 2 < n; ++k) {
        const double dBefore = static_cast<double>(k + 1);
        const double dAfter = static_cast<double>(n - k - 1);
        const double dVar1 = VarianceOf(aSum[k], aSquares[k], dBefore);
        const double dVar2 = VarianceOf(dSum - aSum[k], dSquares - aSquares[k], dAfter);
        aic[k] = static_cast<double>(k) * std::log(std::max(dVar1, dFloor)) +
                 dAfter * std::log(std::max(dVar2, dFloor));
    }
    return aic;
}

OnsetSnap SnapToOnset(std::span<const std::int32_t> x, double dRate, std::size_t nClick,
                      const OnsetSnapParameters& params) {
    return Snap(x, dRate, nClick, params);
}

OnsetSnap SnapToOnset(std::span<const double> x, double dRate, std::size_t nClick,
                      const OnsetSnapParameters& params) {
    return Snap(x, dRate, nClick, params);
}

}  // namespace tremvik
