// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/picking/StaLtaTrigger.h"
#include "core/picking/TriggerParameters.h"

namespace tremvik {

struct TremvikState;
struct RecordingInfo;

// The parameters Detect Events starts from for a recording of nChannels channels: the usual
// lengths and thresholds, and two channels together (one when there is only one).
TriggerParameters DefaultTriggerParameters(std::size_t nChannels);

// What Detect Events found on the recording's `working` samples, or why it did not run.
struct RecordingTriggers {
    std::vector<Trigger> triggers;
    std::optional<std::string> refusal;
};

// Detect Events on the loaded recording as it is shown (filtered when the filter is on): every
// channel, or the vertical alone. The window and the command line both come here.
RecordingTriggers DetectRecordingTriggers(const TremvikState& state,
                                          const TriggerParameters& params);

// One "ON<TAB>OFF<TAB>PEAK" line per trigger: ISO 8601 UTC times to the millisecond, the
// largest ratio with two decimals.
std::string TriggerLines(const RecordingInfo& rec, std::span<const Trigger> triggers);

}  // namespace tremvik
