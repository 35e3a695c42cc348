// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "core/model/NativeHeader.h"
#include "core/model/RecordingInfo.h"
#include "core/model/SampleArray.h"

namespace tremvik {

// Reader of the native recorder files: a 128-byte header, then interleaved 24-bit samples.
// Works in place on the slot's file bytes; never touches the disk and shows no messages.
class NativeRecorderFile {
public:
    static constexpr std::uint32_t kHeaderSize = 128;

    // False when the file is not a native file the program can hold (wrong magic, shorter
    // than its header, channel count outside 1..3); the header is then left as it was.
    bool ReadHeader(const RecordingInfo& slot, NativeHeader& header);
    // Decodes whole sampling instants into raw[0..c-1] from index 0, never past an array's
    // end; returns the number of instants decoded.
    std::uint32_t ReadData(const RecordingInfo& slot, const NativeHeader& header,
                           std::array<SampleArray, 3>& raw);
};

// True when the bytes begin with the native magic "HEADER1" and a NUL.
bool HasNativeMagic(const std::uint8_t* pBytes, std::size_t nLength);

}  // namespace tremvik
