// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <vector>

#include "core/model/SampleArray.h"

namespace tremvik {

// The five per-channel arrays of the recording in memory; always three channels.
struct ChannelBuffers {
    std::array<SampleArray, 3> raw;      // one file as decoded; exists only during a load
    std::array<SampleArray, 3> loaded;   // as loaded, never changed by processing
    std::array<SampleArray, 3> working;  // what is shown: loaded, or its band-passed copy
    std::array<SampleArray, 3> scaled;   // display scratch
    std::array<SampleArray, 3> plotted;  // decimated display points, nSamples + 1 entries
    // The file's own values of floating-point channels, beside `loaded`; empty otherwise.
    std::array<std::vector<double>, 3> values;
};

// Samples per channel the raw arrays are sized for, by sampling rate: 30 minutes.
inline constexpr std::uint32_t CapacityForRate(std::uint32_t nSamplingRate) {
    switch (nSamplingRate) {
        case 100:
            return 180000;
        case 200:
            return 360000;
        case 250:
            return 450000;
        case 300:
            return 540000;
        case 400:
            return 720000;
        case 500:
            return 900000;
        case 750:
            return 1350000;
        case 1000:
            return 1800000;
        default:
            return 900000;
    }
}

}  // namespace tremvik
