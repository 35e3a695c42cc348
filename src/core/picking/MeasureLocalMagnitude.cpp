// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/picking/MeasureLocalMagnitude.h"

#include <cmath>
#include <cstdio>
#include <span>
#include <vector>

#include "core/model/TremvikState.h"

namespace tremvik {

// Turns the picks of a recording into a local magnitude: it collects the horizontal channels that
// have Wood-Anderson data, finds their peak from the S pick on, and puts that peak and the S - P
// distance into the formula. A step that fails sets the error text and leaves the magnitude empty.
// The text function applies the same formula to a given amplitude and S - P interval.
LocalMagnitudeMeasurement MeasureLocalMagnitude(
    const TremvikState& state, const std::array<LargePageVector<double>, 3>& aWoodAnderson,
    std::int64_t nPSample, std::int64_t nSSample, std::optional<std::int64_t> nCodaSample,
    const LocalMagnitudeSettings& settings, const EstimationParameters& params) {
    LocalMagnitudeMeasurement m;
    const RecordingInfo& rec = state.Recording();
    // aWoodAnderson has three entries, so limiting the codes to three keeps the indexes from
    // HorizontalChannels inside it.
    const std::size_t nChannels = std::min<std::size_t>(rec.nChannels, 3);
    std::vector<std::string> codes(rec.aChannelCode.begin(), rec.aChannelCode.begin() + nChannels);
    std::vector<std::span<const double>> traces;
    std::vector<std::size_t> channelOf;
    for (std::size_t c : HorizontalChannels(codes))
        if (!aWoodAnderson[c].empty()) {
            traces.emplace_back(aWoodAnderson[c]);
            // Remembers which channel each trace came from: if channel 1 is empty and channel 2 is
            // not, traces[0] is channel 2.
            channelOf.push_back(c);
        }
    if (traces.empty()) {
        m.error = kNoWoodAndersonHorizontals;
        return m;
    }
    // These tests must precede the casts to size_t below, where a negative sample would become a
    // huge one.
    if (nSSample <= nPSample || nPSample < 0 || nSSample >= rec.nSamples) {
        m.error = "The S pick must follow the P pick within the recording.";
        return m;
    }
    std::optional<std::size_t> coda;
    // A coda pick at or before S is dropped, so the window then runs its full length.
    if (nCodaSample && *nCodaSample > nSSample)
        coda = static_cast<std::size_t>(*nCodaSample);
    const std::optional<PeakAmplitude> peak =
        FindPeakAmplitude(traces, rec.nSamplingRate, static_cast<std::size_t>(nSSample), coda,
                          settings.dWindowSeconds);
    if (!peak) {
        m.error = "No samples after the S pick.";
        return m;
    }
    m.peak = *peak;
    // The search counts within traces; this turns its index back into the recording's channel.
    m.peak.nChannel = channelOf[peak->nChannel];
    // The shown traces are in mm, the conversion takes m: a peak of 2.08 mm at gain 2080 becomes
    // 0.00208 m and then 1000 nm.
    m.dAmplitudeNm =
        WoodAndersonNanometres(peak->dAmplitude / 1000.0, kShownWoodAndersonMagnification);
    m.time = InstantOfIndex(rec, static_cast<std::int64_t>(peak->nSample));
    m.windowBegin = InstantOfIndex(rec, static_cast<std::int64_t>(peak->nWindowBegin));
    // The end is exclusive and can lie past the last sample, since the search does not clip it to
    // the trace.
    m.windowEnd = InstantOfIndex(rec, static_cast<std::int64_t>(peak->nWindowEnd));
    m.dDistanceKm =
        EstimatedDistanceKm(params, static_cast<double>(nSSample - nPSample) / rec.nSamplingRate);
    m.magnitude = LocalMagnitude(m.dAmplitudeNm, m.dDistanceKm, settings.constants);
    // The peak, its times and the distance stay filled in even when no magnitude results.
    if (!m.magnitude)
        m.error = "The distance of the S - P estimate is not positive.";
    return m;
}

std::string LocalMagnitudeText(double dAmplitudeNm, const EstimationParameters& params,
                               double dIntervalSP, const LocalMagnitudeConstants& constants) {
    const std::optional<double> ml =
        LocalMagnitude(dAmplitudeNm, EstimatedDistanceKm(params, dIntervalSP), constants);
    if (!ml || !std::isfinite(*ml))
        return std::string(EstimationText::Undefined);
    char sz[40];
    std::snprintf(sz, sizeof sz, "%.2f", *ml);
    return sz;
}

}  // namespace tremvik
