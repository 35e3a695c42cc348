// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tremvik {

// The decoded 456-byte header of an EarthData PR2 file. Filled in by Pr2File.
struct EarthDataHeader {
    std::string pr2Text;  // "PR2" or "SSM"
    std::uint32_t nSizeofPR2 = 0;
    std::int32_t nBufVersion = 0, nAcqVersion = 0, nTimeStandard = 0;
    std::string diskId;  // at most 12 characters
    // Verify1..5: the high byte, then the low byte of each 16-bit value.
    std::array<std::array<std::uint8_t, 2>, 5> abVerify{};
    std::int32_t nDigitisers = 0;
    std::int32_t nComps = 0;  // channels, 1 to 3
    std::int32_t nSampleRate = 0;
    std::int32_t nFileDuration = 0;  // seconds
    std::array<std::uint8_t, 8> abSpare{};
    std::string userText;  // at most 6 characters; the station name shown
    std::string chaText;   // at most 3 characters
    std::uint8_t nSizeofCHA = 0;
    std::string modText;  // at most 3 characters
    std::uint8_t nSizeofMOD = 0;
    std::int32_t nBlockCount = 0, nGpsFlags = 0, nGpsBlock = 0;
    std::string gpsMessage;       // at most 72 characters
    std::string datText;          // at most 3 characters
    std::int32_t nSizeofDAT = 0;  // file length - 456
    std::uint8_t nDay = 0, nMonth = 0;
    std::int32_t nYear = 0;  // the two digits of the file
    std::uint8_t nHour = 0, nMinute = 0, nSecond = 0;
};

}  // namespace tremvik
