// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/formats/ReadRefusal.h"

namespace tremvik {

struct RecordingInfo;

// The 64-byte header of an event file (numbers little-endian).
struct EventFileHeader {
    std::uint8_t nHour = 0, nMinute = 0, nSecond = 0;
    std::uint8_t nDay = 0, nMonth = 0;
    std::int8_t nYear = 0;  // two digits
    std::uint16_t nSamplingRate = 0;
    std::uint8_t nChannels = 0;
    std::int32_t nSampleOffset = 0;       // companion number of each block's first sample
    std::uint32_t nBlockSampleBytes = 0;  // N
};

inline constexpr std::size_t kEventHeaderBytes = 64;
inline constexpr std::size_t kEventBlockHeaderBytes = 80;
inline constexpr std::size_t kEventStationChars = 10;

// The header, or nothing when the file is shorter than it.
std::optional<EventFileHeader> ReadEventFileHeader(std::span<const std::uint8_t> bytes);

// Where station block k begins, or nothing when the block (its 80-byte header and N sample
// bytes) does not lie wholly inside the file.
std::optional<std::uint64_t> EventBlockStart(const EventFileHeader& header, std::int32_t nBlock,
                                             std::uint64_t nFileBytes);

// Why block nBlock of an event file cannot be taken, kind None when it can: a file shorter
// than the header, a channel count outside 1..3, a sampling rate the program does not accept,
// a block that does not lie wholly inside the file.
ReadRefusal EventBlockRefusal(std::span<const std::uint8_t> bytes, std::int32_t nBlock);

// The station name at the start of a block: up to 10 characters, ending before a blank.
std::string EventStationName(std::span<const std::uint8_t> blockHeader);

// The sampling rates an event file may give.
bool IsAcceptedEventRate(std::uint32_t nRate);
// Those rates as a list for a message: "1, 5, ..., 750 or 1000".
std::string AcceptedEventRatesText();

// Moves the recording's start from the companion's sample 0 to the block's first sample,
// nSampleOffset / nSamplingRate later.
void ShiftStartBySampleOffset(RecordingInfo& rec);

}  // namespace tremvik
