// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

#include "core/model/TraceUnits.h"

namespace tremvik {

struct TremvikState;
class ShellFrame;
class ViewFrame;

// The window's remembered choice under the Units key: "Units" (0 counts .. 4 Wood-Anderson),
// "Folder" (of Load Station Responses...), the response settings ("PreFilter" as four numbers
// or empty, "WaterLevel"); the sensitivities under a key of their own ("Channel1".."Channel3").
void ReadUnitsSettings(TremvikState& state);
std::string ReadStationXmlFolder();
void WriteStationXmlFolder(const std::string& folder);

// The check marks of View > Units.
void ShowUnitsChecks(const TremvikState& state, ShellFrame& frame);

// View > Units > one of the five: chosen, remembered, the traces refreshed (the choice goes
// back when they cannot be).
void ChooseTraceUnits(TremvikState& state, ViewFrame& frame, TraceUnits units);

// A sensitivity the dialog takes: a finite number above 0.
bool IsValidSensitivity(double dCountsPerMetrePerSecond);
// A response setting the dialog takes: corners 0 < f1 < f2 < f3 < f4, a water level above 0.
bool AreValidResponseSettings(const ResponseSettings& settings);

void SaveResponseSettings(const ResponseSettings& settings);
void SaveChannelSensitivity(const std::array<double, 3>& adSensitivity);

}  // namespace tremvik
