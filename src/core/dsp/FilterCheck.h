// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/model/FilterSettings.h"

namespace tremvik {

inline constexpr std::string_view kFilterCornersMessage =
    "The filter's corners must be above 0 Hz and the lower below the upper.";
inline constexpr std::string_view kFilterOrderMessage = "The order must be 1 to 8.";
inline constexpr std::string_view kFilterTapsMessage = "The taps must be 1 to 1001.";

inline constexpr int kMinFilterTaps = 1;
inline constexpr int kMaxFilterTaps = 1001;

// The checks that need no recording: corners above 0 (finite) and, for a band-pass, the lower
// below the upper; order 1..8 for a Butterworth kind, taps 1..1001 for the FIR. The message
// of the first that fails, empty when all pass.
std::string FilterSenseMessage(const FilterSettings& settings);

// "The filter's %s Hz corner is at or above this recording's Nyquist frequency of %s Hz." for
// the first corner at or above half the rate; empty when none is (or the rate is not above 0).
std::string FilterNyquistMessage(const FilterSettings& settings, double dSamplingRate);

// Both checks, the sense ones first.
std::string FilterCheckMessage(const FilterSettings& settings, double dSamplingRate);

// A zero-phase Butterworth filter needs more samples than its padlen.
std::string FilterTooShortMessage(std::size_t nNeeded);

// A frequency as short as it reads exactly enough: up to six significant digits, no trailing
// zeros ("0.5", "8", "12.5"); a point whatever the locale.
std::string CornerText(double dHz);

}  // namespace tremvik
