// SPDX-License-Identifier: GPL-3.0-or-later
// The pipeline's way to AsciiFile.
#include <algorithm>
#include <cstring>

#include "core/formats/FileBytes.h"
#include "core/formats/KindReader.h"
#include "core/formats/ascii/AsciiFile.h"
#include "core/model/RecordingInfo.h"

namespace tremvik {

namespace {

// Adapts AsciiFile to the table of functions that AsciiKindReader hands out. ReadHeaders fills
// headers.ascii, and Describe and ReadData take their header from there, so it has to succeed
// before they run. SamplesNeeded looks at the file's bytes alone and gives an upper bound for the
// samples per channel. One file makes up a recording here, so the functions use slot 0 and ignore
// the other slots.
bool ReadHeaders(const FileSlots& slots, const ReadRequest&, HeaderRecords& headers,
                 ReadReport& report) {
    if (AsciiFile().ReadHeader(slots[0], headers.ascii))
        return true;
    report.kind = RefusalKind::NotThisFormat;
    report.strReason =
        "the last line is not a sample number and one to three values (lines of whole "
        "numbers with blanks or tabs between them)";
    return false;
}

RecordingDescription Describe(const FileSlots&, const HeaderRecords& headers) {
    const AsciiHeader& h = headers.ascii;
    RecordingDescription d = DescriptionStartingAt(h);
    d.strCaption = h.station;
    d.station = h.station;  // the part of the file's name before the first "_"
    d.nSamplingRate = static_cast<std::uint32_t>(h.nSamplingRate);
    d.nChannels = static_cast<std::uint32_t>(h.nChannels);
    return d;
}

// At most one sample per line ended by LF.
std::uint32_t SamplesNeeded(const FileSlots& slots, const HeaderRecords&) {
    const RecordingInfo& slot = slots[0];
    const std::size_t nLength = FileBytesLength(slot);
    const std::uint8_t* p = slot.fileBytes.data();
    std::size_t nLines = 0;
    // Each pass jumps to the next LF, and the loop's own increment then steps past it. "1 5\n2
    // 6\n3" counts 2, since the unfinished last line has no LF.
    for (std::size_t i = 0; i < nLength; ++i) {
        const void* pNext = std::memchr(p + i, '\n', nLength - i);
        if (!pNext)
            break;
        i = static_cast<std::size_t>(static_cast<const std::uint8_t*>(pNext) - p);
        ++nLines;
    }
    // Capped at 2147483647, so that the narrowing to 32 bits cannot wrap to a small count.
    return static_cast<std::uint32_t>(std::min<std::size_t>(nLines, UINT32_MAX / 2));
}

std::uint32_t ReadData(const FileSlots& slots, const HeaderRecords& headers,
                       std::array<SampleArray, 3>& raw) {
    return AsciiFile().ReadData(slots[0], headers.ascii, raw);
}

}  // namespace

const KindReader& AsciiKindReader() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const KindReader reader{FileKind::Ascii,          &ReadHeaders,       &Describe,
                                   &SamplesNeeded,           &ReadData,          "ASCII",
                                   &LooksLikeAsciiRecording, "Data files (*.a*)"};
    return reader;
}

}  // namespace tremvik
