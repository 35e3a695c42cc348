// SPDX-License-Identifier: GPL-3.0-or-later
// View > Units, Settings > Channel Sensitivity... and File > Load Station Responses... through
// the core: what the window remembers, the sensitivities it refuses, and the flat conversion of
// files without channel codes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/commands/CommandRegistrars.h"
#include "core/dsp/ApplyUnits.h"
#include "core/dsp/UnitsSettings.h"
#include "core/formats/stationxml/StationXmlReader.h"
#include "core/inspect/DataTable.h"
#include "core/shell/CommandIds.h"
#include "core/shell/CommandTable.h"
#include "core/view/Rescale.h"
#include "core/view/TraceSpan.h"
#include "core/view/ViewOperations.h"
#include "support/MemoryStore.h"
#include "support/MiniSeedRecordBuilder.h"
#include "support/PipelineFixture.h"

using namespace tremvik;

namespace {

class UnitsCommands : public PipelineTest {
protected:
    ScopedMemoryStore settings;
    CommandTable table;
    // The commands are bound to the state and frame inherited from PipelineTest, so a table.Run
    // changes the same objects the tests then look at.
    UnitsCommands() { RegisterUnitsCommands(table, state, frame); }

    // A failed ASSERT_TRUE returns from this helper alone, and the calling test goes on. After a
    // good load each channel has 500 samples; sample 10, which the tests look at, is 1000 on index
    // 0 and 10 on the other two.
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
    // A new state has seen none of the commands above, so the choice can reach it through the
    // stored settings alone.
    TremvikState next;
    ReadUnitsSettings(next);
    EXPECT_EQ(next.units.units, TraceUnits::Velocity);
    ASSERT_TRUE(table.Run(Cmd::UnitsCounts));
    ReadUnitsSettings(next);
    EXPECT_EQ(next.units.units, TraceUnits::Counts);
    // Back in counts although the sensitivity of 2000 is still set: the chosen unit decides, not
    // what could be converted.
    EXPECT_TRUE(state.view.aStrip[0].unit.InCounts());
}

TEST_F(UnitsCommands, ASensitivityAloneGivesFlatVelocityAndTheOthersStayInCounts) {
    LoadRamp();
    state.units.adSensitivity = {2000.0, 0.0, 0.0};
    frame.messages.clear();
    ChooseTraceUnits(state, frame, TraceUnits::Velocity);
    ASSERT_EQ(state.units.aCorrected[0].size(), 500u);
    EXPECT_DOUBLE_EQ(state.units.aCorrected[0][10], 1000.0 / 2000.0);
    EXPECT_EQ(state.view.aStrip[0].unit.unit, "m/s flat");
    EXPECT_NEAR(state.buffers.working[0][10] * state.units.aScale[0].dScale, 0.5, 1e-8);
    EXPECT_TRUE(state.units.aScale[1].InCounts());
    // One message for the whole change, not one for each channel left in counts. Its text numbers
    // the channels from 1, so index 1 is channel 2.
    ASSERT_EQ(frame.messages.size(), 1u);
    EXPECT_NE(frame.messages[0].find("channel 2: no station response; shown in counts"),
              std::string::npos)
        << frame.messages[0];
    // The amplitude text carries the unit once the Counts text is on.
    state.view.bCounts = true;
    // The plus-minus sign is the single byte 0xB1, which makes the expected prefix exactly 15
    // bytes long; in UTF-8 it would take two.
    EXPECT_EQ(AmplitudeText(state.view, 0).substr(0, 15), " Amplitude = \xB1 ");
    EXPECT_NE(AmplitudeText(state.view, 0).find(" m/s flat"), std::string::npos);
    // Displacement needs a response.
    frame.messages.clear();
    ChooseTraceUnits(state, frame, TraceUnits::Displacement);
    EXPECT_TRUE(state.units.aScale[0].InCounts());
    // Falling back to counts must also bring the loaded samples back; numbers scaled for velocity
    // would be wrong under the counts unit.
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

// Settings > Channel Sensitivity...: a value refused is no sensitivity; what is kept is stored
// and converts the trace at once.
TEST_F(UnitsCommands, TheSensitivityDialogKeepsOnlyPositiveValues) {
    LoadRamp();
    // Velocity is chosen while no channel can be converted, so the conversion checked below has to
    // come from the dialog command itself.
    ChooseTraceUnits(state, frame, TraceUnits::Velocity);
    frame.sensitivityDialog = [](std::array<double, 3>& ad) {
        ad = {4000.0, -5.0, 0.0};
        return true;
    };
    ASSERT_TRUE(table.Run(Cmd::ChannelSensitivity));
    // The refused -5.0 becomes 0.0, the same as no sensitivity, while 4000.0 beside it is kept:
    // one bad entry does not reject the others.
    EXPECT_EQ(state.units.adSensitivity, (std::array<double, 3>{4000.0, 0.0, 0.0}));
    TremvikState next;
    ReadUnitsSettings(next);
    EXPECT_EQ(next.units.adSensitivity, state.units.adSensitivity);
    ASSERT_EQ(state.units.aCorrected[0].size(), 500u);
    EXPECT_DOUBLE_EQ(state.units.aCorrected[0][10], 1000.0 / 4000.0);
    EXPECT_TRUE(state.units.aScale[1].InCounts());
}

// A sensitivity is a divisor, so it must be finite and above zero. Not a number fails every
// ordered comparison, so a check that merely refuses d <= 0 would let it through, and infinity
// passes d > 0 but would turn the trace into zeros.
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
    // The refused filter is removed first, so that the water level is the one thing left to
    // refuse.
    s.preFilter.reset();
    s.dWaterLevelDb = 0.0;
    EXPECT_FALSE(AreValidResponseSettings(s));
}

// Saves through both functions and reads into a fresh state. The 0.0 in the middle shows that a
// channel without a sensitivity keeps its place and the third value does not move up.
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
    // The checks below tie 250 to the sample and 2 to the strip; 480.77 is shown with one decimal,
    // as 480.8.
    state.units.amplitude = AmplitudeMeasurement{480.77, 250, 2, 200, 300};
    const std::optional<AmplitudeMarker> marker = AmplitudeMarkerOf(state, span);
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->x, SampleMarkerX(state, span, 250));
    EXPECT_EQ(marker->nTop, state.view.aStrip[2].nTop);
    EXPECT_EQ(marker->text, "A = 480.8 nm");
}

}  // namespace

