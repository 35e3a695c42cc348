// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

#include "core/model/FilterMode.h"
#include "core/model/FilterSettings.h"

namespace tremvik {

class ViewFrame;
class ShellFrame;
struct TremvikState;

inline constexpr std::string_view kFilterNeedsMemory = "Not enough memory for the filter.";

// Rebuilds `working` from `loaded` for the current FilterMode (band-passed with the stored
// FilterSettings in Filter mode, else `loaded` itself), rescales and repaints. Nothing while
// no recording is loaded. When memory for the filter runs out, says so, leaves `working` as it
// was and returns false; so too, with "Cancelled." in status pane 0, when the filtering is
// cancelled.
// A filter that cannot run on the recording (a corner at or above its Nyquist frequency, a
// recording too short for it) leaves the mode Normal, with the reason in status pane 0.
bool RefreshTraces(TremvikState& state, ViewFrame& frame);

// The filter Filter mode applies: --filter-with's for this run, else the stored one.
FilterSettings FilterInForce(const TremvikState& state);

// Check marks of Tools > "Normal" and "Filter" after FilterMode.
void UpdateFilterChecks(FilterMode mode, ShellFrame& frame);

// The four mode commands: set the mode, the check marks, refresh, and " FILTER" or " NORMAL"
// in status pane 1. Choosing the mode already set refreshes too (so new settings take effect).
void SwitchFilterMode(TremvikState& state, ViewFrame& frame, FilterMode mode);

// Preset nIndex (0-based) becomes the stored filter and Filter mode is switched on, through
// the checks of every filter. A stored preset that does not parse counts as its default, with
// a note on standard error.
void ChooseFilterPreset(TremvikState& state, ViewFrame& frame, std::size_t nIndex);

inline constexpr std::string_view kFilterStatus = " FILTER";
inline constexpr std::string_view kNormalStatus = " NORMAL";

}  // namespace tremvik
