/*
 * Fits CZento, the reader of native recordings, into the table of functions that KindReader holds
 * for a file kind. ReadHeaders has to run first, since the other three work from the
 * headers.native it fills.
 */
#include "core/model/TremvikState.h"
#include "core/recording/CZento.h"
#include "core/recording/FileBytes.h"
#include "core/recording/KindReader.h"

namespace tremvik {

namespace {

bool ReadHeaders(const TremvikState& state, HeaderRecords& headers) {
    return CZento().ReadHeader(state.aSlot[0], headers.native);
}

// The state is not used, but the parameter has to stay for the function to fit the table.
RecordingDescription Describe(const TremvikState&, const HeaderRecords& headers) {
    const NativeHeader& h = headers.native;
    RecordingDescription d = DescriptionStartingAt(h);
    d.strCaption = h.szStationId;
    d.nSamplingRate = static_cast<std::uint32_t>(h.nSamplingRate);
    d.nChannels = static_cast<std::uint32_t>(h.nChannels);
    d.station = h.szStationId;
    return d;
}

std::uint32_t SamplesNeeded(const TremvikState& state, const HeaderRecords& headers) {
    return InterleavedSamples(FileBytesLength(state.aSlot[0]), CZento::kHeaderSize, 3,
                              headers.native.nChannels);
}

std::uint32_t ReadData(const TremvikState& state, const HeaderRecords& headers,
                       std::array<SampleArray, 3>& raw) {
    return CZento().ReadData(state.aSlot[0], headers.native, raw);
}

}  // namespace

const KindReader& NativeKindReader() {
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the reference.
    static const KindReader reader{FileKind::Native, &ReadHeaders, &Describe, &SamplesNeeded,
                                   &ReadData};
    return reader;
}

}  // namespace tremvik
