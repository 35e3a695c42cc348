// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/picking/MeasureLocalMagnitude.h"
#include "core/picking/SavedPicks.h"

namespace tremvik {

struct TremvikState;

// ML of P and S (and the coda, which may end the window early) on the horizontals corrected
// to Wood-Anderson from the recording's counts, whatever unit is shown; the conversion's
// faults in `messages`.
LocalMagnitudeMeasurement LocalMagnitudeOfPicks(const TremvikState& state, std::int64_t nPSample,
                                                std::int64_t nSSample,
                                                std::optional<std::int64_t> nCodaSample,
                                                std::vector<std::string>& messages);

// Tools > Estimate...: the amplitude of the picks kept in the state for the dialog, the
// marker and the saved picks; reset when there is none.
void MeasureAmplitudeOfPicks(TremvikState& state);

// File > Save Picks...: the amplitude of each event's own P and S (and coda), on one
// conversion; the current event's is kept in the state as MeasureAmplitudeOfPicks keeps it.
EventAmplitudes MeasureAmplitudesOfEvents(TremvikState& state);

}  // namespace tremvik
