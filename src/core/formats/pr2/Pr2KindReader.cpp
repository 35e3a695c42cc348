// SPDX-License-Identifier: GPL-3.0-or-later
// The pipeline's way to Pr2File.
#include "core/formats/ByteView.h"
#include "core/formats/FileBytes.h"
#include "core/formats/FormatDetection.h"
#include "core/formats/KindReader.h"
#include "core/formats/pr2/Pr2File.h"
#include "core/model/RecordingInfo.h"

namespace tremvik {

namespace {

// Connects Pr2File to the common table of reader functions. ReadHeaders stores the header in
// headers.earthData, from which Describe, SamplesNeeded and ReadData take the channel count and
// the rest, so they depend on its success. When it fails, the cause is found by testing length,
// mark and channel count in turn.
bool ReadHeaders(const FileSlots& slots, const ReadRequest&, HeaderRecords& headers,
                 ReadReport& report) {
    if (Pr2File().ReadHeader(slots[0], headers.earthData))
        return true;
    const ByteView bytes = ByteView::OfFile(slots[0]);
    if (!bytes.Has(0, Pr2File::kHeaderBytes)) {
        report.kind = RefusalKind::Damaged;
        report.strReason = "the file is shorter than the 456-byte header";
    } else if (!LooksLikeEarthData(bytes.data(), bytes.size())) {
        report.kind = RefusalKind::NotThisFormat;
        report.strReason = "the file does not start with the mark PR2 or SSM";
    } else {
        // Length and mark have passed, so the channel count is what ReadHeader refused. It is read
        // from the bytes again because a failed ReadHeader leaves headers.earthData as it was.
        report.kind = RefusalKind::Unsupported;
        report.strReason =
            "the header names " + std::to_string(bytes.U16Le(54)) + " channels; 1 to 3 are read";
    }
    return false;
}

RecordingDescription Describe(const FileSlots&, const HeaderRecords& headers) {
    const EarthDataHeader& h = headers.earthData;
    RecordingDescription d = DescriptionStartingAt(h);
    d.strCaption = h.userText;
    d.nSamplingRate = static_cast<std::uint32_t>(h.nSampleRate);
    d.nChannels = static_cast<std::uint32_t>(h.nComps);
    return d;
}

// Samples here are 4 bytes wide, the width Pr2File::ReadData steps by; the two must agree.
std::uint32_t SamplesNeeded(const FileSlots& slots, const HeaderRecords& headers) {
    return InterleavedSamples(FileBytesLength(slots[0]), Pr2File::kHeaderBytes, 4,
                              headers.earthData.nComps);
}

std::uint32_t ReadData(const FileSlots& slots, const HeaderRecords& headers,
                       std::array<SampleArray, 3>& raw) {
    return Pr2File().ReadData(slots[0], headers.earthData, raw);
}

}  // namespace

// The table is made on the first call and lives as long as the program, so the reference stays
// valid.
const KindReader& Pr2KindReader() {
    static const KindReader reader{FileKind::EarthData, &ReadHeaders,       &Describe,
                                   &SamplesNeeded,      &ReadData,          "PR2",
                                   &LooksLikeEarthData, "Data files (*.m*)"};
    return reader;
}

}  // namespace tremvik
