// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/dsp/FirFilter.h"
#include "core/dsp/RefreshTraces.h"
#include "core/shell/CommandIds.h"
#include "core/shell/SettingsPaths.h"
#include "support/DspFixture.h"

using namespace tremvik;

namespace {

// Checks that the displayed samples are rebuilt from the loaded ones on each refresh, plain in
// normal mode and filtered in filter mode. The fixture loads a sinusoid per channel; a test sets
// the mode and perhaps stored settings, calls RefreshTraces or SwitchFilterMode, and compares
// Working(c) with Loaded(c) or with Filtered(c, ...). Filtered runs the same FirFilter on its own
// copy, so these comparisons test which settings and samples reach the filter rather than the
// filter's numbers.
class RefreshTracesTest : public ::testing::Test, protected DspFixture {
protected:
    RefreshTracesTest() {
        // The amplitude grows with the channel, so a mix-up between channels would show. The i % 7
        // term adds a small sawtooth of 0 to 6 counts.
        Load(100, 3000, [](int c, std::uint32_t i) {
            return Sinusoid(10000.0 * (c + 1), 3.0, 100, i) + static_cast<std::int32_t>(i % 7);
        });
    }

    // channel c of `loaded` through a filter designed with these settings
    std::vector<std::int32_t> Filtered(int c, std::uint32_t nTaps, double dLow, double dHigh,
                                       std::uint8_t nWindow) {
        FirFilter filter;
        filter.Design(nTaps, state.Recording().nSamplingRate, dLow, dHigh, nWindow);
        std::vector<std::int32_t> x = Loaded(c);
        filter.Apply(x.data(), static_cast<std::uint32_t>(x.size()));
        return x;
    }
};

TEST_F(RefreshTracesTest, NormalModeShowsTheSamplesAsLoaded) {
    RefreshTraces(state, frame);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(Working(c), Loaded(c)) << c;
    EXPECT_EQ(frame.nPlotInvalidations, 1);
    // Normal mode never touches the wait cursor; filter mode turns it on and then off.
    EXPECT_TRUE(frame.waitCursor.empty());
}

TEST_F(RefreshTracesTest, FilterModeWithAnEmptyStoreUsesTheDefaults) {
    state.filterMode = FilterMode::Filter;
    const std::vector<std::int32_t> before = Loaded(1);
    RefreshTraces(state, frame);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(Working(c), Filtered(c, 129, 0.5, 8.0, 1)) << c;
    // Filtering must leave the loaded samples alone, because the next refresh starts from them.
    EXPECT_EQ(Loaded(1), before);
    EXPECT_EQ(frame.waitCursor, (std::vector<bool>{true, false}));
}

TEST_F(RefreshTracesTest, FilterModeReadsTheStoreAtEveryRefresh) {
    state.filterMode = FilterMode::Filter;
    // This refresh runs with the defaults before anything is stored, so the second one passes only
    // if the settings are read again.
    RefreshTraces(state, frame);
    SettingsPaths registry;
    registry.WriteNumber(RegKey::Filter, "Taps", 33);
    registry.WriteText(RegKey::Filter, "Fl", "1.5");
    registry.WriteText(RegKey::Filter, "Fu", "12.0000000001");  // longer than 9 characters
    registry.WriteNumber(RegKey::Filter, "Window", 0x302);      // only the low byte counts
    RefreshTraces(state, frame);
    // 0x302 keeps 0x02, hence window 2. Cut to nine characters, the upper corner would read
    // 12.000000.
    EXPECT_EQ(Working(0), Filtered(0, 33, 1.5, 12.0000000001, 2));
}

TEST_F(RefreshTracesTest, FilteringTwiceStartsFromTheLoadedSamples) {
    state.filterMode = FilterMode::Filter;
    RefreshTraces(state, frame);
    const std::vector<std::int32_t> once = Working(2);
    RefreshTraces(state, frame);
    EXPECT_EQ(Working(2), once);
}

TEST_F(RefreshTracesTest, ZeroOrOneStoredTapsShowTheTracesUnfiltered) {
    state.filterMode = FilterMode::Filter;
    for (std::uint32_t nTaps : {0u, 1u}) {
        // A stored 0 or 1 must not fall back to the default of 129 taps.
        SettingsPaths().WriteNumber(RegKey::Filter, "Taps", nTaps);
        RefreshTraces(state, frame);
        EXPECT_EQ(Working(0), Loaded(0)) << nTaps;
    }
}

TEST_F(RefreshTracesTest, FilteredTraceKeepsThePassBandAmplitude) {
    state.filterMode = FilterMode::Filter;
    RefreshTraces(state, frame);
    const std::vector<std::int32_t> y = Working(0);
    // Skipping 500 samples at each end keeps the edges out, as half of 129 taps reaches only 64
    // samples.
    const auto [pMin, pMax] = std::minmax_element(y.begin() + 500, y.end() - 500);
    // The trace stays centred on 8388608 although the band starts at 0.5.
    EXPECT_NEAR(*pMax - 8388608, 10000, 600);
    EXPECT_NEAR(*pMin - 8388608, -10000, 600);
}

TEST_F(RefreshTracesTest, NothingWhileNoRecordingIsLoaded) {
    state.bRecordingLoaded = false;
    state.filterMode = FilterMode::Filter;
    RefreshTraces(state, frame);
    // The -1 in all 3000 samples shows that the working buffer was not written.
    EXPECT_EQ(Working(0), std::vector<std::int32_t>(3000, -1));
    EXPECT_EQ(frame.nPlotInvalidations, 0);
}

struct ModeCommand {
    std::string name;
    FilterMode mode;
    std::string_view status;
};

class FilterModeCommand : public RefreshTracesTest,
                          public ::testing::WithParamInterface<ModeCommand> {};

TEST_P(FilterModeCommand, SetsTheModeTheChecksAndTheStatusText) {
    const ModeCommand& cmd = GetParam();
    // Starting from the other mode makes the switch visible.
    state.filterMode = cmd.mode == FilterMode::Filter ? FilterMode::Normal : FilterMode::Filter;
    SwitchFilterMode(state, frame, cmd.mode);
    EXPECT_EQ(state.filterMode, cmd.mode);
    EXPECT_EQ(frame.checked[Cmd::Normal], cmd.mode == FilterMode::Normal);
    EXPECT_EQ(frame.checked[Cmd::Filter], cmd.mode == FilterMode::Filter);
    EXPECT_EQ(frame.status[1], cmd.status);
    EXPECT_EQ(frame.nPlotInvalidations, 1);
    if (cmd.mode == FilterMode::Filter)
        EXPECT_EQ(Working(0), Filtered(0, 129, 0.5, 8.0, 1));
    else
        EXPECT_EQ(Working(0), Loaded(0));

    // The same mode again refreshes again (new settings take effect this way).
    SwitchFilterMode(state, frame, cmd.mode);
    // A count of 2 shows that choosing the current mode is not skipped.
    EXPECT_EQ(frame.nPlotInvalidations, 2);
}

TEST_P(FilterModeCommand, DoesNothingWithoutARecording) {
    const ModeCommand& cmd = GetParam();
    state.bRecordingLoaded = false;
    const FilterMode before =
        cmd.mode == FilterMode::Filter ? FilterMode::Normal : FilterMode::Filter;
    state.filterMode = before;
    SwitchFilterMode(state, frame, cmd.mode);
    EXPECT_EQ(state.filterMode, before);
    EXPECT_TRUE(frame.checked.empty());
    EXPECT_EQ(frame.status[1], "");
}

INSTANTIATE_TEST_SUITE_P(
    Commands, FilterModeCommand,
    ::testing::Values(
        ModeCommand{.name = "Filter", .mode = FilterMode::Filter, .status = " FILTER"},
        ModeCommand{.name = "Normal", .mode = FilterMode::Normal, .status = " NORMAL"}),
    [](const ::testing::TestParamInfo<ModeCommand>& info) { return info.param.name; });

}  // namespace
