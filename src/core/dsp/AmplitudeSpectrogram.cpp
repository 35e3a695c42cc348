// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dsp/AmplitudeSpectrogram.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

#include "core/base/ParallelWork.h"
#include "core/dsp/RealFft.h"

namespace tremvik {

namespace {

// Integer division in C++ truncates towards zero, which would round a negative start up. For -130
// / 128 the quotient is -1 with a remainder, and as the signs differ the result is -2. b must not
// be 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The sign is tested first, so the cast to unsigned sees no negative start. A segment that ends
// exactly at nCount still fits.
bool Inside(std::int64_t nStart, std::size_t nSegment, std::size_t nCount) {
    return nStart >= 0 && static_cast<std::uint64_t>(nStart) + nSegment <= nCount;
}

// Power per bin of one segment, as the squared amplitude of a sine at that bin.
template <typename T>
void SegmentPower(const T* pX, const std::vector<double>& window, double dScale, const RealFft& fft,
                  std::vector<double>& work, std::vector<std::complex<double>>& bins, float* pOut) {
    const std::size_t n = window.size();
    double dSum = 0.0;
    for (std::size_t i = 0; i < n; ++i) dSum += static_cast<double>(pX[i]);
    const double dMean = dSum / static_cast<double>(n);
    // The mean goes before the window is applied: a windowed offset would spread from bin 0 into
    // bin 1 and hide low frequencies there.
    for (std::size_t i = 0; i < n; ++i) work[i] = (static_cast<double>(pX[i]) - dMean) * window[i];
    fft.Forward(work.data(), bins.data());
    const std::size_t nBins = bins.size();
    for (std::size_t k = 0; k < nBins; ++k) {
        // The one-sided spectrum doubles every bin but DC and (for even n) Nyquist.
        const bool bEdge = k == 0 || (n % 2 == 0 && k == nBins - 1);
        // For a sine of amplitude A, |X| is A * sum(w) / 2, so the norm is A² * sum² / 4. Times
        // dScale = 1 / sum² and 4 that gives A².
        const double dPower = std::norm(bins[k]) * dScale * (bEdge ? 1.0 : 4.0);
        pOut[k] = static_cast<float>(dPower);
    }
}

}  // namespace

// Picks the segments per column from the samples per pixel, then lays the columns on a fixed grid.
// With a hop of 128, segments of 256 and 1024 samples per pixel, a column averages 8 segments,
// spans 1024 samples and has its centre 576 samples after its first start.
SpectrogramColumns PlanSpectrogramColumns(const SpectrogramSettings& s, std::int64_t nFirst,
                                          std::int64_t nLast, std::size_t nPixels) {
    SpectrogramColumns c;
    const auto nHop = static_cast<std::int64_t>(std::max<std::size_t>(s.nHop, 1));
    const double dPerPixel = static_cast<double>(std::max<std::int64_t>(nLast - nFirst, 1)) /
                             static_cast<double>(std::max<std::size_t>(nPixels, 1));
    // Zoomed in below one hop per pixel the quotient truncates to 0 and is raised to 1; columns
    // are then wider than a pixel.
    c.nSegmentsPerColumn =
        std::max<std::size_t>(1, static_cast<std::size_t>(dPerPixel / static_cast<double>(nHop)));
    const auto nSpan = static_cast<std::int64_t>(c.nSegmentsPerColumn) * nHop;
    const auto nCentre = (static_cast<std::int64_t>(c.nSegmentsPerColumn - 1) * nHop +
                          static_cast<std::int64_t>(s.nSegment)) /
                         2;
    // Rounding down to a whole span keeps the grid independent of the view and puts the first
    // centre at or before nFirst. With nFirst 0, a centre offset of 576 and a span of 1024 the
    // start is -1024, so callers must expect negative starts.
    c.nFirstStart = FloorDiv(nFirst - nCentre, nSpan) * nSpan;
    const std::int64_t nAfter = std::max<std::int64_t>(nLast - (c.nFirstStart + nCentre), 0);
    // The division rounds up, and the extra column puts the last centre at or beyond nLast.
    c.nColumns = static_cast<std::size_t>((nAfter + nSpan - 1) / nSpan) + 1;
    return c;
}

double SpectrogramColumnCentre(const SpectrogramSettings& s, const SpectrogramColumns& c,
                               std::size_t nColumn) {
    const double dHop = static_cast<double>(s.nHop);
    return static_cast<double>(c.nFirstStart) +
           static_cast<double>(nColumn * c.nSegmentsPerColumn) * dHop +
           (static_cast<double>(c.nSegmentsPerColumn - 1) * dHop +
            static_cast<double>(s.nSegment)) /
               2.0;
}

double SpectrogramRowFrequency(std::size_t nRow, std::size_t nRows, double dLowest, double dHighest,
                               bool bLog) {
    // A single row would divide by 0, so it takes t = 1, the highest frequency.
    const double t =
        nRows > 1 ? 1.0 - static_cast<double>(nRow) / static_cast<double>(nRows - 1) : 1.0;
    // Equal steps of t multiply the frequency by an equal factor: 1 to 100 Hz over three rows
    // gives 100, 10 and 1. A limit of 0 or less falls through to the linear spacing.
    if (bLog && dLowest > 0 && dHighest > 0)
        return dLowest * std::pow(dHighest / dLowest, t);
    return dLowest + (dHighest - dLowest) * t;
}

SpectrogramCache::SpectrogramCache(SpectrogramSettings settings, std::size_t nMaxSegments)
    : m_settings(settings), m_nMaxSegments(nMaxSegments), m_window(settings.nSegment) {
    m_settings.nHop = std::max<std::size_t>(m_settings.nHop, 1);
    const std::size_t n = m_settings.nSegment;
    // For a segment length of 0 or 1 the sum stays 0, and the scale below becomes 0 instead of a
    // division by 0.
    double dSum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        // Dividing by n and not n - 1 makes the window periodic: n = 4 gives 0, 0.5, 1, 0.5.
        m_window[i] = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) /
                                           static_cast<double>(n));
        dSum += m_window[i];
    }
    // A sine of amplitude A at a bin gives |X| = A * sum(w) / 2 there.
    m_dScale = dSum > 0 ? 1.0 / (dSum * dSum) : 0.0;
}

