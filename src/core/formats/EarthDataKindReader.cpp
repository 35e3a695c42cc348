// The pipeline's way to CEarthData.
#include "core/formats/CEarthData.h"
#include "core/formats/FormatDetection.h"
#include "core/model/RecordingInfo.h"
#include "core/recording/FileBytes.h"
#include "core/recording/KindReader.h"

namespace tremvik {

namespace {

// Reads slot 0 only and fills headers.earthData. Describe, SamplesNeeded and ReadData all take
// their values from that record, so they depend on this having succeeded.
bool ReadHeaders(const FileSlots& slots, const ReadRequest&, HeaderRecords& headers,
                 ReadReport& report) {
    if (CEarthData().ReadHeader(slots[0], headers.earthData))
        return true;
    report.strReason = "not a PR2 file: no PR2 or SSM mark, or a header cut short";
    return false;
}

RecordingDescription Describe(const FileSlots&, const HeaderRecords& headers) {
    const EarthDataHeader& h = headers.earthData;
    // The shared helper builds the description from the header first; the fields set below then
    // replace whatever it put there.
    RecordingDescription d = DescriptionStartingAt(h);
    d.strCaption = h.szUserText;
    d.nSamplingRate = static_cast<std::uint32_t>(h.nSampleRate);
    d.nChannels = static_cast<std::uint32_t>(h.nComps);
    return d;
}

// Works from the bytes that may be read rather than the stated file length alone, so an overstated
// length cannot inflate the count.
std::uint32_t SamplesNeeded(const FileSlots& slots, const HeaderRecords& headers) {
    return InterleavedSamples(FileBytesLength(slots[0]), CEarthData::kHeaderBytes, 4,
                              headers.earthData.nComps);
}

std::uint32_t ReadData(const FileSlots& slots, const HeaderRecords& headers,
                       std::array<SampleArray, 3>& raw) {
    return CEarthData().ReadData(slots[0], headers.earthData, raw);
}

}  // namespace

const KindReader& EarthDataKindReader() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The entries are positional and must keep the order of KindReader's members.
    static const KindReader reader{FileKind::EarthData, &ReadHeaders,       &Describe,
                                   &SamplesNeeded,      &ReadData,          "PR2",
                                   &LooksLikeEarthData, "Data files (*.m*)"};
    return reader;
}

}  // namespace tremvik
