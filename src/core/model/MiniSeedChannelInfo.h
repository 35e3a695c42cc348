// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace tremvik {

// What the MiniSEED reader keeps of one channel: the fixed data header and blockette 1000 of
// its first record. The codes keep their padding blanks.
struct MiniSeedChannelInfo {
    char cQuality = 0;            // byte 6
    std::int32_t nDayOfYear = 0;  // bytes 22-23
    std::uint8_t nDay = 0;        // derived from the day of year
    std::uint8_t nMonth = 0;
    std::int32_t nYear = 0;                            // bytes 20-21, the full year
    std::uint8_t nHour = 0, nMinute = 0, nSecond = 0;  // bytes 24, 25, 26
    std::int32_t nMilliseconds = 0;                    // bytes 28-29 / 10
    std::int32_t nSamples = 0;                         // bytes 30-31 of the first record
    std::uint8_t nBlockettes = 0;                      // byte 39
    std::uint8_t nEncoding = 0;                        // byte 52: 10 Steim1, 11 Steim2
    std::uint8_t nByteOrder = 0;                       // byte 53: 0 little-endian, 1 big-endian
    std::uint32_t nFrameCount = 0;                     // number of whole records in the file
    std::int32_t nSamplingRate = 0;                    // factor x multiplier
    std::int32_t nSampleRateMultiplier = 0;            // bytes 34-35
    std::int32_t nDataOffset = 0;                      // bytes 44-45, shown only
    std::int32_t nRecordLength = 0;                    // 2 to the power of byte 54
    std::int32_t nTimeCorrection = 0;                  // bytes 40-43, shown, never applied
    std::string location;                              // 2 characters
    std::string channel;                               // 3 characters
    std::string network;                               // 2 characters
    std::string station;                               // 5 characters
};

}  // namespace tremvik
