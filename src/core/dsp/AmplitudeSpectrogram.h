// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace tremvik {

struct SpectrogramSettings {
    std::size_t nSegment = 256;  // samples of each Hann-windowed segment
    std::size_t nHop = 128;      // samples between segment starts: 50 % overlap
};

inline std::size_t SpectrogramBins(const SpectrogramSettings& s) {
    return s.nSegment / 2 + 1;
}

// Columns on the grid of segment starts: column c averages the power of nSegmentsPerColumn
// consecutive segments starting at nFirstStart + (c * nSegmentsPerColumn + j) * nHop. With
// nFirstStart a multiple of nSegmentsPerColumn * nHop the grid is the same whatever the view
// shows, so a scroll reuses the columns it keeps.
struct SpectrogramColumns {
    std::int64_t nFirstStart = 0;
    std::size_t nSegmentsPerColumn = 1;
    std::size_t nColumns = 0;
};

// The columns that cover samples [nFirst, nLast) of a view nPixels wide: about one column per
// pixel, each averaging every segment whose hop falls in it (so nothing between columns is
// left out), never less than one segment per column.
SpectrogramColumns PlanSpectrogramColumns(const SpectrogramSettings& s, std::int64_t nFirst,
                                          std::int64_t nLast, std::size_t nPixels);

// The sample at the centre of column c (fractional for an even count of segments).
double SpectrogramColumnCentre(const SpectrogramSettings& s, const SpectrogramColumns& c,
                               std::size_t nColumn);

// The frequency of bin k in Hz.
inline double SpectrogramBinFrequency(const SpectrogramSettings& s, std::size_t k,
                                      double dSamplingRate) {
    return static_cast<double>(k) * dSamplingRate / static_cast<double>(s.nSegment);
}

// The frequency of display row r of nRows (row 0 at the top, dHighest; the last row dLowest),
// spaced evenly in frequency or, with bLog, in its logarithm (dLowest above 0 then).
double SpectrogramRowFrequency(std::size_t nRow, std::size_t nRows, double dLowest, double dHighest,
                               bool bLog);

// The lowest frequency a log axis can show: that of bin 1.
inline double SpectrogramLowestLogFrequency(const SpectrogramSettings& s, double dSamplingRate) {
    return SpectrogramBinFrequency(s, 1, dSamplingRate);
}

inline constexpr float kSpectrogramFloorDb = -200.0f;

// The amplitude spectrum of each column in dB (20 log10, so a sine of amplitude A reads
// 20 log10 A at its bin): each segment has its mean removed and is Hann-windowed (periodic)
// before FFTW's transform. Segments that reach outside x[0 .. n) are left out of a column; a
// column with none reads NaN in every bin. Kept per segment start, so that the columns of the
// next call that share segments with this one cost no transform. Not thread-safe itself; its
// transforms run on the shared pool.
class SpectrogramCache {
public:
    explicit SpectrogramCache(SpectrogramSettings settings = {},
                              std::size_t nMaxSegments = 1 << 15);

    const SpectrogramSettings& Settings() const { return m_settings; }

    // Forgets every segment: call when the signal changes (a filter switched, another file).
    void Clear() { m_segments.clear(); }

    // The columns of x (nCount samples), bins of column c at [c * bins, (c + 1) * bins). The
    // cache holds segments of one signal: Clear it when the signal changes.
    std::vector<float> Compute(const double* pX, std::size_t nCount,
                               const SpectrogramColumns& columns);
    std::vector<float> Compute(const std::int32_t* pX, std::size_t nCount,
                               const SpectrogramColumns& columns);

    std::size_t CachedSegments() const { return m_segments.size(); }

private:
    template <typename T>
    std::vector<float> ComputeOf(const T* pX, std::size_t nCount,
                                 const SpectrogramColumns& columns);

    SpectrogramSettings m_settings;
    std::size_t m_nMaxSegments;
    std::vector<double> m_window;
    double m_dScale = 1.0;                                            // power of an amplitude
    std::unordered_map<std::int64_t, std::vector<float>> m_segments;  // power per bin
};

// The same without a cache: the columns of one call.
std::vector<float> ComputeSpectrogram(const SpectrogramSettings& s, std::span<const double> x,
                                      const SpectrogramColumns& columns);
std::vector<float> ComputeSpectrogram(const SpectrogramSettings& s, std::span<const std::int32_t> x,
                                      const SpectrogramColumns& columns);

}  // namespace tremvik
