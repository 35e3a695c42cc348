// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "core/model/EarthDataHeader.h"
#include "core/model/RecordingInfo.h"
#include "core/model/SampleArray.h"

namespace tremvik {

// Reader of EarthData PR2 files: a 456-byte header, then frames of nComps 4-byte samples.
class Pr2File {
public:
    static constexpr std::size_t kHeaderBytes = 456;

    // False, with the header untouched: no "PR2"/"SSM" tag, a file shorter than its header,
    // or a channel count other than 1 to 3.
    bool ReadHeader(const RecordingInfo& info, EarthDataHeader& header) const;
    // Converts every whole frame into the first nComps raw arrays, never past their size.
    // Returns the number of frames written.
    std::uint32_t ReadData(const RecordingInfo& info, const EarthDataHeader& header,
                           std::array<SampleArray, 3>& raw) const;
};

// One PR2 sample value (bytes b0 b1 b2 b3) on the native files' offset-binary scale.
std::int32_t ConvertEarthDataSample(const std::uint8_t* pValue);

}  // namespace tremvik
