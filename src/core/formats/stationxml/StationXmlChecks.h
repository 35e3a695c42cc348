// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "core/model/StationInventory.h"

namespace tremvik {

// Why the response cannot be used, empty when it can: a stage gain or normalisation of 0, a
// digital stage without decimation, an empty FIR, a sensitivity of 0 or at a frequency
// outside 0 to the Nyquist frequency (of dSampleRate, else of the last decimation), stages
// whose units do not follow on, or input units that are not a ground motion.
std::string ResponseFault(const ChannelResponse& response, double dSampleRate);

}  // namespace tremvik
