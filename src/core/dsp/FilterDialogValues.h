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
};

inline constexpr const char* kFilterWindowNames[] = {"Hann", "Hamming", "Blackman"};

// Opening: each value the store holds overwrites the run's dialog values (which start as
// what the filter uses on an empty store), then the fields are made from them.
FilterDialogFields OpenFilterDialogValues(FilterSettings& values);

// OK: stores "Window" (the selection's low 8 bits; no selection is -1, stored as 255), "Fl"
// and "Fu" (the texts as typed) and "Taps" (atoi of its text), in this order, and keeps them
// as the run's dialog values. False when any of them could not be written.
bool StoreFilterDialogValues(FilterSettings& values, int nSelection, std::string_view lower,
                             std::string_view upper, std::string_view taps);

}  // namespace tremvik
