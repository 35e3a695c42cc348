// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/base/Instant.h"

namespace tremvik {

struct TremvikState;

// What a figure's title line says.
struct FigureTitleFields {
    std::string station;                    // empty: the channel codes stand instead
    std::vector<std::string> channelCodes;  // NET.STA.LOC.CHA of the strips that have one
    Instant first, last;                    // the first and the last sample shown
    bool bFiltered = false;
    double dLowerCutoff = 0, dUpperCutoff = 0;  // Hz, when filtered
    // A Butterworth filter as the status bar names it ("LP 10 Hz, order 2, causal"), in place
    // of the band: empty for the FIR band-pass.
    std::string filter;
    std::string units;
};

// "VIK01  2014-03-17  10:30:27.250 to 10:35:27.250 UTC  band-pass 0.5-8 Hz  counts"; a stretch
// over midnight gives the end its own date; without a station the channel codes, without
// either neither.
std::string FigureTitleText(const FigureTitleFields& fields);

// The fields of what the plot shows over nWidth columns: the recording's station (or channel
// codes), the samples from the left edge to the right edge (or the recording's end), the
// band-pass the traces went through and the strips' units.
FigureTitleFields FigureTitleFieldsOfView(const TremvikState& state, int nWidth);

}  // namespace tremvik
