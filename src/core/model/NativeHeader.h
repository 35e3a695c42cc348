// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace tremvik {

// The decoded 128-byte header of a native recorder file.
struct NativeHeader {
    std::string headerId;
    std::int32_t nChannels = 0;
    std::int32_t nSamplingRate = 0;
    std::int32_t nFileDuration = 0;   // always 10 (minutes)
    std::string stationId;            // at most 8 characters
    std::string hardwareVersion;      // 4 characters
    std::string softwareVersion;      // 4 characters
    std::string latitude;             // 11 characters
    std::string longitude;            // 12 characters
    std::int32_t nSupplyVoltage = 0;  // millivolts
    std::uint8_t nDay = 0, nMonth = 0;
    std::int32_t nYear = 0;
    std::uint8_t nHour = 0, nMinute = 0, nSecond = 0;
    std::int32_t nDataSize = 0;  // file length - 128
};

}  // namespace tremvik
