// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "core/model/FilterSettings.h"

namespace tremvik {

inline constexpr std::size_t kFilterPresetCount = 9;
using FilterPresets = std::array<FilterSettings, kFilterPresetCount>;

// FIR 0.5-8 Hz as the default filter; Butterworth band-passes 1-10, 2-8 and 5-20 Hz, a
// high-pass at 1 Hz and a low-pass at 10 Hz, each of order 4 and zero-phase; the last three
// slots repeat the FIR.
FilterPresets DefaultFilterPresets();

// The presets the store holds under "Preset1" .. "Preset9" of the filter section (texts as
// --filter-with takes them) over the defaults. A text that does not parse keeps the default,
// and a line for standard error about it goes to `notes`.
FilterPresets ReadFilterPresets(std::vector<std::string>& notes);

// Stores preset nIndex (0-based); false when it could not be written.
bool WriteFilterPreset(std::size_t nIndex, const FilterSettings& settings);

}  // namespace tremvik
