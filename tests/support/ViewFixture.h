// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "core/model/TremvikState.h"
#include "core/view/Rescale.h"
#include "core/view/ViewFrame.h"
#include "core/view/ViewOperations.h"
#include "support/FakeFrame.h"

namespace tremvik {

// Puts samples straight into the state, as a load leaves them: working arrays of the channels,
// the view reset, the initial decimation and the first Rescale. Strips laid out for the
// frame's geometry (by default a 1280 x 1024 screen with toolbar and status bar).
inline void LoadSamples(TremvikState& state, ViewFrame& frame,
                        const std::vector<std::vector<std::int32_t>>& channels,
                        std::uint32_t nRate = 100) {
    if (state.nScreenWidth == 0)
        state.nScreenWidth = 1280;
    RecordingInfo& rec = state.Recording();
    rec.nChannels = static_cast<std::uint8_t>(channels.size());
    rec.nSamplingRate = nRate;
    rec.nSamples = channels.empty() ? 0 : static_cast<std::uint32_t>(channels[0].size());
    for (int c = 0; c < 3; ++c) {
        SampleArray& w = state.buffers.working[c];
        w.AllocateZeroed(rec.nSamples);
        if (c < static_cast<int>(channels.size()))
            for (std::uint32_t i = 0; i < rec.nSamples; ++i) w[i] = channels[c][i];
        state.buffers.scaled[c].Allocate(rec.nSamples);
        state.buffers.plotted[c].Allocate(rec.nSamples + 1);
    }
    LayoutStrips(state, frame);
    StartViewOfNewRecording(state, frame);
    Rescale(state);
}

// n samples of a slow zig-zag between -amplitude and +amplitude around `offset`.
inline std::vector<std::int32_t> ZigZag(std::size_t n, int amplitude, int offset = 0,
                                        int period = 40) {
    std::vector<std::int32_t> v(n);
    for (std::size_t i = 0; i < n; ++i) {
        const int phase = static_cast<int>(i % period);
        const int half = period / 2;
        const int up = phase < half ? phase : period - phase;
        v[i] = offset - amplitude + 2 * amplitude * up / half;
    }
    return v;
}

}  // namespace tremvik
