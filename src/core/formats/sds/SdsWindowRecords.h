// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/TimeWindow.h"
#include "core/formats/ByteView.h"

namespace tremvik {

// What one day file gave to a window.
struct SdsDayFileRecords {
    std::uint32_t nTaken = 0;        // records copied
    std::uint32_t nWaveform = 0;     // waveform records of the file
    std::int64_t nFirstStartUs = 0;  // the first waveform record's start (nWaveform > 0)
    std::uint32_t nSkipped = 0;      // log text, opaque, noise
    std::string strFault;            // why nothing of the file could be read (nWaveform == 0)
};

// Appends to `out`, byte for byte, the waveform records of a day file whose channel is `code`
// and whose samples reach into the window; the file's faults become warnings naming `path`.
// Records are walked by their headers only: none is decoded here.
SdsDayFileRecords TakeWindowRecords(const ByteView& file, const std::string& path,
                                    const std::string& code, const TimeWindow& window,
                                    std::vector<std::uint8_t>& out,
                                    std::vector<std::string>& warnings);

}  // namespace tremvik
