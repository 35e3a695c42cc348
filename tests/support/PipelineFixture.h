// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include "core/commands/FileCommands.h"
#include "core/loading/LoadingPipeline.h"
#include "core/model/TremvikState.h"
#include "support/FakeFrame.h"
#include "support/NativeFile.h"

namespace tremvik {

// A main window's state and a recording fake of the window, with files in a temporary folder.
class PipelineTest : public ::testing::Test {
protected:
    TremvikState state;
    FakeFrame frame;
    TempFolder dir;

    PipelineTest() {
        state.nScreenWidth = 1024;
        state.nScreenHeight = 768;
        for (auto& strip : state.view.aStrip) strip.nHeight = 200;
    }

    std::string WriteNative(const std::string& name, const NativeFileFields& fields) {
        return dir.Write(name, MakeNativeFile(fields));
    }

    // The way File > Open and Append reach the pipeline once a path is chosen.
    void Load(const std::string& path, LoadMode mode) {
        state.Recording().path = path;
        StartLoad(state, frame, mode);
    }

    // What the analyst sees of the recording in memory, to compare before and after.
    struct Snapshot {
        std::uint32_t nSamples, nSamplingRate;
        std::uint8_t nChannels, nDay, nMonth, bAppendAllowed;
        std::int32_t nYear;
        Instant start;
        std::string station, caption, nativeStation;
        std::vector<std::int32_t> working0, loaded2;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take() const {
        const RecordingInfo& r = state.Recording();
        Snapshot s{r.nSamples,
                   r.nSamplingRate,
                   r.nChannels,
                   r.nStartDay,
                   r.nStartMonth,
                   r.bAppendAllowed,
                   r.nStartYear,
                   r.start,
                   r.station,
                   frame.caption,
                   state.headers.native.stationId,
                   {},
                   {}};
        const auto& b = state.buffers;
        if (!b.working[0].empty())
            s.working0.assign(b.working[0].begin(), b.working[0].begin() + r.nSamples);
        if (!b.loaded[2].empty())
            s.loaded2.assign(b.loaded[2].begin(), b.loaded[2].begin() + r.nSamples);
        return s;
    }
};

}  // namespace tremvik
