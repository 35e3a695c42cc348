// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "core/picking/TriggerParameters.h"

namespace tremvik {

struct CommandLineOptions;
struct TremvikState;

// The command line's trigger options over Detect Events' defaults for nChannels channels.
TriggerParameters TriggerParametersOf(const CommandLineOptions& options, std::size_t nChannels);

// `tremvik --triggers`: the trigger lines of the loaded recording, or false with the reason
// the parameters were refused.
bool TriggerRowsOf(const TremvikState& state, const CommandLineOptions& options, std::string& text,
                   std::string& refusal);

}  // namespace tremvik
