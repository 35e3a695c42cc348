// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/formats/ReadRefusal.h"

namespace tremvik {

class ViewFrame;
class ShellFrame;
struct TremvikState;

// Takes block nStationBlock of slot 1 from the file's bytes as the recording: start, rate,
// channels, sample offset, station, caption and the sample arrays. A file whose header or
// block cannot be right (block beyond the end, channel count outside 1..3, a sampling rate
// the program does not accept) shows "Invalid file!" and changes nothing; returns false, with
// the refusal in *pRefusal.
bool TakeEventBlock(TremvikState& state, ShellFrame& frame, std::span<const std::uint8_t> bytes,
                    ReadRefusal* pRefusal = nullptr);

// The "evn" start-up: reads the file and takes block nStationBlock of slot 1 as the recording,
// then resets the view and refreshes the traces as an Open does, keeping the sample offset.
// A file that cannot be read gives false without a message, a refusal of kind CannotRead with
// the reason in *pRefusal; a refused one "Invalid file!", the refusal's kind in *pRefusal.
bool LoadEventFile(TremvikState& state, ViewFrame& frame, const std::string& path,
                   ReadRefusal* pRefusal = nullptr);

}  // namespace tremvik
