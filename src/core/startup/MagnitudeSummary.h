// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace tremvik {

struct CommandLineOptions;
struct TremvikState;
class ShellFrame;

// `tremvik --magnitude`: with the files loaded and their responses attached, the traces in
// Wood-Anderson and ML of the picks --p and --s, as "Amplitude<TAB>NM", "Time<TAB>ISO",
// "Distance<TAB>KM" and "ML<TAB>VALUE" lines (two decimals). False and the message shown
// when there is no measurement.
bool SummariseLocalMagnitude(const CommandLineOptions& options, TremvikState& state,
                             ShellFrame& frame, std::string& text);

}  // namespace tremvik
