// SPDX-License-Identifier: GPL-3.0-or-later
// View > Units, Settings > Channel Sensitivity... and File > Load Station Responses... through
// the core: what the window remembers, the sensitivities it refuses, and the flat conversion of
// files without channel codes.
#include <gtest/gtest.h>

#include "core/commands/CommandRegistrars.h"
#include "core/dsp/ApplyUnits.h"
#include "core/dsp/UnitsSettings.h"
#include "core/shell/CommandIds.h"
#include "core/shell/CommandTable.h"
#include "core/view/Rescale.h"
#include "core/view/TraceSpan.h"
#include "core/view/ViewOperations.h"
#include "support/MemoryStore.h"
#include "support/PipelineFixture.h"

using namespace tremvik;

namespace {

class UnitsCommands : public PipelineTest {
protected:
    ScopedMemoryStore settings;
    CommandTable table;
    UnitsCommands() { RegisterUnitsCommands(table, state, frame); }

    void LoadRamp() {
        NativeFileFields fields;
        fields.nInstants = 500;
        // Channel 1: 1000 counts throughout, the others a ramp.
        fields.sample = [](std::uint32_t i, int ch) { return ch == 0 ? 1000u : i; };
        Load(WriteNative("ramp.r01", fields), LoadMode::Open);
        ASSERT_TRUE(state.bRecordingLoaded);
    }
};

TEST_F(UnitsCommands, TheChoiceIsExclusiveAndRemembered) {
    LoadRamp();
    state.units.adSensitivity = {2000.0, 0.0, 0.0};
    frame.messages.clear();
    ASSERT_TRUE(table.Run(Cmd::UnitsVelocity));
    EXPECT_TRUE(frame.IsCommandChecked(Cmd::UnitsVelocity));
    EXPECT_FALSE(frame.IsCommandChecked(Cmd::UnitsCounts));
    EXPECT_FALSE(frame.IsCommandChecked(Cmd::UnitsWoodAnderson));
    TremvikState next;
    ReadUnitsSettings(next);
    EXPECT_EQ(next.units.units, TraceUnits::Velocity);
    ASSERT_TRUE(table.Run(Cmd::UnitsCounts));
    ReadUnitsSettings(next);
    EXPECT_EQ(next.units.units, TraceUnits::Counts);
    EXPECT_TRUE(state.view.aStrip[0].unit.InCounts());
}

TEST_F(UnitsCommands, ASensitivityAloneGivesFlatVelocityAndTheOthersStayInCounts) {
    LoadRamp();
    state.units.adSensitivity = {2000.0, 0.0, 0.0};
    frame.messages.clear();
    ChooseTraceUnits(state, frame, TraceUnits::Velocity);
    ASSERT_EQ(state.units.aCorrected[0].size(), 500u);
    EXPECT_DOUBLE_EQ(state.units.aCorrected[0][10], 1000.0 / 2000.0);
    EXPECT_EQ(state.view.aStrip[0].unit.szUnit, "m/s flat");
    EXPECT_NEAR(state.buffers.working[0][10] * state.units.aScale[0].dScale, 0.5, 1e-8);
    EXPECT_TRUE(state.units.aScale[1].InCounts());
    ASSERT_EQ(frame.messages.size(), 1u);
    EXPECT_NE(frame.messages[0].find("channel 2: no station response; shown in counts"),
              std::string::npos)
        << frame.messages[0];
    // The amplitude text carries the unit once the Counts text is on.
    state.view.bCounts = true;
    EXPECT_EQ(AmplitudeText(state.view, 0).substr(0, 15), " Amplitude = \xB1 ");
    EXPECT_NE(AmplitudeText(state.view, 0).find(" m/s flat"), std::string::npos);
    // Displacement needs a response.
    frame.messages.clear();
    ChooseTraceUnits(state, frame, TraceUnits::Displacement);
    EXPECT_TRUE(state.units.aScale[0].InCounts());
    EXPECT_EQ(state.buffers.working[0][10], 1000);
}

TEST_F(UnitsCommands, WithoutResponsesOrSensitivitiesOneMessageAndCounts) {
    LoadRamp();
    frame.messages.clear();
    ChooseTraceUnits(state, frame, TraceUnits::WoodAnderson);
    ASSERT_EQ(frame.messages.size(), 1u);
    EXPECT_EQ(frame.messages[0], kNoResponsesLoaded);
    EXPECT_EQ(state.buffers.working[1][10], 10);
}

TEST(UnitsSettingsChecks, SensitivitiesAndResponseSettingsRefused) {
    struct Row {
        const char* szName;
        double d;
        bool bValid;
    } rows[] = {{"positive", 6.3e8, true},
                {"zero", 0.0, false},
                {"negative", -1.0, false},
                {"not a number", std::nan(""), false},
                {"infinite", INFINITY, false}};
    for (const Row& row : rows) EXPECT_EQ(IsValidSensitivity(row.d), row.bValid) << row.szName;
    ResponseSettings s;
    EXPECT_TRUE(AreValidResponseSettings(s));
    s.preFilter = std::array{0.01, 0.02, 20.0, 40.0};
    EXPECT_TRUE(AreValidResponseSettings(s));
    s.preFilter = std::array{0.02, 0.01, 20.0, 40.0};
    EXPECT_FALSE(AreValidResponseSettings(s));
    s.preFilter.reset();
    s.dWaterLevelDb = 0.0;
    EXPECT_FALSE(AreValidResponseSettings(s));
}

TEST(UnitsSettingsChecks, StoredSettingsReadBack) {
    ScopedMemoryStore store;
    ResponseSettings s;
    s.preFilter = std::array{0.005, 0.01, 30.0, 45.0};
    s.dWaterLevelDb = 40.0;
    SaveResponseSettings(s);
    SaveChannelSensitivity({1.5e9, 0.0, 2.0e3});
    TremvikState state;
    ReadUnitsSettings(state);
    EXPECT_EQ(state.units.settings.preFilter, s.preFilter);
    EXPECT_DOUBLE_EQ(state.units.settings.dWaterLevelDb, 40.0);
    EXPECT_EQ(state.units.adSensitivity, (std::array<double, 3>{1.5e9, 0.0, 2.0e3}));
}

}  // namespace

namespace {

TEST_F(UnitsCommands, TheAmplitudeMarkerSitsOnItsChannelAtItsSample) {
    LoadRamp();
    LayoutStrips(state.view, Rect{0, 0, 1024, 768}, 0, 0);
    Rescale(state);
    const TraceSpan span = VisibleTraceSpan(state);
    ASSERT_FALSE(span.Empty());
    EXPECT_FALSE(AmplitudeMarkerOf(state, span));
    state.units.amplitude = AmplitudeMeasurement{480.77, 250, 2, 200, 300};
    const std::optional<AmplitudeMarker> marker = AmplitudeMarkerOf(state, span);
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->x, SampleMarkerX(state, span, 250));
    EXPECT_EQ(marker->nTop, state.view.aStrip[2].nTop);
    EXPECT_EQ(marker->szText, "A = 480.8 nm");
}

}  // namespace
