// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dsp/AmplitudeSpectrogramView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/model/TremvikState.h"
#include "core/view/ViewOperations.h"

namespace tremvik {

// Turns the scroll position and zoom into a sample range, plans columns over it, fetches their dB
// values from the cache and rearranges them into rows with the highest frequency first. Each early
// return gives a picture with nColumns 0, so callers can test that before using the vectors.
SpectrogramPicture SpectrogramOfStrip(const TremvikState& state, int nChannel, int nWidth,
                                      std::size_t nRows, SpectrogramCache& cache) {
    SpectrogramPicture picture;
    const RecordingInfo& rec = state.Recording();
    if (!state.bRecordingLoaded || rec.nSamplingRate == 0 || nWidth <= 0 || nRows == 0 ||
        nChannel < 0 || nChannel >= 3)
        return picture;
    const SampleArray& working = state.buffers.working[nChannel];
    const std::size_t nCount = std::min<std::size_t>(working.size(), rec.nSamples);
    const ViewState& view = state.view;
    const double dDecimation = std::max(view.nDecimation, 1);
    const double dMagnification = std::max(view.nMagnification, 1);
    // The samples at the strip's columns, as the time axis has them.
    const double dFirst = static_cast<double>(view.nScrollPos / PointsPerBlock(view)) * dDecimation;
    // A strip of 1000 pixels at decimation 4 and magnification 1 covers 4000 samples, cut at the
    // end of the recording. Scrolled past that end, nothing is left and the picture stays empty.
    const double dLast = std::min<double>(static_cast<double>(nCount),
                                          dFirst + nWidth * dDecimation / dMagnification);
    if (dLast <= dFirst)
        return picture;
    const SpectrogramSettings& settings = cache.Settings();
    const SpectrogramColumns columns =
        PlanSpectrogramColumns(settings, static_cast<std::int64_t>(dFirst),
                               static_cast<std::int64_t>(dLast), static_cast<std::size_t>(nWidth));
    const std::vector<float> values = cache.Compute(working.data(), nCount, columns);
    const std::size_t nBins = SpectrogramBins(settings);
    const double dRate = rec.nSamplingRate;
    picture.nColumns = columns.nColumns;
    picture.nRows = nRows;
    picture.dHighHz = dRate / 2.0;
    picture.bLog = view.bSpectrogramLog;
    picture.dLowHz = picture.bLog ? SpectrogramLowestLogFrequency(settings, dRate) : 0.0;
    picture.db.assign(nRows * columns.nColumns, std::numeric_limits<float>::quiet_NaN());
    // Each column spans the hops it averages: from its first segment's centre on.
    const double dSpan = static_cast<double>(columns.nSegmentsPerColumn * settings.nHop);
    auto xOf = [&](double dSample) {
        return static_cast<int>(std::lround((dSample - dFirst) * dMagnification / dDecimation));
    };
    // With one segment per column, a hop of 128 and segments of 256, a column centred on sample
    // 128 runs from 64 to 192, where the next begins. The first edge can be negative, as the grid
    // may start before the view.
    for (std::size_t c = 0; c < columns.nColumns; ++c)
        picture.anX.push_back(xOf(SpectrogramColumnCentre(settings, columns, c) - dSpan / 2.0));
    if (columns.nColumns > 0)
        picture.anX.push_back(
            xOf(SpectrogramColumnCentre(settings, columns, columns.nColumns - 1) + dSpan / 2.0));
    float fTop = -std::numeric_limits<float>::infinity();
    for (std::size_t r = 0; r < nRows; ++r) {
        const double dHz =
            SpectrogramRowFrequency(r, nRows, picture.dLowHz, picture.dHighHz, picture.bLog);
        // Takes the nearest bin: 100 Hz at a rate of 1000 with 256 samples is 25.6, so bin 26. The
        // limit matters for odd segment lengths: with 5 samples the Nyquist row rounds from 2.5 to
        // 3, but the last bin is 2.
        const auto nBin = std::min<std::size_t>(
            nBins - 1, static_cast<std::size_t>(std::lround(dHz * settings.nSegment / dRate)));
        for (std::size_t c = 0; c < columns.nColumns; ++c) {
            const float f = values[c * nBins + nBin];
            picture.db[r * columns.nColumns + c] = f;
            // NaN marks columns without data and must not enter the maximum.
            if (std::isfinite(f))
                fTop = std::max(fTop, f);
        }
    }
    // With no finite value at all fTop is still minus infinity, so the colour scale falls back to
    // a top of 0 dB.
    picture.fTopDb = std::isfinite(fTop) ? fTop : 0.0f;
    picture.fBottomDb = picture.fTopDb - kSpectrogramRangeDb;
    return picture;
}

}  // namespace tremvik
