// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tremvik {

class DspFrame;
class ShellFrame;
struct TremvikState;

// Takes block nStationBlock of slot 1 from the file's bytes as the recording: start, rate,
// channels, sample offset, station, caption and the sample arrays. A file whose header or
// block cannot be right (block beyond the end, channel count outside 1..3, a sampling rate
// the program does not accept) shows "Invalid file!" and changes nothing; returns false.
bool TakeEventBlock(TremvikState& state, ShellFrame& frame, std::span<const std::uint8_t> bytes);

// The "evn" start-up: reads the file and takes block nStationBlock of slot 1 as the recording,
// then resets the view and refreshes the traces as an Open does, keeping the sample offset.
// A file that cannot be read gives false without a message, the reason in *pReason; a refused
// one "Invalid file!".
bool LoadEventFile(TremvikState& state, DspFrame& frame, const std::string& path,
                   std::string* pReason = nullptr);

}  // namespace tremvik
