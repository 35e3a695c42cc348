// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tremvik {

struct OnsetSnapParameters {
    double dHalfWindowSeconds = 0.5;   // the onset is sought this far either side of the click,
    std::size_t nMostHalfWindow = 50;  // or this many samples when that is less
    double dTolerance = 2.0;           // how far above its minimum the AIC counts as the minimum
};

struct OnsetSnap {
    bool bClearMinimum =
        false;  // false: the AIC was flat (or the window too short); keep the click
    // The first sample after the split at the AIC minimum k (k + 1: w[0..k] is the noise);
    // the click without a clear minimum.
    std::size_t nOnset = 0;
    std::size_t nLower = 0;  // samples before the minimum where the AIC stays within the tolerance
    std::size_t nUpper = 0;  // and after it
};

// The Akaike information criterion of splitting w at k, from the variances of its two parts:
// AIC(k) = k*log(var(w[0..k])) + (N-k-1)*log(var(w[k+1..N-1])). Where a part would have fewer
// than two samples (k = 0, N-2, N-1) the entry is +infinity; a variance of 0 counts as a
// tiny fraction of the whole window's. O(N), in double.
std::vector<double> AicCurve(std::span<const double> w);

// Refines a click at sample nClick of x (dRate samples per second) to the AIC minimum whose
// onset lies within the reach (the half window) of the click. The curve is computed over
// twice the reach either side (clipped to x), away from its unsteady ends; minimum, flatness
// and stretch are judged within the reach. Nothing clear when the AIC's largest finite value
// there is within the tolerance of its smallest.
OnsetSnap SnapToOnset(std::span<const std::int32_t> x, double dRate, std::size_t nClick,
                      const OnsetSnapParameters& params = {});
OnsetSnap SnapToOnset(std::span<const double> x, double dRate, std::size_t nClick,
                      const OnsetSnapParameters& params = {});

}  // namespace tremvik
