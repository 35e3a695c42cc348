// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "core/base/TimeWindow.h"
#include "core/model/MiniSeedLayout.h"

namespace tremvik {

// The samples of a recording (n of them from start, at nRate) whose instants lie in the
// window: from nFirst, nCount of them.
struct WindowSamples {
    std::uint64_t nFirst = 0, nCount = 0;
};
WindowSamples SamplesInWindow(Instant start, std::uint32_t nRate, std::uint64_t nSamples,
                              const TimeWindow& window);

// Stretches of sample indexes after the recording is cut to `cut`: moved to the new sample 0,
// shortened at the edges, those outside left out.
void CutStretches(std::vector<MiniSeedStretch>& stretches, const WindowSamples& cut,
                  Instant newStart, std::uint32_t nRate);

}  // namespace tremvik
