// The pipeline's way to CMiniSeed: up to three channel files in slots 1 to 3.
#include <algorithm>
#include <optional>

#include "core/formats/CMiniSeed.h"
#include "core/model/RecordingInfo.h"
#include "core/recording/ByteView.h"
#include "core/recording/KindReader.h"

namespace tremvik {

namespace {

bool Chosen(const FileSlots& slots, std::size_t k) {
    return !slots[k].bNotChosen;
}

// The channel that describes the recording: channel 1, or the first chosen one without it.
std::optional<std::size_t> DescribingChannel(const FileSlots& slots) {
    for (std::size_t k = 0; k < 3; ++k)
        if (Chosen(slots, k))
            return k;
    return std::nullopt;
}

// Each chosen file fills the header record with its own slot's index. The first one that fails
// ends the load, leaving later slots undecoded; no chosen slot at all is a refusal too.
bool ReadHeaders(const FileSlots& slots, HeaderRecords& headers) {
    if (!DescribingChannel(slots))
        return false;
    for (std::size_t k = 0; k < 3; ++k)
        if (Chosen(slots, k) && !CMiniSeed().ReadHeader(slots[k], headers.miniSeed[k]))
            return false;
    return true;
}

RecordingDescription Describe(const FileSlots& slots, const HeaderRecords& headers) {
    // The fallback to record 0 only keeps the index valid; ReadHeaders has already refused a load
    // without a chosen slot.
    const MiniSeedChannelInfo& h = headers.miniSeed[DescribingChannel(slots).value_or(0)];
    RecordingDescription d = DescriptionStartingAt(h);
    d.strCaption = h.szStation;
    d.nSamplingRate = static_cast<std::uint32_t>(h.nSamplingRate);
    // Three even when fewer files are chosen, as ReadData fills the other channels with zeros.
    d.nChannels = 3;
    return d;
}

// The samples the records of one channel file announce.
std::uint64_t AnnouncedSamples(const RecordingInfo& slot, const MiniSeedChannelInfo& h) {
    // Guards the division below against zero and the cast against a negative length.
    if (h.nRecordLength <= 0)
        return 0;
    const ByteView bytes = ByteView::OfFile(slot);
    const auto nRecordLength = static_cast<std::size_t>(h.nRecordLength);
    // Counts only records that lie whole in the file: 1300 bytes with records of 512 give at most
    // 2, whatever the header states.
    const std::size_t nRecords = std::min<std::size_t>(h.nFrameCount, bytes.size() / nRecordLength);
    std::uint64_t nTotal = 0;
    for (std::size_t r = 0; r < nRecords; ++r) nTotal += bytes.U16Le(r * nRecordLength + 30);
    return nTotal;
}

std::uint32_t SamplesNeeded(const FileSlots& slots, const HeaderRecords& headers) {
    std::uint64_t nMost = 0;
    for (std::size_t k = 0; k < 3; ++k)
        if (Chosen(slots, k))
            nMost = std::max(nMost, AnnouncedSamples(slots[k], headers.miniSeed[k]));
    // The longest channel decides, so each one fits. The cap of 2147483647 keeps the 64-bit total
    // from being cut to a small number by the cast.
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(nMost, UINT32_MAX / 2));
}

// The recording's length is the shortest chosen channel's; channels not chosen hold zeros.
std::uint32_t ReadData(const FileSlots& slots, const HeaderRecords& headers,
                       std::array<SampleArray, 3>& raw) {
    std::optional<std::uint32_t> n;
    for (std::size_t k = 0; k < 3; ++k) {
        if (!Chosen(slots, k))
            continue;
        const std::uint32_t c = CMiniSeed().ReadData(slots[k], headers.miniSeed[k], raw[k]);
        // Channels of 1000, 990 and 1005 samples give 990; what the longer ones decoded beyond
        // that stays in their arrays.
        n = n ? std::min(*n, c) : c;
    }
    // A second pass, because the length to fill is known only after all chosen channels are read.
    for (std::size_t k = 0; k < 3; ++k)
        if (!Chosen(slots, k))
            std::fill_n(raw[k].data(), std::min<std::size_t>(n.value_or(0), raw[k].size()), 0);
    return n.value_or(0);
}

}  // namespace

const KindReader& MiniSeedKindReader() {
    // Built on the first call and kept until the program ends, so pointers to it stay valid.
    static const KindReader reader{FileKind::MiniSeed, &ReadHeaders, &Describe, &SamplesNeeded,
                                   &ReadData};
    return reader;
}

}  // namespace tremvik
