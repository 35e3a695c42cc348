#pragma once

#include <string_view>

#include "core/model/FilterMode.h"

namespace tremvik {

struct TremvikState;
class MainFrame;

inline constexpr std::string_view kFilterNeedsMemory = "Not enough memory for the filter.";

// Rebuilds `working` from `loaded` for the current FilterMode (band-passed with the stored
// FilterSettings in Filter mode, else `loaded` itself), rescales and repaints. Nothing while
// no recording is loaded. When memory for the filter runs out, says so, leaves `working` as it
// was and returns false.
bool RefreshTraces(TremvikState& state, MainFrame& frame);

// Check marks of Tools > "Normal" and "Filter" after FilterMode.
void UpdateFilterChecks(const TremvikState& state, MainFrame& frame);

// The four mode commands: set the mode, the check marks, refresh, and " FILTER" or " NORMAL"
// in status pane 1. Choosing the mode already set refreshes too (so new settings take effect).
void SwitchFilterMode(TremvikState& state, MainFrame& frame, FilterMode mode);

inline constexpr std::string_view kFilterStatus = " FILTER";
inline constexpr std::string_view kNormalStatus = " NORMAL";

}  // namespace tremvik
