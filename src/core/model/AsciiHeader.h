// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace tremvik {

// What the ASCII reader takes from an ASCII file's name and text. Filled in by AsciiFile.
struct AsciiHeader {
    std::int32_t nChannels = 0;      // blanks in the last line
    std::int32_t nSamplingRate = 0;  // (last sample number + 1) / 600
    std::int32_t nFileDuration = 0;  // always 10 (minutes)
    std::string date;                // the name's date part, at most 9 characters
    std::string time;                // the name's time part, at most 9 characters
    std::string station;             // the name's station part, at most 5 characters
    std::uint8_t nDay = 0, nMonth = 0;
    std::int32_t nYear = 0;  // two digits (14 for 2014)
    std::uint8_t nHour = 0, nMinute = 0, nSecond = 0;
};

}  // namespace tremvik
