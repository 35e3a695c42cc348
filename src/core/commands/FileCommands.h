// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace tremvik {

class LoadingFrame;
struct TremvikState;

// File > "Open..." (kind 1) and the EarthData and ASCII imports (kinds 2 and 4): sets the
// kind, lets the analyst choose a file and opens it.
void OpenCommand(TremvikState& state, LoadingFrame& frame, std::uint8_t nFileKind);
// File > "Open Archive...": the folder of an SDS archive (the last one remembered), the
// streams and the window, opened as one recording.
void OpenArchiveCommand(TremvikState& state, LoadingFrame& frame);
// File > "Append...": chooses a file and appends it when an append may follow.
void AppendCommand(TremvikState& state, LoadingFrame& frame);

}  // namespace tremvik
