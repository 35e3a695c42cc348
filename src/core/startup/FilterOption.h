#pragma once

namespace tremvik {

struct CommandLineOptions;
struct TremvikState;
class MainFrame;

// --filter of the headless forms: after loading, the traces in Filter mode, as the Filter
// command would show them. Nothing without the option or without a recording.
void ApplyFilterOption(const CommandLineOptions& options, TremvikState& state, MainFrame& frame);

}  // namespace tremvik
