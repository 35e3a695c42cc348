// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace tremvik {

// A trigger Detect Events found, marked on the time axis: loaded sample indexes.
struct TriggerMark {
    std::size_t nOn = 0;
    std::size_t nOff = 0;
    double dPeak = 0.0;
};

}  // namespace tremvik
