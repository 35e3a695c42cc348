// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "core/model/FilterSettings.h"

namespace tremvik {

// What the "Filter Properties" fields show when the dialog opens.
struct FilterDialogFields {
    std::string tapsText;   // "%d"
    std::string lowerText;  // two-decimal text
    std::string upperText;  // two-decimal text
    int nWindowIndex = 0;   // entry of "Hann", "Hamming", "Blackman"; -1 selects none
    int nKindIndex = 0;     // entry of kFilterKindNames
    std::string orderText;  // "%d"
    bool bZeroPhase = true;
};

// The kinds' entries, in the order of FilterKind's numbers, and the two passes' entries.
inline constexpr const char* kFilterKindNames[] = {"FIR band-pass", "Butterworth band-pass",
                                                   "Butterworth high-pass", "Butterworth low-pass"};
inline constexpr const char* kFilterPassesNames[] = {"zero-phase (two passes)",
                                                     "causal (one pass)"};

// The fields as the analyst left them at OK.
struct FilterDialogInput {
    int nWindowSelection = 0;  // -1: none
    std::string_view lower, upper, taps;
    int nKindIndex = 0;
    std::string_view order;
    bool bZeroPhase = true;
};

// The filter the fields describe (texts read as atof and atoi read them).
FilterSettings FilterOfDialogInput(const FilterDialogInput& input);

// Why OK must refuse the fields: the sense checks, then (dSamplingRate above 0, a recording
// loaded) the Nyquist check; empty when they are accepted.
std::string CheckFilterDialogInput(const FilterDialogInput& input, double dSamplingRate);

inline constexpr const char* kFilterWindowNames[] = {"Hann", "Hamming", "Blackman"};

// Opening: each value the store holds overwrites the run's dialog values (which start as
// what the filter uses on an empty store), then the fields are made from them.
FilterDialogFields OpenFilterDialogValues(FilterSettings& values);

// OK: stores "Window" (the selection's low 8 bits; no selection is -1, stored as 255), "Fl"
// and "Fu" (the texts as typed) and "Taps" (atoi of its text), in this order, and keeps them
// as the run's dialog values. False when any of them could not be written.
bool StoreFilterDialogValues(FilterSettings& values, int nSelection, std::string_view lower,
                             std::string_view upper, std::string_view taps);
// The same, then "Kind", "Order" and "Passes".
bool StoreFilterDialogValues(FilterSettings& values, const FilterDialogInput& input);

}  // namespace tremvik
