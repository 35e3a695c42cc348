// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Instant.h"
#include "core/base/LargePageAllocator.h"
#include "core/picking/Estimation.h"
#include "core/picking/LocalMagnitude.h"
#include "core/picking/LocalMagnitudeSettings.h"

namespace tremvik {

struct TremvikState;

// ML of the recording in memory: the largest zero-to-peak amplitude
// of the horizontal channels that could be corrected, from the S pick over the window (or to
// the coda pick when earlier), and the distance of the S - P estimate.
struct LocalMagnitudeMeasurement {
    PeakAmplitude peak;         // on the shown (2080-gain) traces, in mm
    double dAmplitudeNm = 0.0;  // at magnification 1
    Instant time;               // of the peak's sample
    Instant windowBegin, windowEnd;
    double dDistanceKm = 0.0;
    std::optional<double> magnitude;
    std::string error;  // why there is no measurement
};

inline constexpr std::string_view kNoWoodAndersonHorizontals =
    "No horizontal channel in Wood-Anderson: the local magnitude needs station responses.";

// aWoodAnderson: each channel on the 2080-gain Wood-Anderson in mm, empty where there is none.
LocalMagnitudeMeasurement MeasureLocalMagnitude(
    const TremvikState& state, const std::array<LargePageVector<double>, 3>& aWoodAnderson,
    std::int64_t nPSample, std::int64_t nSSample, std::optional<std::int64_t> nCodaSample,
    const LocalMagnitudeSettings& settings, const EstimationParameters& params);

// The estimation dialog's ML: "%.2f" of the amplitude at the distance of x1, or "undefined".
std::string LocalMagnitudeText(double dAmplitudeNm, const EstimationParameters& params,
                               double dIntervalSP, const LocalMagnitudeConstants& constants);

}  // namespace tremvik
