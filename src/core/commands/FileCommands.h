#pragma once

#include <cstdint>

namespace tremvik {

struct TremvikState;
class MainFrame;

// File > "Open..." (kind 1) and the EarthData and ASCII imports (kinds 2 and 4): sets the
// kind, lets the analyst choose a file and opens it.
void OpenCommand(TremvikState& state, MainFrame& frame, std::uint8_t nFileKind);
// File > "Append...": chooses a file and appends it when an append may follow.
void AppendCommand(TremvikState& state, MainFrame& frame);

}  // namespace tremvik
