// SPDX-License-Identifier: GPL-3.0-or-later
// The pipeline's way to the MiniSEED reader: channel files in slots 1 to 3, each holding one
// or more channels, planned by code and time before anything is decoded.
#include <algorithm>

#include "core/formats/ByteView.h"
#include "core/formats/FormatDetection.h"
#include "core/formats/KindReader.h"
#include "core/formats/miniseed/MiniSeedChannels.h"
#include "core/formats/miniseed/MiniSeedRecord.h"
#include "core/model/RecordingInfo.h"

namespace tremvik {

namespace {

// An unused slot keeps its default view, and index k in the result stays slot k. Planning and both
// decode calls build their views here from the same flags, so a slot number means the same file in
// all of them.
MiniSeedFiles FilesOf(const FileSlots& slots, const std::array<bool, 3>& abUsed) {
    MiniSeedFiles files;
    for (std::size_t k = 0; k < 3; ++k)
        if (abUsed[k])
            files[k] = ByteView::OfFile(slots[k]);
    return files;
}

// STA of NET.STA.LOC.CHA (its blanks already trimmed).
std::string StationOfCode(const std::string& code) {
    // "IU.ANMO.00.BHZ" has dots at 2 and 7, so four characters from 3 give ANMO. Without a second
    // dot the rest of the text is taken, and without a first one the result is empty.
    const std::size_t nFirst = code.find('.');
    if (nFirst == std::string::npos)
        return {};
    const std::size_t nSecond = code.find('.', nFirst + 1);
    return code.substr(nFirst + 1,
                       nSecond == std::string::npos ? std::string::npos : nSecond - nFirst - 1);
}

bool ReadHeaders(const FileSlots& slots, const ReadRequest& request, HeaderRecords& headers,
                 ReadReport& report) {
    MiniSeedChoice choice;
    choice.patterns = request.channelPatterns;
    choice.bKeepSlots = request.bChannelsBySlot;
    choice.window = request.window;
    // Outside append mode the codes and scales to append to keep their defaults, so the plan does
    // not see values the request may still carry.
    if (request.mode == LoadMode::Append) {
        choice.aAppendTo = request.aAppendCodes;
        choice.adAppendScale = request.adAppendScale;
    }
    MiniSeedRefusal refusal;
    MiniSeedLayout& layout = headers.miniSeedLayout;
    const bool bOk =
        PlanMiniSeed(FilesOf(slots, request.abSlotUsed), choice, layout, headers.miniSeed, refusal);
    // Copied before the outcome is looked at, so a refused plan reports its warnings too.
    report.warnings = layout.warnings;
    if (!bOk) {
        report.kind = refusal.kind;
        report.strReason = refusal.strReason;
        report.channelsToChoose = refusal.channelsToChoose;
    }
    // Kept for ReadData, which is not told the request.
    headers.miniSeedSlotsUsed = request.abSlotUsed;
    return bOk;
}

// Works from the plan alone; no file is opened here. When no channel has a code, the caption and
// the station stay at their defaults.
RecordingDescription Describe(const FileSlots&, const HeaderRecords& headers) {
    const MiniSeedLayout& layout = headers.miniSeedLayout;
    const CivilTime t = CivilTimeOf(layout.nStartUs);
    RecordingDescription d;
    // The narrowing casts lose nothing: CivilTimeOf splits the time so that each of these parts is
    // within its calendar range.
    d.nDay = static_cast<std::uint8_t>(t.nDay);
    d.nMonth = static_cast<std::uint8_t>(t.nMonth);
    d.nYear = t.nYear;
    d.nHour = static_cast<std::uint8_t>(t.nHour);
    d.nMinute = static_cast<std::uint8_t>(t.nMinute);
    d.nSecond = static_cast<std::uint8_t>(t.nSecond);
    d.nMillisecond = static_cast<std::uint16_t>(t.nMillisecond);
    d.start = Instant{layout.nStartUs};  // with its microseconds and time corrections
    d.aChannelCode = layout.aCode;
    // The caption and the station are those of the first channel that has a file.
    for (std::size_t k = 0; k < 3; ++k)
        if (!layout.aCode[k].empty()) {
            d.strCaption = headers.miniSeed[k].station;
            d.station = StationOfCode(layout.aCode[k]);
            break;
        }
    d.nSamplingRate = layout.nRate;
    d.nChannels = static_cast<std::uint32_t>(layout.nChannels);
    return d;
}

std::uint32_t SamplesNeeded(const FileSlots&, const HeaderRecords& headers) {
    return headers.miniSeedLayout.nSamples;
}

// Returns the samples per channel, or 0 when nothing was decoded. All three arrays are measured
// before the decoder starts, even that of a slot without a channel, so a short one leaves no
// half-filled result.
std::uint32_t ReadData(const FileSlots& slots, const HeaderRecords& headers,
                       std::array<SampleArray, 3>& raw) {
    const MiniSeedLayout& layout = headers.miniSeedLayout;
    std::array<std::int32_t*, 3> out{};
    for (std::size_t k = 0; k < 3; ++k) {
        if (raw[k].size() < layout.nSamples)
            return 0;  // the pipeline sizes raw by SamplesNeeded; never write past it
        out[k] = raw[k].data();
    }
    DecodeMiniSeed(FilesOf(slots, headers.miniSeedSlotsUsed), layout, out);
    return layout.nSamples;
}

}  // namespace

// A decode pass of its own for the channels stored as floating point. The integer outputs are
// passed empty, and a channel that is not floating point comes back as an empty vector with a null
// output pointer.
void ReadMiniSeedValues(const FileSlots& slots, const HeaderRecords& headers,
                        std::array<std::vector<double>, 3>& values) {
    const MiniSeedLayout& layout = headers.miniSeedLayout;
    std::array<double*, 3> out{};
    for (std::size_t k = 0; k < 3; ++k) {
        values[k].clear();
        if (!layout.abFloat[k])
            continue;
        // Sized before its pointer is taken; resizing it afterwards could move the storage the
        // decoder writes to.
        values[k].resize(layout.nSamples);
        out[k] = values[k].data();
    }
    DecodeMiniSeed(FilesOf(slots, headers.miniSeedSlotsUsed), layout, {}, out);
}

const KindReader& MiniSeedKindReader() {
    // Built on the first call and alive until the program ends, so callers may hold the reference.
    // The entries are matched to KindReader's members by position: reordering either one needs the
    // other changed too.
    static const KindReader reader{
        FileKind::MiniSeed, &ReadHeaders,
        &Describe,          &SamplesNeeded,
        &ReadData,          "MiniSEED",
        &LooksLikeMiniSeed, "MiniSEED files (*.mseed *.miniseed *.ms *.seed)"};
    return reader;
}

}  // namespace tremvik
