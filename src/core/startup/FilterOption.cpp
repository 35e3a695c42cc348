// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/startup/FilterOption.h"

#include "core/dsp/RefreshTraces.h"
#include "core/model/TremvikState.h"
#include "core/startup/CommandLineOptions.h"
#include "core/view/ViewFrame.h"

namespace tremvik {

// Sets the run's filter in the state before switching to Filter mode, because the switch is given
// only the state, the frame and the mode.
bool ApplyFilterOption(const CommandLineOptions& options, TremvikState& state, ViewFrame& frame) {
    if (!options.bFilter || !state.bRecordingLoaded)
        return true;
    state.runFilter = options.runFilter;
    SwitchFilterMode(state, frame, FilterMode::Filter);
    // Success is read from the resulting mode.
    return state.filterMode == FilterMode::Filter;
}

}  // namespace tremvik
