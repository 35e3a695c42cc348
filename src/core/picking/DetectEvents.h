// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "core/picking/TriggerParameters.h"

namespace tremvik {

struct TremvikState;
class PickingFrame;
class ViewFrame;

namespace DetectText {
inline constexpr std::string_view NoTriggers = "Detect Events found no trigger.";
inline constexpr std::string_view NoTriggerToGoTo = "There is no trigger to go to.";
}  // namespace DetectText

// Detect Events' parameters as the analyst left them, kept under their own key
// ("Software\Halvern\Tremvik\Triggers": Sta, Lta, On, Off as texts, Coincidence and
// VerticalOnly as numbers); the defaults for nChannels channels where a value is missing.
TriggerParameters ReadTriggerSettings(std::size_t nChannels);
void WriteTriggerSettings(const TriggerParameters& params);

// Tools > "Detect Events...": the dialog, then the triggers on the traces as shown (the active
// filter applied), listed in the status bar and marked on the time axis. Parameters that do
// not fit the recording are refused with the reason, and nothing changes.
void DetectEvents(TremvikState& state, PickingFrame& frame);
// "Next Trigger" (]) and "Previous Trigger" ([): the trigger at a third of the width.
void NextTrigger(TremvikState& state, ViewFrame& frame);
void PreviousTrigger(TremvikState& state, ViewFrame& frame);
// "Accept Trigger": a new event at the trigger gone to (the current one when it has no pick
// yet), with Insert P armed.
void AcceptTrigger(TremvikState& state, PickingFrame& frame);

// " Trigger 2 of 5: 13:47:13.048, 12.40 s, peak 6.21" of the trigger gone to.
std::string TriggerStatusText(const TremvikState& state);

}  // namespace tremvik
