// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tremvik {

struct TremvikState;
struct UnitsState;
class ShellFrame;
class ViewFrame;

// Reads StationXML files into the run's inventory (File > Load Station Responses...,
// --stationxml). A file that cannot be read is named in a message and adds nothing; false
// when none could be read.
bool LoadStationResponses(TremvikState& state, ShellFrame& frame,
                          const std::vector<std::string>& paths);

// Attaches to each loaded channel the response whose NET.STA.LOC.CHA and time span match
// the recording's start, or keeps why there is none (a recording without channel codes
// gets none). Shows the faults in one message when bReport.
void AttachResponses(TremvikState& state, ShellFrame& frame, bool bReport);
// The same for channels of the given codes starting at nStartMicros; returns the faults.
std::string AttachResponsesTo(UnitsState& units, const std::array<std::string, 3>& codes,
                              std::size_t nChannels, std::int64_t nStartMicros);

// File > Load Station Responses... and the window's --stationxml: the files read, the
// responses attached with their faults shown, and the traces refreshed in the current unit.
void LoadResponsesAndRefresh(TremvikState& state, ViewFrame& frame,
                             const std::vector<std::string>& paths);

// "Response<TAB>CHANNEL<TAB>sensitivity UNIT at FREQ Hz" for each attached response, and
// "Warning<TAB>..." for each channel that has none while an inventory is loaded.
std::string ResponseLines(const UnitsState& units);

}  // namespace tremvik
