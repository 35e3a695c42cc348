// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Instant.h"

namespace tremvik {

// FileKind: which reader and which file-dialog filter the next load uses.
namespace FileKind {
inline constexpr std::uint8_t Native = 1;
inline constexpr std::uint8_t EarthData = 2;
inline constexpr std::uint8_t MiniSeed = 3;
inline constexpr std::uint8_t Ascii = 4;
}  // namespace FileKind

enum class LoadMode { Open = 1, Append = 2 };

inline constexpr std::size_t kMaxPathChars = 259;    // path is 260 characters with the NUL
inline constexpr std::size_t kMaxStationChars = 19;  // station is 20 characters with the NUL

// One file slot. Slot 1 describes the recording; slots 2 and 3 only carry MiniSEED channel files.
struct RecordingInfo {
    std::string path;
    std::int32_t nCommandFileType = 0;  // 0 "dat", 1 "evn", -1 other
    std::int32_t nStationBlock = 0;
    std::int32_t nSampleOffset = 0;  // companion number = index + nSampleOffset
    std::string station;
    bool bNotChosen = false;
    std::uint32_t nFileLength = 0;
    std::vector<std::uint8_t> fileBytes;
    std::uint8_t nChannels = 0;
    std::uint32_t nSamplingRate = 0;
    std::uint32_t nSamples = 0;
    bool bAppendAllowed = false;
    // The date as the file stores it (a two-digit year stays two digits): the hand-off record
    // and the date checks use it; every time is computed from start.
    std::uint8_t nStartDay = 0;
    std::uint8_t nStartMonth = 0;
    std::int32_t nStartYear = 0;
    Instant start;  // the instant of loaded sample 0
    // NET.STA.LOC.CHA of each channel where the file names it (MiniSEED), else empty.
    std::array<std::string, 3> aChannelCode;
};

// The instant of loaded sample n.
inline Instant InstantOfIndex(const RecordingInfo& rec, std::int64_t n) {
    return InstantOfSample(rec.start, n, rec.nSamplingRate);
}

// The three file slots of a load (slot 1 at index 0).
using FileSlots = std::array<RecordingInfo, 3>;

}  // namespace tremvik
