// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Instant.h"
#include "core/base/TimeWindow.h"
#include "core/formats/ReadRefusal.h"
#include "core/model/HeaderRecords.h"
#include "core/model/RecordingInfo.h"
#include "core/model/SampleArray.h"

namespace tremvik {

// What the pipeline takes from a header record to describe the recording.
struct RecordingDescription {
    std::uint8_t nDay = 0, nMonth = 0;
    std::int32_t nYear = 0;
    std::uint8_t nHour = 0, nMinute = 0, nSecond = 0;
    std::uint16_t nMillisecond = 0;
    std::optional<Instant> start;  // the exact start, where the kind gives more than the fields
    std::array<std::string, 3> aChannelCode;  // only kinds that name their channels set them
    std::string strCaption;                   // shown as "[%s]"
    std::uint32_t nSamplingRate = 0;
    std::uint32_t nChannels = 0;
    std::string station;  // the station code the file gives; empty when it gives none
};

// A description with the start of a header record whose fields carry the same names.
template <typename Header>
RecordingDescription DescriptionStartingAt(const Header& h) {
    RecordingDescription d;
    d.nDay = h.nDay;
    d.nMonth = h.nMonth;
    d.nYear = h.nYear;
    d.nHour = h.nHour;
    d.nMinute = h.nMinute;
    d.nSecond = h.nSecond;
    return d;
}

// Samples per channel of a file of nLength bytes: a header of nHeaderBytes, then the samples
// of nChannels channels (1 to 3) interleaved, nBytesPerSample each; 0 for another count.
inline std::uint32_t InterleavedSamples(std::size_t nLength, std::size_t nHeaderBytes,
                                        std::size_t nBytesPerSample, int nChannels) {
    if (nChannels < 1 || nChannels > 3 || nLength < nHeaderBytes)
        return 0;
    return static_cast<std::uint32_t>((nLength - nHeaderBytes) / (nBytesPerSample * nChannels));
}

// What a load asks of a reader beyond the file bytes.
struct ReadRequest {
    LoadMode mode = LoadMode::Open;
    std::array<bool, 3> abSlotUsed{true, false, false};  // the slots that hold this load's files
    // MiniSEED: the channels to take (codes with ? and *); empty takes all, at most three.
    std::vector<std::string> channelPatterns;
    // MiniSEED append: the recording's channel codes, which the file must continue.
    std::array<std::string, 3> aAppendCodes;
    // MiniSEED append: the recording's value of one count, channel by channel.
    std::array<double, 3> adAppendScale{};
    // MiniSEED: the slots hold the channels the "Open Channels" dialog assigned.
    bool bChannelsBySlot = false;
    // Open: only records that reach into this time are read (MiniSEED); the load cuts to it.
    std::optional<TimeWindow> window;
};

// What a reader says beyond yes or no.
struct ReadReport {
    RefusalKind kind = RefusalKind::None;       // what kind of fault refused the file
    std::string strReason;                      // why the file is refused
    std::vector<std::string> warnings;          // doubtful data that were still read
    std::vector<std::string> channelsToChoose;  // more channels than three: their codes
};

// One row of the table of file kinds: how the kind is told from a file's content, the
// open-dialog filter, and the pipeline's way to its reader. Each function makes the reader
// afresh (readers hold no data); they read only the file bytes of the slots given, and fill
// only the header records and raw arrays they are given.
struct KindReader {
    std::uint8_t nFileKind = 0;
    // Decodes the header(s) of this load's slots into `headers`; false: "Invalid file!", with
    // the reason and its kind in the report.
    bool (*ReadHeaders)(const FileSlots& slots, const ReadRequest& request, HeaderRecords& headers,
                        ReadReport& report) = nullptr;
    RecordingDescription (*Describe)(const FileSlots& slots,
                                     const HeaderRecords& headers) = nullptr;
    // The most samples per channel ReadData can deliver for these files, so that the raw
    // arrays hold the whole file even where it is longer than the rate's capacity.
    std::uint32_t (*SamplesNeeded)(const FileSlots& slots, const HeaderRecords& headers) = nullptr;
    // Decodes the samples into raw from index 0; returns samples per channel.
    std::uint32_t (*ReadData)(const FileSlots& slots, const HeaderRecords& headers,
                              std::array<SampleArray, 3>& raw) = nullptr;
    const char* szName = "";  // as `--info` names the kind
    // True when a file's first bytes (all of them for a short file) are of this kind.
    bool (*Matches)(const std::uint8_t* pBytes, std::size_t nLength) = nullptr;
    const char* szFilter = "";  // the open-file dialog's filter, "Text (*.x)"
};

// The reader of a file kind, or nothing for a kind the program cannot read.
const KindReader* FindKindReader(std::uint8_t nFileKind);
// The open-file dialog's filters: the kind's own first, then the other kinds', then all files.
// Whatever is chosen, the reader follows from the file's content.
std::vector<std::string> OpenDialogFilters(std::uint8_t nFileKind);
// The kind whose detector first recognises the bytes, or nothing. The table is tried in order.
const KindReader* DetectKindReader(const std::uint8_t* pBytes, std::size_t nLength);

// One accessor per reader, each in its reader's folder.
const KindReader& NativeKindReader();
const KindReader& Pr2KindReader();       // formats/
const KindReader& MiniSeedKindReader();  // formats/
const KindReader& AsciiKindReader();

}  // namespace tremvik
