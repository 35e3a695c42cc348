// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/startup/FilterOption.h"

#include "core/dsp/RefreshTraces.h"
#include "core/model/TremvikState.h"
#include "core/startup/CommandLineOptions.h"
#include "core/view/ViewFrame.h"

namespace tremvik {

void ApplyFilterOption(const CommandLineOptions& options, TremvikState& state, ViewFrame& frame) {
    if (options.bFilter && state.bRecordingLoaded)
        SwitchFilterMode(state, frame, FilterMode::Filter);
}

}  // namespace tremvik
