// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/sds/SdsWindowRecords.h"

#include "core/formats/miniseed/MiniSeedRecord.h"
#include "core/formats/miniseed/MiniSeedRecordLoop.h"

namespace tremvik {

namespace {

std::int64_t EndOf(const MiniSeedRecordHeader& h) {
    const double dRate = SeedSamplingRate(h.nRateFactor, h.nRateMultiplier);
    return dRate > 0.0 ? h.nStartUs + static_cast<std::int64_t>(h.nSamples * 1e6 / dRate + 0.5)
                       : h.nStartUs + 1;
}

// Where the walk may start: in a day file of records of one length in time order (as
// archives write them), the last record that ends before the window is found by halving;
// 0 when the file is not of that kind, or a record probed does not parse (bSorted false).
std::size_t WalkStart(const ByteView& file, const std::string& code, const TimeWindow& window,
                      std::int64_t& nFirstStartUs, bool& bSorted) {
    bSorted = false;
    MiniSeedRecordHeader first;
    std::string strWhy;
    if (!ParseMiniSeedRecord(file.data(), file.size(), first, strWhy) || !first.bHas1000 ||
        first.nRecordLength < 128 || file.size() % first.nRecordLength != 0 ||
        ChannelCodeOf(first) != code)
        return 0;
    nFirstStartUs = first.nStartUs;
    const std::size_t nLength = first.nRecordLength;
    std::size_t lo = 0, hi = file.size() / nLength;  // records before lo end before the window
    while (hi - lo > 1) {
        const std::size_t mid = lo + (hi - lo) / 2;
        MiniSeedRecordHeader h;
        if (!ParseMiniSeedRecord(file.data() + mid * nLength, file.size() - mid * nLength, h,
                                 strWhy) ||
            h.nRecordLength != nLength || ChannelCodeOf(h) != code)
            return 0;
        if (EndOf(h) <= window.start.nMicroseconds)
            lo = mid;
        else
            hi = mid;
    }
    bSorted = true;
    return lo * nLength;
}

}  // namespace

SdsDayFileRecords TakeWindowRecords(const ByteView& file, const std::string& path,
                                    const std::string& code, const TimeWindow& window,
                                    std::vector<std::uint8_t>& out,
                                    std::vector<std::string>& warnings) {
    SdsDayFileRecords taken;
    MiniSeedWalk walk;
    std::int64_t nFirstStartUs = 0;
    bool bSorted = false;
    const std::size_t nFrom = WalkStart(file, code, window, nFirstStartUs, bSorted);
    const ByteView rest(file.data() + nFrom, file.size() - nFrom);
    // Damaged records before the walk's start are no part of the window; from there on, the
    // walk of a file in time order ends at the first record after the window.
    WalkMiniSeedRecords(
        rest, path + ", ", walk, warnings,
        [&](const MiniSeedRecordHeader& h, std::size_t nOffset, std::uint32_t) {
            if (taken.nWaveform++ == 0)
                taken.nFirstStartUs = bSorted ? nFirstStartUs : h.nStartUs;
            // A day file holds one stream; a stray record of another is no part of it.
            if (ChannelCodeOf(h) != code)
                return true;
            if (bSorted && h.nStartUs >= window.end.nMicroseconds)
                return false;
            if (!window.Overlaps(h.nStartUs, EndOf(h)) || !rest.Has(nOffset, h.nRecordLength))
                return true;
            const std::uint8_t* p = rest.data() + nOffset;
            out.insert(out.end(), p, p + h.nRecordLength);
            ++taken.nTaken;
            return true;
        });
    taken.nSkipped = walk.nSkipped;
    if (taken.nWaveform == 0)
        taken.strFault =
            walk.strFirstFault.empty() ? "it holds no waveform records" : walk.strFirstFault;
    return taken;
}

}  // namespace tremvik
