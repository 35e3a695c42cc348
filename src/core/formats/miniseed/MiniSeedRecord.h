// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/formats/ReadRefusal.h"

namespace tremvik {

// Data encodings of blockette 1000 that the reader decodes.
namespace MiniSeedEncoding {
inline constexpr std::uint8_t Int16 = 1;
inline constexpr std::uint8_t Int24 = 2;
inline constexpr std::uint8_t Int32 = 3;
inline constexpr std::uint8_t Float32 = 4;
inline constexpr std::uint8_t Float64 = 5;
inline constexpr std::uint8_t Steim1 = 10;
inline constexpr std::uint8_t Steim2 = 11;
}  // namespace MiniSeedEncoding

// The fixed header and the blockettes of one data record that decoding needs, each read in
// the record's own byte order.
struct MiniSeedRecordHeader {
    char cQuality = 0;
    std::string station, location, channel, network;              // blanks trimmed
    std::string rawStation, rawLocation, rawChannel, rawNetwork;  // byte for byte
    std::int32_t nYear = 0, nDayOfYear = 0;
    std::uint8_t nHour = 0, nMinute = 0, nSecond = 0;
    std::uint16_t nTenThousandths = 0;
    std::uint16_t nSamples = 0;
    std::int16_t nRateFactor = 0, nRateMultiplier = 0;
    std::uint8_t nActivityFlags = 0;
    std::uint8_t nBlockettes = 0;
    std::int32_t nTimeCorrection = 0;  // in 0.0001 s
    std::uint16_t nDataOffset = 0;
    std::uint16_t nFirstBlockette = 0;
    bool bBigEndianHeader = true;
    // Blockette 1000.
    std::uint8_t nEncoding = 0;
    std::uint8_t nWordOrder = 0;  // 0 little-endian, 1 big-endian
    std::uint32_t nRecordLength = 0;
    // Blockette 1001, where present.
    bool bHas1001 = false;
    std::int8_t nMicroseconds = 0;
    // The first sample's time in microseconds since 1970-01-01 UTC: the header time, the
    // microseconds of blockette 1001 and the time correction unless the flags say it is applied.
    std::int64_t nStartUs = 0;
    // The check stopped at bytes past nAvailable: more of the file could change its verdict.
    bool bPastAvailable = false;
    bool bHas1000 = false;
    // The .0001 s field held 10000 or more, carried into the seconds.
    bool bTenThousandthsCarried = false;
    // The record parsed up to an encoding this reader cannot decode (text, GEOSCOPE, ...).
    bool bUnsupportedEncoding = false;
    // What kind of fault stopped the parse (None when it parsed).
    RefusalKind fault = RefusalKind::None;
};

// What a record without blockette 1000 is read with: its length from where the next record
// starts, its encoding from the volume's dictionary or assumed.
struct MiniSeedAssumed {
    std::uint32_t nRecordLength = 0;
    std::uint8_t nEncoding = MiniSeedEncoding::Steim1;
};

// What the 48 bytes at a place in a file are, by their fixed-header fields alone.
enum class SeedSpot {
    None,     // no record header
    Data,     // a data record header: D, R, Q or M, a valid time of day, a plausible year and day
    Control,  // a control header of a SEED volume: V, A, S or T and a blockette type
    Blank,    // a noise record: a sequence number and blanks
};
SeedSpot SeedSpotAt(const std::uint8_t* p, std::size_t nAvailable);

// NET.STA.LOC.CHA of a record, its codes without their padding blanks.
std::string ChannelCodeOf(const MiniSeedRecordHeader& h);

// The sampling rate that factor and multiplier give by the signs of the SEED standard;
// 0 when either is 0.
double SeedSamplingRate(std::int16_t nFactor, std::int16_t nMultiplier);

// Month and day from a day of year, 1 = 1 January; a day beyond the year stays in December.
void MonthAndDayOfYear(std::int32_t nYear, std::int32_t nDayOfYear, std::uint8_t& nMonth,
                       std::uint8_t& nDay);

// Microseconds since 1970-01-01 of a day of year and time of day.
std::int64_t MicrosecondsOfSeedTime(std::int32_t nYear, std::int32_t nDayOfYear, int nHour,
                                    int nMinute, int nSecond, std::int64_t nMicroseconds);
// A time in microseconds since 1970 as a date and a time of day, the microseconds cut off
// below the millisecond.
struct CivilTime {
    std::int32_t nYear = 0;
    int nMonth = 0, nDay = 0, nHour = 0, nMinute = 0, nSecond = 0, nMillisecond = 0;
};
CivilTime CivilTimeOf(std::int64_t nMicrosecondsSince1970);
// "2023-06-12T14:20:00.125Z".
std::string IsoTimeText(const CivilTime& t);
std::string IsoTimeText(std::int64_t nMicrosecondsSince1970);

// Reads the record at p, of which nAvailable bytes lie in the file. False, with the reason
// (without the record's number) and its kind in h.fault, when it is not a data record this reader
// can decode; the header is then partly set. The record's own length may exceed nAvailable (a cut
// file). A record without blockette 1000 is refused ("no blockette 1000") unless pAssumed gives its
// length and encoding.
bool ParseMiniSeedRecord(const std::uint8_t* p, std::size_t nAvailable, MiniSeedRecordHeader& h,
                         std::string& strReason, const MiniSeedAssumed* pAssumed = nullptr);

// A quick test of the first bytes of a file: a data record, a SEED volume's control header, or
// noise records followed by either within the bytes given.
bool LooksLikeMiniSeedRecord(const std::uint8_t* p, std::size_t nAvailable);
// The first record's kind past any noise records; pUndecided, when None: the bytes ended
// before anything but noise was found.
SeedSpot FirstRecordSpot(const std::uint8_t* p, std::size_t nAvailable, bool* pUndecided);

}  // namespace tremvik