std::vector<float> SpectrogramCache::Compute(const double* pX, std::size_t nCount,
                                             const SpectrogramColumns& columns) {
    return ComputeOf(pX, nCount, columns);
}

std::vector<float> SpectrogramCache::Compute(const std::int32_t* pX, std::size_t nCount,
                                             const SpectrogramColumns& columns) {
    return ComputeOf(pX, nCount, columns);
}

// Works in separate passes: list the segments not yet cached, transform them in parallel, store
// them, then average per column in parallel. The map changes only between the parallel passes, on
// the calling thread, so the tasks that read it need no lock.
template <typename T>
std::vector<float> SpectrogramCache::ComputeOf(const T* pX, std::size_t nCount,
                                               const SpectrogramColumns& columns) {
    const std::size_t nSegment = m_settings.nSegment;
    const std::size_t nBins = SpectrogramBins(m_settings);
    const auto nHop = static_cast<std::int64_t>(m_settings.nHop);
    const std::size_t nPer = std::max<std::size_t>(columns.nSegmentsPerColumn, 1);
    // A column that finds no segment inside the signal is skipped further down and keeps this NaN.
    std::vector<float> out(columns.nColumns * nBins, std::numeric_limits<float>::quiet_NaN());
    if (nSegment < 2 || columns.nColumns == 0)
        return out;

    // The start sample is also the cache key, so each pass must compute it the same way. The hop
    // is at least 1, so no two pairs (c, j) share a start and the list of missing segments has no
    // duplicates.
    const auto start = [&](std::size_t c, std::size_t j) {
        return columns.nFirstStart + static_cast<std::int64_t>(c * nPer + j) * nHop;
    };
    std::vector<std::int64_t> missing;
    for (std::size_t c = 0; c < columns.nColumns; ++c)
        for (std::size_t j = 0; j < nPer; ++j)
            if (const std::int64_t s = start(c, j);
                Inside(s, nSegment, nCount) && !m_segments.contains(s))
                missing.push_back(s);

    // One slot per missing segment: each task writes only the slots of its own range, while the
    // work buffers are made anew inside each task.
    std::vector<std::vector<float>> fresh(missing.size());
    const RealFft fft(nSegment);
    ParallelFor(missing.size(), 64, 1, [&](std::size_t nBegin, std::size_t nEnd) {
        std::vector<double> work(nSegment);
        std::vector<std::complex<double>> bins(nBins);
        for (std::size_t i = nBegin; i < nEnd; ++i) {
            fresh[i].resize(nBins);
            SegmentPower(pX + missing[i], m_window, m_dScale, fft, work, bins, fresh[i].data());
        }
    });
    for (std::size_t i = 0; i < missing.size(); ++i)
        m_segments.emplace(missing[i], std::move(fresh[i]));

    // The mean is taken over power and turned into dB afterwards. Powers of 1 and 0.01 average to
    // 0.505, about -3 dB, where the mean of their dB values would be -10.
    ParallelFor(columns.nColumns, 16, 1, [&](std::size_t nBegin, std::size_t nEnd) {
        std::vector<double> sum(nBins);
        for (std::size_t c = nBegin; c < nEnd; ++c) {
            std::fill(sum.begin(), sum.end(), 0.0);
            std::size_t nUsed = 0;
            for (std::size_t j = 0; j < nPer; ++j) {
                const auto it = m_segments.find(start(c, j));
                if (it == m_segments.end())
                    continue;
                for (std::size_t k = 0; k < nBins; ++k) sum[k] += it->second[k];
                ++nUsed;
            }
            if (nUsed == 0)
                continue;
            float* pOut = out.data() + c * nBins;
            for (std::size_t k = 0; k < nBins; ++k) {
                const double dPower = sum[k] / static_cast<double>(nUsed);
                // The logarithm of 0 is not finite, so silence reads the floor value; NaN stays
                // reserved for columns without data.
                pOut[k] = dPower > 0 ? std::max(kSpectrogramFloorDb,
                                                static_cast<float>(10.0 * std::log10(dPower)))
                                     : kSpectrogramFloorDb;
            }
        }
    });

    // Trimming comes after the averages, because it moves the vectors out of the old map. The
    // limit is not a hard one: a view that needs more segments than that keeps them all.
    if (m_segments.size() > m_nMaxSegments) {
        // Keep what this view uses; the rest is what a scroll has left behind.
        std::unordered_map<std::int64_t, std::vector<float>> kept;
        for (std::size_t c = 0; c < columns.nColumns; ++c)
            for (std::size_t j = 0; j < nPer; ++j)
                if (auto it = m_segments.find(start(c, j)); it != m_segments.end())
                    kept.emplace(it->first, std::move(it->second));
        m_segments = std::move(kept);
    }
    return out;
}

std::vector<float> ComputeSpectrogram(const SpectrogramSettings& s, std::span<const double> x,
                                      const SpectrogramColumns& columns) {
    // With the largest possible limit the trimming never runs, which would be wasted work for a
    // cache that lives for one call.
    SpectrogramCache cache(s, std::numeric_limits<std::size_t>::max());
    return cache.Compute(x.data(), x.size(), columns);
}

std::vector<float> ComputeSpectrogram(const SpectrogramSettings& s, std::span<const std::int32_t> x,
                                      const SpectrogramColumns& columns) {
    SpectrogramCache cache(s, std::numeric_limits<std::size_t>::max());
    return cache.Compute(x.data(), x.size(), columns);
}

}  // namespace tremvik
