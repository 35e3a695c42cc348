// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "core/model/FilterMode.h"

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
bool RefreshTraces(TremvikState& state, ViewFrame& frame);

// Check marks of Tools > "Normal" and "Filter" after FilterMode.
void UpdateFilterChecks(FilterMode mode, ShellFrame& frame);

// The four mode commands: set the mode, the check marks, refresh, and " FILTER" or " NORMAL"
// in status pane 1. Choosing the mode already set refreshes too (so new settings take effect).
void SwitchFilterMode(TremvikState& state, ViewFrame& frame, FilterMode mode);

inline constexpr std::string_view kFilterStatus = " FILTER";
inline constexpr std::string_view kNormalStatus = " NORMAL";

}  // namespace tremvik
