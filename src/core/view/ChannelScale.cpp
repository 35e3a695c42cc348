// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/view/ChannelScale.h"

#include "core/model/IntegerRange.h"
#include "core/view/Rescale.h"

namespace tremvik {

// Derives a strip's vertical scale from its range of counts, its height and the zoom, with the
// range rounded up first.
ChannelScale ScaleForRange(long long nRange, int nStripHeight, double dYZoom) {
    ChannelScale scale;
    scale.nRoundedRange = RoundUpToLeadingDigit(nRange);
    const unsigned long long nHeight =
        nStripHeight <= 0 ? 1ULL : static_cast<unsigned>(nStripHeight);
    // The division drops the remainder and adds 1: a rounded range of 3000 over 150 pixels gives
    // 21.
    scale.dCountsPerPixel =
        static_cast<double>(static_cast<unsigned long long>(scale.nRoundedRange) / nHeight + 1);
    scale.nEdgeCounts = TruncToInt32(scale.nRoundedRange / 2.0 / dYZoom);
    return scale;
}

}  // namespace tremvik
