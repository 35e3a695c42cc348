#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/base/Instant.h"
#include "core/picking/Estimation.h"
#include "core/picking/LocalMagnitude.h"
#include "core/picking/LocalMagnitudeSettings.h"

namespace tremvik {

struct TremvikState;

// ML of the recording in memory, shown in Wood-Anderson: the largest zero-to-peak amplitude
// of the horizontal channels that could be corrected, from the S pick over the window (or to
// the coda pick when earlier), and the distance of the S - P estimate.
struct LocalMagnitudeMeasurement {
    PeakAmplitude peak;         // on the shown (2080-gain) traces, in mm
    double dAmplitudeNm = 0.0;  // at magnification 1
    Instant time;               // of the peak's sample
    Instant windowBegin, windowEnd;
    double dDistanceKm = 0.0;
    std::optional<double> magnitude;
    std::string szError;  // why there is no measurement
};

inline constexpr std::string_view kNoWoodAndersonHorizontals =
    "No horizontal channel in Wood-Anderson: the local magnitude needs station responses.";

LocalMagnitudeMeasurement MeasureLocalMagnitude(const TremvikState& state, std::int64_t nPSample,
                                                std::int64_t nSSample,
                                                std::optional<std::int64_t> nCodaSample,
                                                const LocalMagnitudeSettings& settings,
                                                const EstimationParameters& params);

}  // namespace tremvik
