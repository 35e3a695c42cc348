#include "core/startup/UnitsOption.h"

#include "core/dsp/RefreshTraces.h"
#include "core/loading/StationResponses.h"
#include "core/model/TremvikState.h"
#include "core/startup/CommandLineOptions.h"

namespace tremvik {

void ApplyUnitsOptions(const CommandLineOptions& options, TremvikState& state, MainFrame& frame) {
    if (!options.stationXml.empty()) {
        LoadStationResponses(state, frame, options.stationXml);
        if (state.bRecordingLoaded)
            AttachResponses(state, frame, !options.units);
    }
    const TraceUnits units = options.units.value_or(TraceUnits::Counts);
    if (units != state.units.units && state.bRecordingLoaded) {
        state.units.units = units;
        RefreshTraces(state, frame);
    }
}

}  // namespace tremvik
