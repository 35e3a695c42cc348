/*
 * Provides the native format's KindReader, a table of four functions that wrap CZento and work on
 * the bytes in aSlot[0]. ReadHeaders fills headers.native, and the other three take their values
 * from it, so it has to run before them.
 */
#include "app/TremvikState.h"
#include "recording/CZento.h"
#include "recording/FileBytes.h"
#include "recording/KindReader.h"

namespace {

bool ReadHeaders(const TremvikState& state, HeaderRecords& headers) {
    return CZento().ReadHeader(state.aSlot[0], headers.native);
}

RecordingDescription Describe(const TremvikState&, const HeaderRecords& headers) {
    const NativeHeader& h = headers.native;
    RecordingDescription d;
    d.nDay = h.nDay;
    d.nMonth = h.nMonth;
    d.nYear = h.nYear;
    d.nHour = h.nHour;
    d.nMinute = h.nMinute;
    d.nSecond = h.nSecond;
    d.strCaption = h.szStationId;
    d.nSamplingRate = static_cast<std::uint32_t>(h.nSamplingRate);
    d.nChannels = static_cast<std::uint32_t>(h.nChannels);
    d.station = h.szStationId;
    return d;
}

std::uint32_t SamplesNeeded(const TremvikState& state, const HeaderRecords& headers) {
    const std::size_t nLength = FileBytesLength(state.aSlot[0]);
    const int c = headers.native.nChannels;
    // The range check keeps the divisor above zero, and the length check keeps the unsigned
    // subtraction from wrapping.
    if (c < 1 || c > 3 || nLength < CZento::kHeaderSize)
        return 0;
    // Each channel takes 3 bytes per sample: 9000 bytes after the header with 3 channels give 9000
    // / 9 = 1000.
    return static_cast<std::uint32_t>((nLength - CZento::kHeaderSize) / (3u * c));
}

std::uint32_t ReadData(const TremvikState& state, const HeaderRecords& headers,
                       std::array<SampleArray, 3>& raw) {
    return CZento().ReadData(state.aSlot[0], headers.native, raw);
}

}  // namespace

const KindReader& NativeKindReader() {
    static const KindReader reader{FileKind::Native, &ReadHeaders, &Describe, &SamplesNeeded,
                                   &ReadData};
    return reader;
}
