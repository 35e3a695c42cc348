// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/SampleArray.h"
#include "core/model/TraceUnits.h"

namespace tremvik {

struct TremvikState;

// "counts", "velocity", "displacement", "acceleration", "wood-anderson" (--units).
std::optional<TraceUnits> TraceUnitsOfName(std::string_view name);
// "m/s", "m", "m/s^2", "mm" (Wood-Anderson trace at the classic magnification); "" for counts.
std::string_view UnitText(TraceUnits units);

inline constexpr std::string_view kNoResponsesLoaded =
    "No station responses are loaded (File > Load Station Responses...); the traces stay in "
    "counts.";

// The channels of `counts` (the recording's, as loaded or filtered, each counted at its
// `TremvikState::aUnits` scale, so that a floating-point channel starts from the file's own
// values) in `units`, without changing the recording: the corrected
// traces in full precision (empty for a channel that stays in counts), their units, and why a
// channel could not be converted.
struct ConvertedChannels {
    std::array<LargePageVector<double>, 3> aCorrected;
    std::array<ChannelUnitScale, 3> aScale;
    std::vector<std::string> messages;
};
ConvertedChannels ConvertChannels(const TremvikState& state, TraceUnits units,
                                  const std::array<SampleArray, 3>& counts);

// Turns each channel of `working` into the chosen unit: with an attached response, corrected
// in the frequency domain; with only a sensitivity, in velocity, divided by it (flat). The
// corrected traces are kept in full precision and `working` holds them at a per-channel scale.
// A channel that cannot be converted stays in counts; the returned messages say why, naming
// the channel.
std::vector<std::string> ApplyUnits(TremvikState& state);

// The text of a value in a channel's unit: "2.3e-06 m/s"; in counts the whole number.
std::string ValueInUnit(double dCounts, const ChannelUnitScale& scale);

}  // namespace tremvik