namespace {

// One HHZ channel of 1000 samples at 100 sps in 512-byte records of INT32 (encoding 3) or
// FLOAT32 (4) samples.
std::vector<std::uint8_t> MiniSeedOf(const std::vector<double>& values, std::uint8_t nEncoding) {
    MiniSeedRecordFields s;
    s.nExponent = 9;
    s.nEncoding = nEncoding;
    std::vector<std::uint8_t> file;
    for (std::size_t nDone = 0; nDone < values.size();) {
        // 512 bytes less 64 ahead of the data leave 448, room for 112 samples of 4 bytes. So 1000
        // values make eight full records and a ninth of 104.
        const std::size_t n = std::min<std::size_t>(112, values.size() - nDone);
        s.nSamples = static_cast<std::uint16_t>(n);
        const std::vector<double> part(values.begin() + static_cast<std::ptrdiff_t>(nDone),
                                       values.begin() + static_cast<std::ptrdiff_t>(nDone + n));
        const auto record = MakeMiniSeedDataRecord(s, EncodeSamples(nEncoding, false, part));
        file.insert(file.end(), record.begin(), record.end());
        nDone += n;
        AdvanceStart(s, n);
    }
    return file;
}

struct TrueValueCase {
    const char* szName;
    TraceUnits units;
    bool bResponse;  // the broadband station's response attached; else a sensitivity alone
};

// Lets one test load and convert several files in turn under the same parameter, so that two
// results differ by their input file alone.
class UnitsOfFloatChannels : public UnitsCommands,
                             public ::testing::WithParamInterface<TrueValueCase> {
protected:
    // The channel converted after loading `file`: its trace in full precision.
    LargePageVector<double> Converted(const std::vector<std::uint8_t>& file, const char* szName) {
        state.nFileKind = FileKind::MiniSeed;
        for (std::size_t k = 0; k < 3; ++k) state.aSlot[k].bNotChosen = k != 0;
        Load(dir.Write(szName, file), LoadMode::Open);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and would not
        // compile in a function that returns one.
        EXPECT_TRUE(state.bRecordingLoaded);
        if (GetParam().bResponse) {
            const StationXmlResult xml = ReadStationXmlFile(
                std::string(TREMVIK_FIXTURES) + "/stationxml/broadband-station-service.xml");
            EXPECT_TRUE(xml.bRead) << xml.error;
            state.units.inventory = xml.inventory;
            state.units.aResponse[0] =
                xml.inventory.networks.at(0).stations.at(0).channels.at(0).response;
        } else {
            state.units.adSensitivity = {2000.0, 0.0, 0.0};
        }
        frame.messages.clear();
        ChooseTraceUnits(state, frame, GetParam().units);
        EXPECT_FALSE(state.units.aScale[0].InCounts());
        // Returned as a copy, so the first result survives when a second call converts again in
        // the same state.
        return state.units.aCorrected[0];
    }
};

// A floating-point channel is counted at its own scale (1e-12 for a few micro-units); the
// conversion starts from its values, not from those counts, and what is shown in the unit is
// the converted value, the channel's own scale not applied a second time.
TEST_P(UnitsOfFloatChannels, StartFromTheFilesValues) {
    // A 2 Hz sine at 100 sps, 50 samples a cycle, fading by a factor of e every 500 samples.
    // Rounding to whole numbers lets INT32 hold it without loss.
    std::vector<double> counts(1000);
    for (std::size_t i = 0; i < counts.size(); ++i)
        counts[i] = std::round(3000.0 * std::sin(2 * std::numbers::pi * 2.0 * double(i) / 100.0) *
                               std::exp(-double(i) / 500.0));
    // The same signal in another unit, 1e-9 of the counts each, as FLOAT32.
    std::vector<double> values(counts.size());
    for (std::size_t i = 0; i < counts.size(); ++i)
        values[i] = static_cast<float>(counts[i] * 1e-9);

    const LargePageVector<double> fromCounts = Converted(MiniSeedOf(counts, 3), "counts.mseed");
    // Integer samples are counts already, hence the scale of 1. The float file gets 1e-12 below,
    // which makes a value of 3e-6 about 3,000,000 counts.
    ASSERT_EQ(state.aUnits[0].dPerCount, 1.0);
    const LargePageVector<double> fromValues = Converted(MiniSeedOf(values, 4), "values.mseed");
    ASSERT_EQ(state.aUnits[0].dPerCount, 1e-12);
    ASSERT_EQ(fromCounts.size(), 1000u);
    ASSERT_EQ(fromValues.size(), 1000u);
    // The peak of the expected result in the float file's unit. The tolerance is a fraction of
    // this peak and not of each sample, since a relative limit would shrink to nothing at the zero
    // crossings.
    double dPeak = 0;
    for (double x : fromCounts) dPeak = std::max(dPeak, std::abs(x) * 1e-9);
    ASSERT_GT(dPeak, 0.0);
    for (std::size_t i = 0; i < fromValues.size(); ++i)
        ASSERT_NEAR(fromValues[i], fromCounts[i] * 1e-9, 1e-5 * dPeak) << i;

    // The strip, the amplitude text and the data table show count x the unit's scale.
    const ChannelUnitScale& unit = state.view.aStrip[0].unit;
    state.view.bCounts = true;
    state.view.aStrip[0].nEdgeCounts = 1000;
    EXPECT_EQ(AmplitudeText(state.view, 0),
              " Amplitude = \xB1 " + UnitValueText(1000 * unit.dScale) + " " + unit.unit);
    const DataTable table = TakeDataTable(state, DataTableMode::Decimal, {0, 1000});
    // The cell is compared at the sample of largest magnitude, where a relative tolerance of 1e-5
    // still leaves room for the rounding of its text.
    std::size_t nPeak = 0;
    for (std::size_t i = 0; i < 1000; ++i)
        if (std::abs(fromValues[i]) > std::abs(fromValues[nPeak]))
            nPeak = i;
    const double dCell =
        std::atof(DataTableCellText(table, static_cast<std::uint32_t>(nPeak), 1).c_str());
    EXPECT_NEAR(dCell, fromValues[nPeak], 1e-5 * std::abs(fromValues[nPeak]));
}

INSTANTIATE_TEST_SUITE_P(
    Units, UnitsOfFloatChannels,
    ::testing::Values(TrueValueCase{"SensitivityVelocity", TraceUnits::Velocity, false},
                      TrueValueCase{"ResponseDisplacement", TraceUnits::Displacement, true}),
    [](const ::testing::TestParamInfo<TrueValueCase>& info) { return info.param.szName; });

}  // namespace
