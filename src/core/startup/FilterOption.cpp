#include "core/startup/FilterOption.h"

#include "core/dsp/RefreshTraces.h"
#include "core/model/TremvikState.h"
#include "core/startup/CommandLineOptions.h"

namespace tremvik {

void ApplyFilterOption(const CommandLineOptions& options, TremvikState& state, MainFrame& frame) {
    if (options.bFilter && state.bRecordingLoaded)
        SwitchFilterMode(state, frame, FilterMode::Filter);
}

}  // namespace tremvik
