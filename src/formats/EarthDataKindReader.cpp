// The pipeline's way to CEarthData.
#include "app/TremvikState.h"
#include "formats/CEarthData.h"
#include "recording/FileBytes.h"
#include "recording/KindReader.h"

namespace {

// The decoded header goes into headers.earthData, from which the functions below take it; each
// call uses a temporary CEarthData, so nothing is kept between calls.
bool ReadHeaders(const TremvikState& state, HeaderRecords& headers) {
    return CEarthData().ReadHeader(state.aSlot[0], headers.earthData);
}

RecordingDescription Describe(const TremvikState&, const HeaderRecords& headers) {
    const EarthDataHeader& h = headers.earthData;
    RecordingDescription d;
    d.nDay = h.nDay;
    d.nMonth = h.nMonth;
    d.nYear = h.nYear;
    d.nHour = h.nHour;
    d.nMinute = h.nMinute;
    d.nSecond = h.nSecond;
    d.strCaption = h.szUserText;
    d.nSamplingRate = static_cast<std::uint32_t>(h.nSampleRate);
    d.nChannels = static_cast<std::uint32_t>(h.nComps);
    return d;
}

// Sampling instants in the file, at 4 bytes per channel: 12000 bytes after the header with 3
// channels give 12000 / 12 = 1000.
std::uint32_t SamplesNeeded(const TremvikState& state, const HeaderRecords& headers) {
    const std::size_t nLength = FileBytesLength(state.aSlot[0]);
    const int c = headers.earthData.nComps;
    // Keeps the division from a zero channel count and the unsigned subtraction from wrapping on a
    // file shorter than its header.
    if (c < 1 || c > 3 || nLength < CEarthData::kHeaderBytes)
        return 0;
    return static_cast<std::uint32_t>((nLength - CEarthData::kHeaderBytes) / (4u * c));
}

std::uint32_t ReadData(const TremvikState& state, const HeaderRecords& headers,
                       std::array<SampleArray, 3>& raw) {
    return CEarthData().ReadData(state.aSlot[0], headers.earthData, raw);
}

}  // namespace

const KindReader& EarthDataKindReader() {
    // Static, so the returned reference stays valid after the call.
    static const KindReader reader{FileKind::EarthData, &ReadHeaders, &Describe, &SamplesNeeded,
                                   &ReadData};
    return reader;
}
