// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>

#include "core/model/TremvikState.h"
#include "support/FakeFrame.h"
#include "support/MemoryStore.h"

namespace tremvik {

// A loaded three-channel recording made of given samples, with a recording fake of the window
// and an empty in-memory settings store.
struct DspFixture {
    TremvikState state;
    FakeFrame frame;
    ScopedMemoryStore settings;

    // sample(c, i) gives the value of channel c at index i.
    void Load(std::uint32_t nRate, std::uint32_t nSamples,
              const std::function<std::int32_t(int, std::uint32_t)>& sample) {
        RecordingInfo& r = state.Recording();
        r.nChannels = 3;
        r.nSamplingRate = nRate;
        r.nSamples = nSamples;
        ChannelBuffers& b = state.buffers;
        for (int c = 0; c < 3; ++c) {
            b.loaded[c].Allocate(nSamples);
            b.working[c].Allocate(nSamples);
            b.scaled[c].Allocate(nSamples);
            b.plotted[c].Allocate(std::size_t(nSamples) + 1);
            for (std::uint32_t i = 0; i < nSamples; ++i) {
                b.loaded[c][i] = sample(c, i);
                b.working[c][i] = -1;  // stale contents that a refresh must replace
            }
        }
        for (auto& strip : state.view.aStrip) strip.nHeight = 200;
        state.view.nDecimation = 1;
        state.bRecordingLoaded = true;
    }

    std::vector<std::int32_t> Working(int c) const {
        const SampleArray& w = state.buffers.working[c];
        return {w.begin(), w.begin() + state.Recording().nSamples};
    }
    std::vector<std::int32_t> Loaded(int c) const {
        const SampleArray& l = state.buffers.loaded[c];
        return {l.begin(), l.begin() + state.Recording().nSamples};
    }
};

// Offset-binary 24-bit samples with a sinusoid on top.
inline std::int32_t Sinusoid(double dAmplitude, double dFreq, double dRate, std::uint32_t i) {
    return 8388608 + static_cast<std::int32_t>(
                         std::lround(dAmplitude * std::sin(2 * M_PI * dFreq * i / dRate)));
}

}  // namespace tremvik
