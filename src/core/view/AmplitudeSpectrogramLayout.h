// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tremvik {

struct ViewState;

// The rows of a strip [nTop, nBottom) given to its trace and to its spectrogram.
struct StripParts {
    int nTraceTop = 0, nTraceBottom = 0;
    int nSpectrogramTop = 0, nSpectrogramBottom = 0;  // equal: no spectrogram
};

// Spectrogram off: all the trace's. In place of the trace: all the spectrogram's (the trace
// keeps the rows it is scaled to but is not drawn). Under the trace: the upper half the
// trace's, the lower half the spectrogram's, a row between them for the line that parts them.
StripParts SplitStrip(int nTop, int nBottom, bool bSpectrogram, bool bUnder);

// Sets each shown strip's trace height, centre and bottom and its spectrogram rows from its
// top and bottom and the view's spectrogram switches; LayoutStrips calls it, and so does every
// change of those switches (followed by a Rescale, since the trace's height may change).
void ApplyStripSplit(ViewState& view);

inline constexpr int kSmallestSpectrogramSegment = 16;
inline constexpr int kLargestSpectrogramSegment = 8192;

// The segment length typed in "Spectrogram Settings": a power of two from 16 to 8192 samples.
// The length, or nothing when the text is not one.
std::optional<int> ParseSpectrogramSegment(std::string_view text);
bool IsSpectrogramSegment(long long n);
inline constexpr std::string_view kSpectrogramSegmentRule =
    "The segment length must be a power of two from 16 to 8192 samples.";

}  // namespace tremvik
