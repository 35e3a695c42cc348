// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/view/AmplitudeSpectrogramLayout.h"

#include <algorithm>
#include <charconv>

#include "core/model/ViewState.h"
#include "core/view/ViewOperations.h"

namespace tremvik {

// Divides the rows of each channel strip between its trace and its spectrogram, and checks the
// segment length typed for the spectrogram. ApplyStripSplit takes the rows from SplitStrip and
// derives from them the trace's height, centre and readout box.
StripParts SplitStrip(int nTop, int nBottom, bool bSpectrogram, bool bUnder) {
    // Keeps a strip with its bottom above its top from getting a negative height.
    nBottom = std::max(nBottom, nTop);
    if (!bSpectrogram)
        return {nTop, nBottom, nBottom, nBottom};
    if (!bUnder)
        return {nTop, nBottom, nTop, nBottom};
    // For rows 100 to 201 the trace gets 100 to 150 and the spectrogram 151 to 201, leaving row
    // 150 for the line. The min keeps the top within a strip too small to divide.
    const int nTraceBottom = nTop + (nBottom - nTop) / 2;
    return {nTop, nTraceBottom, std::min(nTraceBottom + 1, nBottom), nBottom};
}

void ApplyStripSplit(ViewState& view) {
    const int nStrips = StripCount(view);
    for (int i = 0; i < 3; ++i) {
        ChannelStrip& strip = view.aStrip[i];
        if (i >= nStrips) {
            // A strip that is not shown gets an empty spectrogram at its bottom edge, so no old
            // rows remain.
            strip.nTraceBottom = strip.nSpectrogramTop = strip.nSpectrogramBottom = strip.nBottom;
            continue;
        }
        const StripParts parts =
            SplitStrip(strip.nTop, strip.nBottom, view.bSpectrogram, view.bSpectrogramUnder);
        strip.nHeight = parts.nTraceBottom - parts.nTraceTop;
        strip.nCentre = parts.nTraceTop + strip.nHeight / 2;
        strip.nTraceBottom = parts.nTraceBottom;
        strip.nSpectrogramTop = parts.nSpectrogramTop;
        strip.nSpectrogramBottom = parts.nSpectrogramBottom;
        // The readout at the bottom right of the trace, above a spectrogram under it.
        view.rcReadout[i] = {strip.nRight - 100, strip.nTraceBottom - 25, strip.nRight,
                             strip.nTraceBottom - 5};
    }
}

bool IsSpectrogramSegment(long long n) {
    // A power of two has a single bit set, so 16 & 15 is 0, while 24 & 23 is 16 and fails.
    return n >= kSmallestSpectrogramSegment && n <= kLargestSpectrogramSegment &&
           (n & (n - 1)) == 0;
}

std::optional<int> ParseSpectrogramSegment(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    long long n = 0;
    const char* pEnd = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), pEnd, n);
    // Requiring p to reach the end refuses text such as "256x", whose leading digits alone would
    // parse.
    if (text.empty() || ec != std::errc() || p != pEnd || !IsSpectrogramSegment(n))
        return std::nullopt;
    return static_cast<int>(n);
}

}  // namespace tremvik
