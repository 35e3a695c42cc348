// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/model/FilterSettings.h"

namespace tremvik {

// The forms a filter is written in on the command line and in the stored presets.
inline constexpr std::string_view kFilterTextRule =
    "bp:LOW:HIGH[:ORDER[:PASSES]], hp:CORNER[:ORDER[:PASSES]], lp:CORNER[:ORDER[:PASSES]] or "
    "fir:LOW:HIGH[:TAPS[:WINDOW]], corners in Hz above 0 with LOW below HIGH, ORDER 1 to 8 "
    "(default 4), PASSES 2 zero-phase or 1 causal (default 2), TAPS 1 to 1001 (default 129), "
    "WINDOW hann, hamming or blackman (default hamming)";

// The filter a text such as "bp:1:10", "hp:1:4:1" or "fir:0.5:8:129:hamming" names, with the
// corners, order and taps checked as the dialog checks them; nothing when it does not parse.
std::optional<FilterSettings> ParseFilterText(std::string_view text);

// The text ParseFilterText reads back into the same filter (every field written).
std::string FilterTextOf(const FilterSettings& settings);

// What the status bar and strip 1 show of the filter in force: "BP 1–10 Hz, order 4,
// zero-phase", "HP 1 Hz, order 2, causal", "FIR 0.5–8 Hz, 129 taps, Hamming".
std::string DescribeFilter(const FilterSettings& settings);

}  // namespace tremvik
