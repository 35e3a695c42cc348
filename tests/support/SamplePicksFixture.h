// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include "core/model/TremvikState.h"
#include "core/startup/Startup.h"
#include "support/FakeFrame.h"
#include "support/MemoryStore.h"

namespace tremvik {

// The shipped sample (TREMVIK_SAMPLE) as the companion's command line gives it, with P, S and
// the coda's end.
class SamplePicks : public ::testing::Test {
protected:
    void SetUp() override {
        InstallSettingsStore(&store);
        ServeCompanionCommandLine(
            state, frame,
            {"dat", "0", TREMVIK_SAMPLE, "", "0", "1", "1225", "IPU0", "2550", "ESD2", "9075"});
        ASSERT_TRUE(state.bRecordingLoaded);
    }
    void TearDown() override { InstallSettingsStore(nullptr); }

    MemoryStore store;
    TremvikState state;
    FakeFrame frame;
};

}  // namespace tremvik
