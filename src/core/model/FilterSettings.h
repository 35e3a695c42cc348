// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace tremvik {

// The filter kinds of "Filter Properties"; the stored number of each (key "Kind").
enum class FilterKind : std::uint8_t {
    FirBandPass = 0,
    ButterworthBandPass = 1,
    ButterworthHighPass = 2,
    ButterworthLowPass = 3,
};

// The filter parameters as kept in the settings store (key RegKey::Filter). A high- or
// low-pass has its one corner in dLowerCutoff.
struct FilterSettings {
    std::uint32_t nTaps = 129;
    double dLowerCutoff = 0.5;  // Hz
    double dUpperCutoff = 8.0;  // Hz
    std::uint8_t nWindow = 1;   // 0 Hann, 1 Hamming, 2 Blackman
    FilterKind kind = FilterKind::FirBandPass;
    int nOrder = 4;          // Butterworth order as SciPy's butter counts it
    bool bZeroPhase = true;  // Butterworth: two passes (sosfiltfilt) or one (sosfilt)
};

inline bool IsBandPass(FilterKind kind) {
    return kind == FilterKind::FirBandPass || kind == FilterKind::ButterworthBandPass;
}

}  // namespace tremvik
