// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace tremvik {

// The band-pass parameters as kept in the settings store (key RegKey::Filter).
struct FilterSettings {
    std::uint32_t nTaps = 129;
    double dLowerCutoff = 0.5;  // Hz
    double dUpperCutoff = 8.0;  // Hz
    std::uint8_t nWindow = 1;   // 0 Hann, 1 Hamming, 2 Blackman
};

}  // namespace tremvik
