// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <vector>

#include "core/dsp/AmplitudeSpectrogram.h"

namespace tremvik {

struct TremvikState;

inline constexpr float kSpectrogramRangeDb = 100.0f;  // the colour scale below its top

// What a strip shows of its channel's spectrogram over the visible stretch: nRows rows of
// frequency (row 0 the Nyquist frequency, the last dLowHz: 0 Hz, or with View > Spectrogram Log
// Frequency that of bin 1 and the rows spaced by the logarithm), one column per planned
// column at window x = anX[c]; values in dB, NaN where no segment fits.
struct SpectrogramPicture {
    std::size_t nColumns = 0;
    std::size_t nRows = 0;
    std::vector<float> db;   // row-major: db[r * nColumns + c]
    std::vector<int> anX;    // left edge of each column; anX[nColumns] the right edge
    float fTopDb = 0.0f;     // the largest value shown
    float fBottomDb = 0.0f;  // fTopDb - kSpectrogramRangeDb
    double dHighHz = 0.0;    // the frequency of row 0
    double dLowHz = 0.0;     // the frequency of the last row
    bool bLog = false;
};

// From `working` of channel nChannel (so it shows the filter in force), for a strip nWidth
// pixels wide; the cache keeps the segments a scroll keeps. Empty without a recording.
SpectrogramPicture SpectrogramOfStrip(const TremvikState& state, int nChannel, int nWidth,
                                      std::size_t nRows, SpectrogramCache& cache);

}  // namespace tremvik
