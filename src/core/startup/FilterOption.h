// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tremvik {

class ViewFrame;
struct CommandLineOptions;
struct TremvikState;

// --filter of the headless forms: after loading, the traces in Filter mode, as the Filter
// command would show them. Nothing without the option or without a recording.
void ApplyFilterOption(const CommandLineOptions& options, TremvikState& state, ViewFrame& frame);

}  // namespace tremvik
