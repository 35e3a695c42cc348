/*
 * Loads one station's block of an event file into the channel buffers. LoadEventFile reads the
 * whole file; TakeEventBlock checks the header, locates the block numbered rec.nStationBlock and
 * unpacks its samples. It changes the recording and its buffers only after the checks have passed.
 * The file bytes are then freed, the view is started and the traces are refreshed.
 * ShiftStartBySampleOffset works on the start time alone.
 */
#include "recording/EventFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "app/FatalError.h"
#include "app/MainFrame.h"
#include "app/TremvikState.h"
#include "dsp/RefreshTraces.h"
#include "recording/FileBytes.h"
#include "recording/LoadingPipeline.h"
#include "view/ViewOperations.h"

namespace {

constexpr std::array<std::uint32_t, 17> kAcceptedRates = {
    1, 5, 10, 20, 25, 50, 60, 100, 125, 150, 200, 250, 300, 400, 500, 750, 1000};

// Little-endian: the bytes 0x10 0x27 give 0x2710 = 10000. The caller makes sure that b[i + 1]
// exists.
std::uint32_t Le16(std::span<const std::uint8_t> b, std::size_t i) {
    return static_cast<std::uint32_t>(b[i]) | static_cast<std::uint32_t>(b[i + 1]) << 8;
}

// Le16 returns 32 bits, so the upper half survives the shift by 16.
std::uint32_t Le32(std::span<const std::uint8_t> b, std::size_t i) {
    return Le16(b, i) | Le16(b, i + 2) << 16;
}

bool IsAcceptedRate(std::uint32_t nRate) {
    return std::find(kAcceptedRates.begin(), kAcceptedRates.end(), nRate) != kAcceptedRates.end();
}

}  // namespace

std::optional<EventFileHeader> ReadEventFileHeader(std::span<const std::uint8_t> bytes) {
    // The fields below reach up to byte 35, so kEventHeaderBytes must be at least 36 for this one
    // check to cover them.
    if (bytes.size() < kEventHeaderBytes)
        return std::nullopt;
    EventFileHeader h;
    h.nHour = bytes[13];
    h.nMinute = bytes[14];
    h.nSecond = bytes[15];
    h.nDay = bytes[16];
    h.nMonth = bytes[17];
    // The byte is taken as signed: 0xFE becomes -2, not 254.
    h.nYear = static_cast<std::int8_t>(bytes[18]);
    h.nSamplingRate = static_cast<std::uint16_t>(Le16(bytes, 21));
    h.nChannels = bytes[23];
    h.nSampleOffset = static_cast<std::int32_t>(Le32(bytes, 24));
    h.nBlockSampleBytes = Le32(bytes, 32);
    return h;
}

// Blocks are counted from 0 and all have the same size, so the start is a plain multiplication. A
// result also means that the block lies whole within the file, which TakeEventBlock relies on when
// it cuts out its span.
std::optional<std::uint64_t> EventBlockStart(const EventFileHeader& header, std::int32_t nBlock,
                                             std::uint64_t nFileBytes) {
    if (nBlock < 0)
        return std::nullopt;
    // At most 2^32 + 80 bytes per block and 2^31 blocks: no overflow in 64 bits.
    const std::uint64_t nBlockBytes =
        std::uint64_t{header.nBlockSampleBytes} + kEventBlockHeaderBytes;
    const std::uint64_t nStart =
        kEventHeaderBytes + nBlockBytes * static_cast<std::uint64_t>(nBlock);
    if (nStart + nBlockBytes > nFileBytes)
        return std::nullopt;
    return nStart;
}

std::string EventStationName(std::span<const std::uint8_t> blockHeader) {
    std::string name;
    // Stops at the first blank or zero byte, so "AB C" gives "AB".
    for (std::size_t i = 0; i < kEventStationChars && i < blockHeader.size(); ++i) {
        const char ch = static_cast<char>(blockHeader[i]);
        if (ch == ' ' || ch == '\0')
            break;
        name.push_back(ch);
    }
    return name;
}

