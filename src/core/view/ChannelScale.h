// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tremvik {

// The vertical scale that a range of counts gives a strip: the range raised to a single leading
// digit, the counts per pixel and the counts of a half-strip excursion at the zoom.
struct ChannelScale {
    long long nRoundedRange = 1;
    double dCountsPerPixel = 1.0;
    int nEdgeCounts = 0;
};

// nRange: the largest range of the channels on one scale (all three, or one strip's own).
ChannelScale ScaleForRange(long long nRange, int nStripHeight, double dYZoom);

}  // namespace tremvik
