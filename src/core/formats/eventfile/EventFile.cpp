// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/eventfile/EventFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "core/model/RecordingInfo.h"

namespace tremvik {

namespace {

// Reads the fixed header of an event file, locates a station block in it and says why a block
// cannot be taken. ReadEventFileHeader copies the numbers out without judging them;
// EventBlockRefusal then checks them against the accepted rates, the channel range and the file's
// size. EventBlockStart repeats only the size check, so a caller that needs the other guarantees
// has to ask EventBlockRefusal. The rate list serves both the check and the message text, which
// therefore cannot drift apart.
constexpr std::array<std::uint32_t, 17> kAcceptedRates = {
    1, 5, 10, 20, 25, 50, 60, 100, 125, 150, 200, 250, 300, 400, 500, 750, 1000};

// Does not check the range: the caller makes sure that i + 1 lies within b.
std::uint32_t Le16(std::span<const std::uint8_t> b, std::size_t i) {
    return static_cast<std::uint32_t>(b[i]) | static_cast<std::uint32_t>(b[i + 1]) << 8;
}

std::uint32_t Le32(std::span<const std::uint8_t> b, std::size_t i) {
    return Le16(b, i) | Le16(b, i + 2) << 16;
}

}  // namespace

bool IsAcceptedEventRate(std::uint32_t nRate) {
    return std::find(kAcceptedRates.begin(), kAcceptedRates.end(), nRate) != kAcceptedRates.end();
}

std::string AcceptedEventRatesText() {
    std::string text;
    for (std::size_t i = 0; i < kAcceptedRates.size(); ++i) {
        // The separator goes before each rate but the first, and the last one gets " or ", as in
        // "750 or 1000".
        if (i)
            text += i + 1 == kAcceptedRates.size() ? " or " : ", ";
        text += std::to_string(kAcceptedRates[i]);
    }
    return text;
}

std::optional<EventFileHeader> ReadEventFileHeader(std::span<const std::uint8_t> bytes) {
    // This one check covers the fixed indices below, the highest of which is byte 35.
    if (bytes.size() < kEventHeaderBytes)
        return std::nullopt;
    EventFileHeader h;
    h.nHour = bytes[13];
    h.nMinute = bytes[14];
    h.nSecond = bytes[15];
    h.nDay = bytes[16];
    h.nMonth = bytes[17];
    h.nYear = static_cast<std::int8_t>(bytes[18]);
    h.nSamplingRate = static_cast<std::uint16_t>(Le16(bytes, 21));
    h.nChannels = bytes[23];
    h.nSampleOffset = static_cast<std::int32_t>(Le32(bytes, 24));
    h.nBlockSampleBytes = Le32(bytes, 32);
    return h;
}

std::optional<std::uint64_t> EventBlockStart(const EventFileHeader& header, std::int32_t nBlock,
                                             std::uint64_t nFileBytes) {
    if (nBlock < 0)
        return std::nullopt;
    // At most 2^32 + 80 bytes per block and 2^31 blocks: no overflow in 64 bits.
    const std::uint64_t nBlockBytes =
        std::uint64_t{header.nBlockSampleBytes} + kEventBlockHeaderBytes;
    // With N = 4000, block 2 starts at 64 + 4080 * 2 = 8224 and ends at 12304, so a file of
    // exactly 12304 bytes still holds it.
    const std::uint64_t nStart =
        kEventHeaderBytes + nBlockBytes * static_cast<std::uint64_t>(nBlock);
    if (nStart + nBlockBytes > nFileBytes)
        return std::nullopt;
    return nStart;
}

ReadRefusal EventBlockRefusal(std::span<const std::uint8_t> bytes, std::int32_t nBlock) {
    // The order matters: the later checks need a header, and the first failing one supplies the
    // message.
    const std::optional<EventFileHeader> header = ReadEventFileHeader(bytes);
    if (!header)
        return {RefusalKind::Damaged, "the file is shorter than the 64-byte header"};
    if (header->nChannels < 1 || header->nChannels > 3)
        return {RefusalKind::Unsupported, "the header names " + std::to_string(header->nChannels) +
                                              " channels; 1 to 3 are read"};
    if (!IsAcceptedEventRate(header->nSamplingRate))
        return {RefusalKind::Unsupported,
                "the header gives " + std::to_string(header->nSamplingRate) +
                    " samples per second; the program takes " + AcceptedEventRatesText()};
    if (!EventBlockStart(*header, nBlock, bytes.size()))
        return {RefusalKind::Damaged, "station block " + std::to_string(nBlock) + " of " +
                                          std::to_string(std::uint64_t{header->nBlockSampleBytes} +
                                                         kEventBlockHeaderBytes) +
                                          " bytes does not lie within the file of " +
                                          std::to_string(bytes.size()) + " bytes"};
    return {};
}

std::string EventStationName(std::span<const std::uint8_t> blockHeader) {
    std::string name;
    // Both limits are needed: a name of full length has no terminator, and the span may be shorter
    // than the name field.
    for (std::size_t i = 0; i < kEventStationChars && i < blockHeader.size(); ++i) {
        const char ch = static_cast<char>(blockHeader[i]);
        if (ch == ' ' || ch == '\0')
            break;
        name.push_back(ch);
    }
    return name;
}

void ShiftStartBySampleOffset(RecordingInfo& rec) {
    // Exactly offset / rate later, across midnight and the year; the stored date stays.
    rec.start = InstantOfIndex(rec, rec.nSampleOffset);
}

}  // namespace tremvik
