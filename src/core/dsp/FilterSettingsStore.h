// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/FilterSettings.h"

namespace tremvik {

// The defaults overwritten by each value the store holds, read in the order "Window", "Fl",
// "Fu", "Taps". Read afresh for every filtering; never cached.
FilterSettings ReadFilterSettings();

// Overwrites the fields of `settings` whose store value exists, in the same order.
void ReadStoredFilterValues(FilterSettings& settings);

}  // namespace tremvik
