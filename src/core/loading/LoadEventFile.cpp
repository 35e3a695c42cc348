// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/loading/LoadEventFile.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <optional>
#include <string>

#include "core/dsp/RefreshTraces.h"
#include "core/formats/FileBytes.h"
#include "core/formats/eventfile/EventFile.h"
#include "core/loading/LoadingPipeline.h"
#include "core/loading/StationResponses.h"
#include "core/model/TremvikState.h"
#include "core/picking/UndoPicks.h"
#include "core/shell/FatalError.h"
#include "core/shell/ShellFrame.h"
#include "core/view/ViewFrame.h"
#include "core/view/ViewOperations.h"

namespace tremvik {

// Turns one block of an event file into the recording on screen. TakeEventBlock has the bytes
// judged first, then writes start, rate and channels into slot 1 and unpacks the interleaved
// 3-byte codes into one array per channel. LoadEventFile wraps it: it reads the file into slot 1,
// takes the block, frees the bytes, then resets the view and refreshes the traces. Each code is
// copied into `loaded`, so the bytes are needed only during the call.
bool TakeEventBlock(TremvikState& state, ShellFrame& frame, std::span<const std::uint8_t> bytes,
                    ReadRefusal* pRefusal) {
    RecordingInfo& rec = state.Recording();
    ReadRefusal refusal = EventBlockRefusal(bytes, rec.nStationBlock);
    if (refusal.kind != RefusalKind::None) {
        frame.ShowMessageWithReason(kInvalidFile, refusal.strReason);
        // Moved out only after the message has used the reason.
        if (pRefusal)
            *pRefusal = std::move(refusal);
        return false;
    }
    const std::optional<EventFileHeader> header = ReadEventFileHeader(bytes);
    // The header and the block start are dereferenced without a test of their own: both rely on
    // the refusal check having passed.
    const std::optional<std::uint64_t> nStart =
        EventBlockStart(*header, rec.nStationBlock, bytes.size());

    const std::span<const std::uint8_t> block = bytes.subspan(
        static_cast<std::size_t>(*nStart), kEventBlockHeaderBytes + header->nBlockSampleBytes);
    const std::size_t nChannels = header->nChannels;
    // One sampling instant holds 3 bytes for each channel. With 3 channels that is 9 bytes, so 100
    // sample bytes give 11 instants and leave 1 byte unused.
    const std::size_t nGroupBytes = 3 * nChannels;
    // Whole sampling instants only: a partial group at the end would reach past the block.
    const std::size_t nSamples = header->nBlockSampleBytes / nGroupBytes;

    rec.aChannelCode = {};
    // These stretches index the samples of the recording before and would mark wrong places in the
    // new one.
    state.filled.clear();
    state.overlapped.clear();
    rec.nStartDay = header->nDay;
    rec.nStartMonth = header->nMonth;
    rec.nStartYear = header->nYear;
    rec.start = InstantOfStoredStart(header->nYear, header->nMonth, header->nDay, header->nHour,
                                     header->nMinute, header->nSecond, 0);
    rec.nSamplingRate = header->nSamplingRate;
    rec.nChannels = header->nChannels;
    rec.nSampleOffset = header->nSampleOffset;
    rec.station = EventStationName(block.first(kEventBlockHeaderBytes));
    frame.SetCaption("[" + rec.station + "]");

    // Room for the block whole (and for one appended file of the same size), even when the
    // block is longer than the rate's usual 30 minutes.
    const std::size_t nCapacity =
        std::max<std::size_t>(CapacityForRate(rec.nSamplingRate), nSamples);
    ChannelBuffers& buffers = state.buffers;
    for (std::size_t c = 0; c < 3; ++c) {
        buffers.raw[c].Release();
        buffers.working[c].Release();  // shares `loaded` after RefreshTraces
        buffers.loaded[c].Allocate(2 * nCapacity);
    }
    const std::uint8_t* pGroup = block.data() + kEventBlockHeaderBytes;
    for (std::size_t i = 0; i < nSamples; ++i, pGroup += nGroupBytes) {
        for (std::size_t c = 0; c < nChannels; ++c) {
            const std::uint8_t* p = pGroup + 3 * c;
            // The low byte comes first and the sign is not extended, so the codes stay offset
            // binary: bytes 0, 0, 128 give 8388608, the recorder's zero.
            buffers.loaded[c][i] =
                static_cast<std::int32_t>(p[0] | static_cast<std::uint32_t>(p[1]) << 8 |
                                          static_cast<std::uint32_t>(p[2]) << 16);
        }
    }
    for (std::size_t c = 0; c < 3; ++c) {
        // Channels the file does not have are shown as flat lines.
        if (c >= nChannels)
            std::fill_n(buffers.loaded[c].data(), nSamples, 0);
        buffers.working[c].ShareWith(buffers.loaded[c]);
        buffers.scaled[c].Release();
        buffers.plotted[c].Release();
        buffers.scaled[c].Allocate(nSamples);
        buffers.plotted[c].Allocate(nSamples + 1);
    }
    rec.nSamples = static_cast<std::uint32_t>(nSamples);
    return true;
}

bool LoadEventFile(TremvikState& state, ViewFrame& frame, const std::string& path,
                   ReadRefusal* pRefusal) {
    RecordingInfo& rec = state.Recording();
    try {
        std::string reason;
        if (!ReadWholeFile(path, rec, &reason)) {
            if (pRefusal)
                *pRefusal = {RefusalKind::CannotRead, std::move(reason)};
            return false;
        }
        const bool bTaken =
            TakeEventBlock(state, frame, {rec.fileBytes.data(), FileBytesLength(rec)}, pRefusal);
        // The swap gives the memory back, which clear() need not do, and it runs before the result
        // is tested so that a refused file's bytes go too.
        std::vector<std::uint8_t>().swap(rec.fileBytes);
        if (!bTaken)
            return false;

        StartViewOfNewRecording(state, frame);
        ForgetPickHistory(state, frame);
        rec.bAppendAllowed = true;
        AttachResponses(state, frame, false);
        RefreshTraces(state, frame);
        return true;
    } catch (const std::bad_alloc&) {
        // TakeEventBlock overwrites the recording in place, so when an allocation fails midway
        // there is no earlier recording to fall back on, unlike in LoadRecording, which makes its
        // arrays first.
        FatalError("Memory allocation", ENOMEM);
    }
}

}  // namespace tremvik
