// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tremvik {

struct CommandLineOptions;
struct TremvikState;
class ViewFrame;

// --stationxml and --units after loading: the responses read and attached (their faults
// shown), then the traces in the unit asked for; counts without --units, whatever the window
// remembers.
void ApplyUnitsOptions(const CommandLineOptions& options, TremvikState& state, ViewFrame& frame);

}  // namespace tremvik
