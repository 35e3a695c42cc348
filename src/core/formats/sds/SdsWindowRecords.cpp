// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/sds/SdsWindowRecords.h"

#include "core/formats/miniseed/MiniSeedRecord.h"
#include "core/formats/miniseed/MiniSeedRecordLoop.h"

namespace tremvik {

SdsDayFileRecords TakeWindowRecords(const ByteView& file, const std::string& path,
                                    const std::string& code, const TimeWindow& window,
                                    std::vector<std::uint8_t>& out,
                                    std::vector<std::string>& warnings) {
    SdsDayFileRecords taken;
    MiniSeedWalk walk;
    WalkMiniSeedRecords(
        file, path + ", ", walk, warnings,
        [&](const MiniSeedRecordHeader& h, std::size_t nOffset, std::uint32_t) {
            if (taken.nWaveform++ == 0)
                taken.nFirstStartUs = h.nStartUs;
            // A day file holds one stream; a stray record of another is no
            // part of it.
            if (ChannelCodeOf(h) != code)
                return true;
            const double dRate = SeedSamplingRate(h.nRateFactor, h.nRateMultiplier);
            const std::int64_t nEndUs =
                dRate > 0.0 ? h.nStartUs + static_cast<std::int64_t>(h.nSamples * 1e6 / dRate + 0.5)
                            : h.nStartUs + 1;
            if (!window.Overlaps(h.nStartUs, nEndUs) || !file.Has(nOffset, h.nRecordLength))
                return true;
            const std::uint8_t* p = file.data() + nOffset;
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
