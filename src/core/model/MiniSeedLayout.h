// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tremvik {

// Where one data record's samples go in its channel.
struct MiniSeedRecordPlace {
    std::uint32_t nFile = 0;    // slot index 0-2
    std::size_t nOffset = 0;    // of the record in the file
    std::uint32_t nRecord = 0;  // record number in its file, from 1, for messages
    std::uint32_t nLength = 0;  // record length
    std::uint16_t nDataOffset = 0;
    std::uint8_t nEncoding = 0;
    bool bBigEndian = true;
    std::uint32_t nSamples = 0;  // as the record states
    std::int64_t nStartUs = 0;
    std::uint64_t nIndex = 0;  // of its first sample in the channel
    std::uint32_t nSkip = 0;   // leading samples dropped where they overlap earlier data
};

// A stretch of a channel that the data do not cover (filled) or cover twice (dropped).
struct MiniSeedStretch {
    std::uint32_t nChannel = 0;  // 1-3
    std::int64_t nStartUs = 0;
    std::uint64_t nFirst = 0, nCount = 0;  // sample indexes in the channel
};

// A channel whose first sample is not on the recording's grid: drawn at the nearest sample,
// nUs later (negative: earlier) than its true time.
struct MiniSeedShift {
    std::uint32_t nChannel = 0;  // 1-3
    std::int64_t nUs = 0;
};

// A MiniSEED recording as it will be decoded: the channels chosen, their records in time
// order, each sample's place at its true time.
struct MiniSeedLayout {
    std::size_t nChannels = 0;
    std::array<std::string, 3> aCode;  // NET.STA.LOC.CHA; empty for a channel without a file
    std::array<std::vector<MiniSeedRecordPlace>, 3> aRecords;
    std::int64_t nStartUs = 0;  // the earliest first sample of all channels
    std::uint32_t nRate = 0;
    std::uint32_t nSamples = 0;                // per channel after alignment
    std::array<std::uint64_t, 3> anDecoded{};  // samples the records of each channel give
    std::vector<MiniSeedStretch> gaps;         // filled, channel by channel in time order
    std::vector<MiniSeedStretch> overlaps;     // dropped
    std::vector<MiniSeedShift> shifts;
    std::uint32_t nGridChannel = 0;  // 1-3: the channel whose first sample starts the grid
    std::vector<std::string> warnings;
    std::uint32_t nSkipped = 0;         // records of log text, opaque data or noise passed over
    std::uint32_t nControlHeaders = 0;  // a SEED volume's control headers passed over
    bool bFloat = false;                // some channel holds floating-point samples
    // Each channel's value of one count: value = count x scale. Floating-point channels are
    // counted in the smallest power of ten that keeps their largest value within 2^23
    // counts; integer channels keep 1.
    std::array<double, 3> adScale{1.0, 1.0, 1.0};
    std::array<bool, 3> abFloat{};
    // NaN or infinite samples: filled as gaps are, listed apart.
    std::vector<MiniSeedStretch> notFinite;
};

}  // namespace tremvik
