// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tremvik {

struct TremvikState;

// Prepares what the paint handler draws: per channel the statistics of the working samples
// (nMin, nMax, nMean, nRange), one common scale for the three channels from the largest range
// and dYZoom (or, with bSeparateScales, each channel's scale from its own range), and the
// de-meaned, scaled points in `plotted` (min/max per block of nDecimation samples). Also sets
// nEdgeCounts and nPlotCount, and once after start-up nYZoomBudget. The only pass over all samples:
// zooming and mode switches call it, painting never does.
void Rescale(TremvikState& state);

// Raises r to the next number with a single leading digit: 3456 -> 4000, 1000 -> 2000, 0 -> 1.
long long RoundUpToLeadingDigit(long long r);

}  // namespace tremvik
