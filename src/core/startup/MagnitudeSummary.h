#pragma once

#include <string>

namespace tremvik {

struct CommandLineOptions;
struct TremvikState;
class MainFrame;

// `tremvik --magnitude`: with the files loaded and their responses attached, the traces in
// Wood-Anderson and ML of the picks --p and --s, as "Amplitude<TAB>NM", "Time<TAB>ISO",
// "Distance<TAB>KM" and "ML<TAB>VALUE" lines (two decimals). False and the message shown
// when there is no measurement.
bool SummariseLocalMagnitude(const CommandLineOptions& options, TremvikState& state,
                             MainFrame& frame, std::string& text);

}  // namespace tremvik
