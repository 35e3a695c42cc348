// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/loading/CutToWindow.h"

#include <algorithm>

namespace tremvik {

namespace {

// The first sample not before t.
std::uint64_t FirstSampleFrom(Instant start, std::uint32_t nRate, Instant t) {
    // A window that opens before the recording starts at sample 0, which also keeps negative
    // indexes out of the unsigned result.
    if (t <= start)
        return 0;
    const std::int64_t n = SampleAtInstant(start, t, nRate);
    // At 100 samples per second, a t 25 ms after the start falls between sample 2 (20 ms) and
    // sample 3 (30 ms), so 3 is returned.
    return static_cast<std::uint64_t>(InstantOfSample(start, n, nRate) == t ? n : n + 1);
}

}  // namespace

WindowSamples SamplesInWindow(Instant start, std::uint32_t nRate, std::uint64_t nSamples,
                              const TimeWindow& window) {
    if (nRate == 0)
        return {0, nSamples};
    const std::uint64_t nFirst = std::min(FirstSampleFrom(start, nRate, window.start), nSamples);
    // The outer max keeps nEnd from falling below nFirst, so the unsigned subtraction cannot wrap
    // and an empty overlap gives a count of 0.
    const std::uint64_t nEnd =
        std::max(nFirst, std::min(FirstSampleFrom(start, nRate, window.end), nSamples));
    return {nFirst, nEnd - nFirst};
}

void CutStretches(std::vector<MiniSeedStretch>& stretches, const WindowSamples& cut,
                  Instant newStart, std::uint32_t nRate) {
    std::vector<MiniSeedStretch> kept;
    const std::uint64_t nEnd = cut.nFirst + cut.nCount;
    for (MiniSeedStretch s : stretches) {
        const std::uint64_t nFrom = std::max(s.nFirst, cut.nFirst);
        const std::uint64_t nTo = std::min(s.nFirst + s.nCount, nEnd);
        if (nFrom >= nTo)
            continue;
        // With a cut of 50 samples from 100, a stretch of 20 from 90 becomes 10 from 0.
        s.nFirst = nFrom - cut.nFirst;
        s.nCount = nTo - nFrom;
        s.nStartUs =
            InstantOfSample(newStart, static_cast<std::int64_t>(s.nFirst), nRate).nMicroseconds;
        kept.push_back(s);
    }
    stretches = std::move(kept);
}

}  // namespace tremvik
