/*
 * Switches to filter mode if the option asks for it and a recording is loaded.
 */
#include "dsp/FilterOption.h"

#include "app/CommandLineOptions.h"
#include "app/TremvikState.h"
#include "dsp/RefreshTraces.h"

void ApplyFilterOption(const CommandLineOptions& options, TremvikState& state, MainFrame& frame) {
    if (options.bFilter && state.bRecordingLoaded)
        SwitchFilterMode(state, frame, FilterMode::Filter);
}
