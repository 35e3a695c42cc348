// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/FileBytes.h"
#include "core/formats/KindReader.h"
#include "core/formats/native/NativeRecorderFile.h"
#include "core/model/RecordingInfo.h"

namespace tremvik {

namespace {

// Adapts the native recorder file to the common table of functions that a kind of file is read
// through. ReadHeaders fills headers.native, and Describe, SamplesNeeded and ReadData then work
// from that header, so it has to succeed before they are called. Only slots[0] is used, since a
// recording of this kind is one file.
bool ReadHeaders(const FileSlots& slots, const ReadRequest&, HeaderRecords& headers,
                 ReadReport& report) {
    if (NativeRecorderFile().ReadHeader(slots[0], headers.native))
        return true;
    // ReadHeader only says yes or no, so the reason is worked out afterwards. Length comes first:
    // a short file counts as damaged even when its mark is right.
    const RecordingInfo& slot = slots[0];
    const std::size_t nLength = FileBytesLength(slot);
    if (nLength < NativeRecorderFile::kHeaderSize) {
        report.kind = RefusalKind::Damaged;
        report.strReason = "the file is shorter than the 128-byte header";
    } else {
        // A channel count outside 1 to 3 after a sound mark is told by the same text.
        report.kind = HasNativeMagic(slot.fileBytes.data(), nLength) ? RefusalKind::Unsupported
                                                                     : RefusalKind::NotThisFormat;
        report.strReason = "the file does not start with the mark HEADER1";
    }
    return false;
}

RecordingDescription Describe(const FileSlots&, const HeaderRecords& headers) {
    const NativeHeader& h = headers.native;
    RecordingDescription d = DescriptionStartingAt(h);
    d.strCaption = h.stationId;
    d.nSamplingRate = static_cast<std::uint32_t>(h.nSamplingRate);
    d.nChannels = static_cast<std::uint32_t>(h.nChannels);
    d.station = h.stationId;
    return d;
}

// The 3 is the bytes per sample that NativeRecorderFile decodes. ReadData stops at the size of the
// raw arrays, so arrays sized too small would lose the last instants.
std::uint32_t SamplesNeeded(const FileSlots& slots, const HeaderRecords& headers) {
    return InterleavedSamples(FileBytesLength(slots[0]), NativeRecorderFile::kHeaderSize, 3,
                              headers.native.nChannels);
}

std::uint32_t ReadData(const FileSlots& slots, const HeaderRecords& headers,
                       std::array<SampleArray, 3>& raw) {
    return NativeRecorderFile().ReadData(slots[0], headers.native, raw);
}

}  // namespace

const KindReader& NativeKindReader() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const KindReader reader{FileKind::Native, &ReadHeaders,       &Describe,
                                   &SamplesNeeded,   &ReadData,          "Native",
                                   &HasNativeMagic,  "Data files (*.r*)"};
    return reader;
}

}  // namespace tremvik
