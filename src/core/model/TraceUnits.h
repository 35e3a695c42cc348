// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/LargePageAllocator.h"
#include "core/model/StationInventory.h"

namespace tremvik {

// What the traces are shown and measured in (View > Units, --units).
enum class TraceUnits { Counts, Velocity, Displacement, Acceleration, WoodAnderson };

// Wood-Anderson traces are shown at the classic instrument's static magnification.
inline constexpr double kShownWoodAndersonMagnification = 2080.0;

// A channel's samples in a unit: value = count × dScale in unit. Counts: scale 1, no unit.
// The integer arrays the view draws then hold the corrected trace at this scale.
struct ChannelUnitScale {
    double dScale = 1.0;
    std::string unit;  // "m/s", "m", "m/s²", "mm" (Wood-Anderson); empty: counts
    bool InCounts() const { return unit.empty(); }
};

// View > Units > Response Settings...: the pre-filter's corners in Hz (unset: from the
// response's flat band) and the water level in dB below the response's peak.
struct ResponseSettings {
    std::optional<std::array<double, 4>> preFilter;
    double dWaterLevelDb = 60.0;
};

// The Wood-Anderson amplitude of the picks (Tools > Estimate...): its value at magnification
// 1, its sample and channel, and the window searched [begin, end) in samples.
struct AmplitudeMeasurement {
    double dAmplitudeNm = 0.0;
    std::int64_t nSample = 0;
    std::size_t nChannel = 0;
    std::int64_t nWindowBegin = 0;
    std::int64_t nWindowEnd = 0;
};

// The station responses and the units of the recording in memory.
struct UnitsState {
    TraceUnits units = TraceUnits::Counts;
    ResponseSettings settings;
    StationInventory inventory;  // every StationXML file loaded in this run
    // The response attached to each loaded channel, or why there is none.
    std::array<std::optional<ChannelResponse>, 3> aResponse;
    std::array<std::string, 3> aResponseCode;  // NET.STA.LOC.CHA the response was found for
    std::array<std::string, 3> aFault;
    // Settings > Channel Sensitivity...: counts per m/s of each channel; 0: none.
    std::array<double, 3> adSensitivity{};
    // The shown channels' scale, and the corrected traces in full precision (empty in counts).
    std::array<ChannelUnitScale, 3> aScale;
    std::array<LargePageVector<double>, 3> aCorrected;
    std::optional<AmplitudeMeasurement> amplitude;
};

}  // namespace tremvik
