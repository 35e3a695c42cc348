// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/FilterSettings.h"

namespace tremvik {

class SettingsPaths;

// The defaults overwritten by each value the store holds, read in the order "Window", "Fl",
// "Fu", "Taps", then "Kind", "Order" and "Passes". Read afresh for every filtering; never cached.
FilterSettings ReadFilterSettings();

// Overwrites the fields of `settings` whose store value exists, in the same order.
void ReadStoredFilterValues(FilterSettings& settings);

// Stores every field as the filter Filter mode uses (a preset switched on). False when a
// value could not be written.
bool WriteFilterSettings(const FilterSettings& settings);
// "Kind", "Order" and "Passes" alone.
bool WriteFilterKind(SettingsPaths& registry, const FilterSettings& settings);

}  // namespace tremvik
