#pragma once

#include <cstdint>

// The band-pass parameters as kept in the settings store (key RegKey::Filter).
struct FilterSettings {
    std::uint32_t nTaps = 129;
    double dLowerCutoff = 0.5;  // Hz
    double dUpperCutoff = 8.0;  // Hz
    std::uint8_t nWindow = 1;   // 0 Hann, 1 Hamming, 2 Blackman
};

// The defaults overwritten by each value the store holds, read in the order "Window", "Fl",
// "Fu", "Taps". Read afresh for every filtering; never cached.
FilterSettings ReadFilterSettings();

// Overwrites the fields of `settings` whose store value exists, in the same order.
void ReadStoredFilterValues(FilterSettings& settings);