bool TakeEventBlock(TremvikState& state, MainFrame& frame, std::span<const std::uint8_t> bytes) {
    RecordingInfo& rec = state.Recording();
    const std::optional<EventFileHeader> header = ReadEventFileHeader(bytes);
    std::optional<std::uint64_t> nStart;
    if (header)
        nStart = EventBlockStart(*header, rec.nStationBlock, bytes.size());
    // The order matters: header and nStart are tested before the header is dereferenced. Refusing
    // 0 channels also keeps nGroupBytes below from being a zero divisor.
    if (!header || !nStart || header->nChannels < 1 || header->nChannels > 3 ||
        !IsAcceptedRate(header->nSamplingRate)) {
        frame.ShowMessage(kInvalidFile);
        return false;
    }

    const std::span<const std::uint8_t> block = bytes.subspan(
        static_cast<std::size_t>(*nStart), kEventBlockHeaderBytes + header->nBlockSampleBytes);
    const std::size_t nChannels = header->nChannels;
    // One sampling instant takes 3 bytes per channel: with 3 channels and 1000 sample bytes, 1000
    // / 9 gives 111 instants and 1 byte is left over.
    const std::size_t nGroupBytes = 3 * nChannels;
    // Whole sampling instants only: a partial group at the end would reach past the block.
    const std::size_t nSamples = header->nBlockSampleBytes / nGroupBytes;

    rec.nStartHour = header->nHour;
    rec.nStartMinute = header->nMinute;
    rec.nStartSecond = header->nSecond;
    rec.nStartDay = header->nDay;
    rec.nStartMonth = header->nMonth;
    rec.nStartYear = header->nYear;
    rec.nSamplingRate = header->nSamplingRate;
    rec.nChannels = header->nChannels;
    rec.nSampleOffset = header->nSampleOffset;
    rec.szStation = EventStationName(block.first(kEventBlockHeaderBytes));
    frame.SetCaption("[" + rec.szStation + "]");

    // Room for the block whole (and for one appended file of the same size), even when the
    // block is longer than the rate's usual 30 minutes.
    const std::size_t nCapacity =
        std::max<std::size_t>(CapacityForRate(rec.nSamplingRate), nSamples);
    state.nCapacity = static_cast<std::uint32_t>(nCapacity);
    ChannelBuffers& buffers = state.buffers;
    for (std::size_t c = 0; c < 3; ++c) {
        // The old buffers go before the new ones are allocated, so a channel's two sets need not
        // fit in memory together.
        buffers.raw[c].Release();
        buffers.working[c].Release();
        buffers.loaded[c].Release();
        buffers.working[c].Allocate(2 * nCapacity);
        buffers.loaded[c].Allocate(2 * nCapacity);
    }
    const std::uint8_t* pGroup = block.data() + kEventBlockHeaderBytes;
    for (std::size_t i = 0; i < nSamples; ++i, pGroup += nGroupBytes) {
        for (std::size_t c = 0; c < nChannels; ++c) {
            // Channels are interleaved within a group. The 24 bits are little-endian and not
            // sign-extended, so values run from 0 to 16777215; the bytes 1, 2, 0 give 1 + 2 * 256
            // = 513.
            const std::uint8_t* p = pGroup + 3 * c;
            buffers.working[c][i] =
                static_cast<std::int32_t>(p[0] | static_cast<std::uint32_t>(p[1]) << 8 |
                                          static_cast<std::uint32_t>(p[2]) << 16);
        }
    }
    for (std::size_t c = 0; c < 3; ++c) {
        // Channels the file does not have are shown as flat lines.
        if (c >= nChannels)
            std::fill_n(buffers.working[c].data(), nSamples, 0);
        // RefreshTraces later copies loaded back over working, so loaded needs the same samples,
        // flat channels included.
        std::copy_n(buffers.working[c].data(), nSamples, buffers.loaded[c].data());
        buffers.scaled[c].Release();
        buffers.plotted[c].Release();
        buffers.scaled[c].Allocate(nSamples);
        buffers.plotted[c].Allocate(nSamples + 1);
    }
    rec.nSamples = static_cast<std::uint32_t>(nSamples);
    return true;
}

bool LoadEventFile(TremvikState& state, MainFrame& frame, const std::string& path) {
    RecordingInfo& rec = state.Recording();
    try {
        if (!ReadWholeFile(path, rec))
            return false;
        const bool bTaken =
            TakeEventBlock(state, frame, {rec.pFileBytes.data(), FileBytesLength(rec)});
        // Swapping with an empty vector gives the memory back, which clear() would not do. It
        // comes before the test of bTaken, so a refused file is freed too.
        std::vector<std::uint8_t>().swap(rec.pFileBytes);
        if (!bTaken)
            return false;

        StartViewOfNewRecording(state, frame);
        rec.bAppendAllowed = 1;
        RefreshTraces(state, frame);
        return true;
    } catch (const std::bad_alloc&) {
        FatalError("Memory allocation", ENOMEM);
    }
}

void ShiftStartBySampleOffset(RecordingInfo& rec) {
    if (rec.nSampleOffset == 0 || rec.nSamplingRate == 0)
        return;
    // The cast keeps the division signed, and it truncates towards zero: -250 samples at 100 per
    // second shift by -2 seconds.
    const long long nShift = rec.nSampleOffset / static_cast<long long>(rec.nSamplingRate);
    // Carried whole through minutes and hours; the date is not changed, only the time of day.
    constexpr long long kSecondsPerDay = 24 * 3600;
    long long nSeconds = rec.nStartHour * 3600LL + rec.nStartMinute * 60LL + rec.nStartSecond;
    // In C++ the remainder of a negative number is negative or zero, so a day is added and the
    // remainder taken again: 00:00:01 shifted by -2 gives -1, then 86399, which is 23:59:59.
    nSeconds = ((nSeconds + nShift) % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay;
    rec.nStartHour = static_cast<std::uint8_t>(nSeconds / 3600);
    rec.nStartMinute = static_cast<std::uint8_t>(nSeconds / 60 % 60);
    rec.nStartSecond = static_cast<std::uint8_t>(nSeconds % 60);
}
