// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/startup/UnitsOption.h"

#include "core/dsp/RefreshTraces.h"
#include "core/loading/StationResponses.h"
#include "core/model/TremvikState.h"
#include "core/startup/CommandLineOptions.h"
#include "core/view/ViewFrame.h"

namespace tremvik {

// Attaches station responses to a loaded recording, then sets the trace unit and redraws only if
// needed. Responses come first so that the refreshed traces can use them.
void ApplyUnitsOptions(const CommandLineOptions& options, TremvikState& state, ViewFrame& frame) {
    if (!options.stationXml.empty()) {
        LoadStationResponses(state, frame, options.stationXml);
        if (state.bRecordingLoaded)
            AttachResponses(state, frame, !options.units);
    }
    const TraceUnits units = options.units.value_or(TraceUnits::Counts);
    // Traces already scaled to a unit need a refresh even when counts are asked for, or they would
    // keep the old scale.
    const bool bShownInUnits = !state.units.aScale[0].InCounts() ||
                               !state.units.aScale[1].InCounts() ||
                               !state.units.aScale[2].InCounts();
    state.units.units = units;
    if (state.bRecordingLoaded && (units != TraceUnits::Counts || bShownInUnits))
        RefreshTraces(state, frame);
}

}  // namespace tremvik
