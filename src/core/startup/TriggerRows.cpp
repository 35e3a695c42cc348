// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/startup/TriggerRows.h"

#include "core/model/TremvikState.h"
#include "core/picking/RecordingTriggers.h"
#include "core/startup/CommandLineOptions.h"

namespace tremvik {

// Lays the trigger options given on the command line over the defaults for the channel count, runs
// the detection on the loaded recording and turns the result into text. An option left out keeps
// its default.
TriggerParameters TriggerParametersOf(const CommandLineOptions& options, std::size_t nChannels) {
    TriggerParameters params = DefaultTriggerParameters(nChannels);
    params.dStaSeconds = options.sta.value_or(params.dStaSeconds);
    params.dLtaSeconds = options.lta.value_or(params.dLtaSeconds);
    params.dOn = options.on.value_or(params.dOn);
    params.dOff = options.off.value_or(params.dOff);
    params.nCoincidence = options.coincidence.value_or(params.nCoincidence);
    // Copied without a fallback, so it replaces the default even when the option was not given.
    params.bVerticalOnly = options.bVerticalOnly;
    return params;
}

bool TriggerRowsOf(const TremvikState& state, const CommandLineOptions& options, std::string& text,
                   std::string& refusal) {
    const RecordingTriggers found =
        DetectRecordingTriggers(state, TriggerParametersOf(options, state.Recording().nChannels));
    // On a refusal only the reason is set, and text keeps what the caller had in it.
    if (found.refusal) {
        refusal = *found.refusal;
        return false;
    }
    text = TriggerLines(state.Recording(), found.triggers);
    return true;
}

}  // namespace tremvik
