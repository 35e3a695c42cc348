// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tremvik {

// ML = log10 A + dLogDistance log10 R + dLinearDistance R + dConstant, with A in nm on a
// Wood-Anderson response of magnification 1 and R the hypocentral distance in km (IASPEI).
struct LocalMagnitudeConstants {
    double dLogDistance = 1.11;
    double dLinearDistance = 0.00189;
    double dConstant = -2.09;
};

// Nothing unless A and R are positive.
std::optional<double> LocalMagnitude(double dAmplitudeNm, double dDistanceKm,
                                     const LocalMagnitudeConstants& constants = {});

// A trace amplitude in m at dMagnification, in nm at magnification 1.
double WoodAndersonNanometres(double dTraceMetres, double dMagnification);

// The channels Wood-Anderson amplitudes are read on: codes ending in N and E, or 1 and 2;
// with no code at all, channels 2 and 3 (indexes 1 and 2) of those there are.
std::vector<std::size_t> HorizontalChannels(const std::vector<std::string>& codes);

struct PeakAmplitude {
    double dAmplitude = 0.0;   // zero to peak, in the traces' unit
    std::size_t nSample = 0;   // of the trace
    std::size_t nChannel = 0;  // index into the traces given
    // The window searched, [begin, end) in samples (QuakeML's timeWindow).
    std::size_t nWindowBegin = 0;
    std::size_t nWindowEnd = 0;
};

// The largest |x| of the traces from sample nSPick over dWindowSeconds, or up to the coda
// pick when that comes earlier; nothing when the window holds no sample.
inline constexpr double kDefaultAmplitudeWindowSeconds = 10.0;
std::optional<PeakAmplitude> FindPeakAmplitude(
    std::span<const std::span<const double>> traces, double dSampleRate, std::size_t nSPick,
    std::optional<std::size_t> nCodaPick = {},
    double dWindowSeconds = kDefaultAmplitudeWindowSeconds);

}  // namespace tremvik
