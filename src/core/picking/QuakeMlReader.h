// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Instant.h"
#include "core/picking/SavedPicks.h"

namespace tremvik {

// One pick as the program's QuakeML holds it, before it is matched to a recording.
struct FilePick {
    std::string phaseHint;
    std::string timeText;  // as written
    Instant time;
    // Why the pick cannot be taken as the program writes one (a time or a number that is none);
    // empty when it can.
    std::string damage;
    std::optional<double> uncertainty, lowerUncertainty, upperUncertainty;
    bool bWaveformId = false;  // the pick names its stream
    StreamCodes codes;
    std::string onset, polarity;
};

struct FileEvent {
    std::vector<FilePick> picks;
};

// A QuakeML file as the program writes it: its events in their order, or why the whole file is
// refused (not well-formed, not QuakeML 1.2, not written by the program).
struct PickFile {
    std::optional<std::string> refusal;
    std::vector<FileEvent> events;
};

PickFile ReadQuakeMlPicks(std::string_view text);

}  // namespace tremvik
