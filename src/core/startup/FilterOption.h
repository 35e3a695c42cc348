// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tremvik {

class ViewFrame;
struct CommandLineOptions;
struct TremvikState;

// --filter and --filter-with of the headless forms: after loading, the traces in Filter mode,
// as the Filter command would show them (--filter-with's filter for the rest of the run).
// Nothing without the option or without a recording. False when the filter was refused (its
// reason on standard error): the run then ends with exit status 2.
bool ApplyFilterOption(const CommandLineOptions& options, TremvikState& state, ViewFrame& frame);

}  // namespace tremvik
