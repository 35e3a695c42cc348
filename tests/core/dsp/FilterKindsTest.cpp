// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/dsp/AmplitudeSpectrogramView.h"
#include "core/dsp/Butterworth.h"
#include "core/dsp/FilterCheck.h"
#include "core/dsp/FilterDialogValues.h"
#include "core/dsp/FilterPresets.h"
#include "core/dsp/FilterSettingsStore.h"
#include "core/dsp/FilterText.h"
#include "core/dsp/RefreshTraces.h"
#include "core/dsp/SosFilter.h"
#include "core/shell/CommandIds.h"
#include "core/shell/SettingsPaths.h"
#include "support/DspFixture.h"

using namespace tremvik;

namespace {

// The order and pass defaults match those the parser test expects when the text leaves them out.
// High-pass and low-pass filters take their one corner from dLow.
FilterSettings Butterworth(FilterKind kind, double dLow, double dHigh, int nOrder = 4,
                           bool bZeroPhase = true) {
    FilterSettings s;
    s.kind = kind;
    s.dLowerCutoff = dLow;
    s.dUpperCutoff = dHigh;
    s.nOrder = nOrder;
    s.bZeroPhase = bZeroPhase;
    return s;
}

// An empty message means the settings are accepted. A rate of 0 stands for no recording.
struct CheckCase {
    std::string name;
    FilterSettings settings;
    double dRate;
    std::string message;
};

class FilterCheckTable : public ::testing::TestWithParam<CheckCase> {};

// Compares the whole message, so a change of wording or number format in the refusal fails here
// too.
TEST_P(FilterCheckTable, GivesTheRefusalOrNone) {
    EXPECT_EQ(FilterCheckMessage(GetParam().settings, GetParam().dRate), GetParam().message);
}

const std::string kCorners(kFilterCornersMessage);
const std::string kOrder(kFilterOrderMessage);

// Leaves kind and window at the defaults of FilterSettings, which DescribesTheFilterInForce shows
// to be FIR and Hamming.
FilterSettings Fir(double dLow, double dHigh, std::uint32_t nTaps = 129) {
    FilterSettings s;
    s.dLowerCutoff = dLow;
    s.dUpperCutoff = dHigh;
    s.nTaps = nTaps;
    return s;
}

// Both kinds of filter go through the same checks. A corner equal to the Nyquist frequency is
// refused, and so are equal corners. With rate 0 the 80 Hz corner passes, since there is no
// Nyquist frequency to compare it with. The high-pass row has an upper corner of 0 that must be
// ignored. Taps of 0 and 1002 share one message, as do orders 0 and 9.
INSTANTIATE_TEST_SUITE_P(
    Filters, FilterCheckTable,
    ::testing::Values(
        CheckCase{"FirDefaultAt100", Fir(0.5, 8), 100, ""},
        CheckCase{"FirDefaultAt1sps", Fir(0.5, 8), 1,
                  "The filter's 0.5 Hz corner is at or above this recording's Nyquist "
                  "frequency of 0.5 Hz."},
        CheckCase{"UpperAtNyquist", Butterworth(FilterKind::ButterworthBandPass, 1, 50), 100,
                  "The filter's 50 Hz corner is at or above this recording's Nyquist frequency "
                  "of 50 Hz."},
        CheckCase{"NoRecordingNoNyquistCheck", Fir(0.5, 80), 0, ""},
        CheckCase{"LowerAtZero", Fir(0, 8), 100, kCorners},
        CheckCase{"LowerAboveUpper", Butterworth(FilterKind::ButterworthBandPass, 10, 1), 100,
                  kCorners},
        CheckCase{"LowerEqualsUpper", Fir(5, 5), 100, kCorners},
        CheckCase{"NegativeHighPass", Butterworth(FilterKind::ButterworthHighPass, -1, 0), 100,
                  kCorners},
        CheckCase{"HighPassIgnoresTheUpper", Butterworth(FilterKind::ButterworthHighPass, 1, 0),
                  100, ""},
        CheckCase{"OrderZero", Butterworth(FilterKind::ButterworthLowPass, 10, 0, 0), 100, kOrder},
        CheckCase{"OrderNine", Butterworth(FilterKind::ButterworthLowPass, 10, 0, 9), 100, kOrder},
        CheckCase{"TapsZero", Fir(0.5, 8, 0), 100, std::string(kFilterTapsMessage)},
        CheckCase{"Taps1002", Fir(0.5, 8, 1002), 100, std::string(kFilterTapsMessage)}),
    [](const auto& info) { return info.param.name; });

// A nullopt in expected means the text must be refused.
struct TextCase {
    std::string text;
    std::optional<FilterSettings> expected;
};

// The fields are kind, corners, then order and passes for Butterworth filters or taps and window
// for FIR. In the passes field 2 is zero-phase and 1 is causal, so "bp:1:10" and "bp:1:10:4:2"
// must parse alike. Refusals cover wrong order of corners, trailing characters, surplus fields and
// values outside their range.
TEST(FilterText, ParsesEachFormAndRefusesTheRest) {
    const std::vector<TextCase> cases = {
        {"bp:1:10", Butterworth(FilterKind::ButterworthBandPass, 1, 10)},
        {"bp:1:10:4:2", Butterworth(FilterKind::ButterworthBandPass, 1, 10)},
        {"hp:1:4:1", Butterworth(FilterKind::ButterworthHighPass, 1, 1, 4, false)},
        {"lp:10:2:1", Butterworth(FilterKind::ButterworthLowPass, 10, 10, 2, false)},
        {"lp:0.25", Butterworth(FilterKind::ButterworthLowPass, 0.25, 0.25)},
        {"fir:0.5:8", Fir(0.5, 8)},
        {"bp:10:1", std::nullopt},
        {"bp:1", std::nullopt},
        {"bp:1:10:9", std::nullopt},
        {"bp:1:10:4:3", std::nullopt},
        {"hp:0", std::nullopt},
        {"hp:1Hz", std::nullopt},
        {"lp:nan", std::nullopt},
        {"fir:0.5:8:1002", std::nullopt},
        {"fir:0.5:8:129:kaiser", std::nullopt},
        {"bs:1:10", std::nullopt},
        {"", std::nullopt},
        {"bp:1:10:4:2:7", std::nullopt},
    };
    for (const TextCase& c : cases) {
        const std::optional<FilterSettings> s = ParseFilterText(c.text);
        ASSERT_EQ(s.has_value(), c.expected.has_value()) << c.text;
        // Both sides are refusals here, as the ASSERT has already matched them, so there are no
        // fields to compare.
        if (!s)
            continue;
        EXPECT_EQ(s->kind, c.expected->kind) << c.text;
        EXPECT_EQ(s->dLowerCutoff, c.expected->dLowerCutoff) << c.text;
        EXPECT_EQ(s->nOrder, c.expected->nOrder) << c.text;
        EXPECT_EQ(s->bZeroPhase, c.expected->bZeroPhase) << c.text;
        // The one-corner forms carry no upper corner, so it is compared only where the kind uses
        // it.
        if (IsBandPass(s->kind)) {
            EXPECT_EQ(s->dUpperCutoff, c.expected->dUpperCutoff) << c.text;
        }
    }
    // Round trip through text with values that differ from the defaults, so that a field left out
    // of the text would come back as its default and fail.
    FilterSettings fir = Fir(0.75, 12.5, 65);
    fir.nWindow = 2;
    const std::optional<FilterSettings> back = ParseFilterText(FilterTextOf(fir));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->nTaps, 65u);
    EXPECT_EQ(back->nWindow, 2);
    EXPECT_EQ(back->dUpperCutoff, 12.5);
}

// The band forms print both corners with an en dash, the one-corner forms only the lower. The last
// line fixes the description of default settings.
TEST(FilterText, DescribesTheFilterInForce) {
    EXPECT_EQ(DescribeFilter(Butterworth(FilterKind::ButterworthBandPass, 1, 10)),
              "BP 1\u201310 Hz, order 4, zero-phase");
    EXPECT_EQ(DescribeFilter(Butterworth(FilterKind::ButterworthHighPass, 1, 1, 2, false)),
              "HP 1 Hz, order 2, causal");
    EXPECT_EQ(DescribeFilter(Butterworth(FilterKind::ButterworthLowPass, 10, 10)),
              "LP 10 Hz, order 4, zero-phase");
    EXPECT_EQ(DescribeFilter(FilterSettings{}), "FIR 0.5\u20138 Hz, 129 taps, Hamming");
}

// Loads 3000 samples at 100 sps and offers an independently computed result to compare the working
// traces with. The tests store a filter, switch the mode, then read the traces, the status line
// and the state.
class FilterKindsTest : public ::testing::Test, protected DspFixture {
protected:
    FilterKindsTest() {
        Load(100, 3000, [](int c, std::uint32_t i) {
            // The first term grows with the channel, so a result written to the wrong channel
            // would not match.
            return Sinusoid(1000.0 * (c + 1), 3.0, 100, i) + Sinusoid(500.0, 30.0, 100, i);
        });
    }

    // A failed ASSERT here ends Store, not the test that called it.
    void Store(const FilterSettings& s) { ASSERT_TRUE(WriteFilterSettings(s)); }

    // Designs the filter at 100 sps, runs it on the loaded samples and rounds once at the end,
    // without going through the mode switch under test. It serves Butterworth settings only: a
    // kind that is neither band-pass nor high-pass is designed as a low-pass.
    std::vector<std::int32_t> Expected(int c, const FilterSettings& s) {
        ButterworthSettings wanted{ButterworthKind::LowPass, s.nOrder, s.dLowerCutoff,
                                   s.dUpperCutoff};
        if (s.kind == FilterKind::ButterworthBandPass)
            wanted.kind = ButterworthKind::BandPass;
        if (s.kind == FilterKind::ButterworthHighPass)
            wanted.kind = ButterworthKind::HighPass;
        const ButterworthDesign d = DesignButterworth(wanted, 100.0);
        std::vector<std::int32_t> x = Loaded(c);
        std::vector<double> y;
        // An ASSERT cannot be used in a function that returns a value, so a failure is recorded
        // and the function goes on.
        EXPECT_TRUE(FilterSamples(d.sos,
                                  s.bZeroPhase ? FilterPasses::ZeroPhase : FilterPasses::Causal,
                                  x.data(), x.size(), y));
        // Rounding comes last, after both passes, so no intermediate result loses its fraction.
        for (std::size_t i = 0; i < x.size(); ++i) x[i] = RoundToSample(y[i]);
        return x;
    }
};

// From the second round on the mode is already Filter. Matching Expected, which starts from the
// loaded samples, then shows that the new filter is not applied on top of the previous output.
TEST_F(FilterKindsTest, EachButterworthKindFiltersTheWorkingTraces) {
    for (const FilterSettings& s : {Butterworth(FilterKind::ButterworthBandPass, 1, 10),
                                    Butterworth(FilterKind::ButterworthHighPass, 10, 10, 2, false),
                                    Butterworth(FilterKind::ButterworthLowPass, 10, 10, 8, true)}) {
        // The settings must be stored before the switch, which picks them up from the store when
        // the run has no filter of its own.
        Store(s);
        SwitchFilterMode(state, frame, FilterMode::Filter);
        EXPECT_EQ(state.filterMode, FilterMode::Filter);
        for (int c = 0; c < 3; ++c) EXPECT_EQ(Working(c), Expected(c, s)) << DescribeFilter(s);
        EXPECT_EQ(state.filterDescription, DescribeFilter(s));
        EXPECT_EQ(frame.status[1], kFilterStatus);
    }
}

// At 100 sps the limit is 50 Hz, so 60 is refused. The refusal must leave no trace of the attempt:
// mode, menu check, samples and description stay as in normal mode, and the reason goes to the
// first status field.
TEST_F(FilterKindsTest, ACornerAboveNyquistKeepsTheModeNormalWithTheReason) {
    Store(Butterworth(FilterKind::ButterworthLowPass, 60, 60));
    SwitchFilterMode(state, frame, FilterMode::Filter);
    EXPECT_EQ(state.filterMode, FilterMode::Normal);
    const std::string reason =
        "The filter's 60 Hz corner is at or above this recording's Nyquist frequency of 50 Hz.";
    EXPECT_EQ(frame.status[0], reason);
    EXPECT_EQ(frame.status[1], kNormalStatus);
    EXPECT_FALSE(frame.checked[Cmd::Filter]);
    EXPECT_EQ(Working(0), Loaded(0));
    EXPECT_TRUE(state.filterDescription.empty());
}

TEST_F(FilterKindsTest, ARecordingNotLongerThanPadlenIsRefusedWithTheLengthNeeded) {
    const FilterSettings s = Butterworth(FilterKind::ButterworthBandPass, 1, 10, 8);
    const ButterworthDesign d = DesignButterworth({ButterworthKind::BandPass, 8, 1.0, 10.0}, 100.0);
    // The pad length depends on the designed sections, so it is taken from the design instead of
    // being written as a number.
    const std::size_t nPad = SosFiltFiltPadLength(d.sos);
    // Exactly the pad length is one sample too few, because zero-phase filtering needs more
    // samples than it pads with.
    Load(100, static_cast<std::uint32_t>(nPad),
         [](int, std::uint32_t i) { return static_cast<std::int32_t>(i); });
    Store(s);
    SwitchFilterMode(state, frame, FilterMode::Filter);
    EXPECT_EQ(state.filterMode, FilterMode::Normal);
    EXPECT_EQ(frame.status[0], FilterTooShortMessage(nPad + 1));
    EXPECT_NE(frame.status[0].find(std::to_string(nPad + 1)), std::string::npos);
    // One sample more, and it runs; a causal filter needs no length at all.
    Load(100, static_cast<std::uint32_t>(nPad + 1),
         [](int, std::uint32_t i) { return static_cast<std::int32_t>(i); });
    SwitchFilterMode(state, frame, FilterMode::Filter);
    EXPECT_EQ(state.filterMode, FilterMode::Filter);
}

TEST_F(FilterKindsTest, FilterWithOfTheRunOverridesTheStore) {
    // Nothing is written to the store in this test, so a match can only come from the filter held
    // in the state.
    state.runFilter = Butterworth(FilterKind::ButterworthHighPass, 10, 10);
    SwitchFilterMode(state, frame, FilterMode::Filter);
    EXPECT_EQ(Working(1), Expected(1, *state.runFilter));
}

// The stored names count from 1 and the array from 0: Preset2 is presets[1] and Preset5 is
// presets[4].
TEST_F(FilterKindsTest, PresetsSwitchTheFilterOnAndABadOneFallsBackToItsDefault) {
    SettingsPaths registry;
    registry.WriteText(RegKey::Filter, "Preset2", "bp:20:10");  // does not parse
    registry.WriteText(RegKey::Filter, "Preset5", "lp:5:2:1");
    std::vector<std::string> notes;
    const FilterPresets presets = ReadFilterPresets(notes);
    // One note, for the text that does not parse; presets that were never stored take their
    // defaults silently.
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("preset 2"), std::string::npos);
    EXPECT_EQ(DescribeFilter(presets[1]), "BP 1\u201310 Hz, order 4, zero-phase");
    EXPECT_EQ(DescribeFilter(presets[4]), "LP 5 Hz, order 2, causal");
    EXPECT_EQ(DescribeFilter(presets[5]), "LP 10 Hz, order 4, zero-phase");
    EXPECT_EQ(DescribeFilter(presets[0]), DescribeFilter(FilterSettings{}));

    // Index 4 is the stored Preset5, so no separate switch of the mode is needed after choosing
    // it.
    ChooseFilterPreset(state, frame, 4);
    EXPECT_EQ(state.filterMode, FilterMode::Filter);
    EXPECT_EQ(state.filterDescription, "LP 5 Hz, order 2, causal");
    EXPECT_EQ(Working(0), Expected(0, presets[4]));
    // The chosen preset is the stored filter from now on: the dialog opens on it.
    FilterSettings values;
    const FilterDialogFields fields = OpenFilterDialogValues(values);
    EXPECT_EQ(fields.nKindIndex, static_cast<int>(FilterKind::ButterworthLowPass));
    EXPECT_EQ(fields.orderText, "2");
    EXPECT_FALSE(fields.bZeroPhase);
}

// The input starts valid except for the order, and one field is changed at a time, so each message
// can be traced to its cause.
TEST(FilterDialogInput, OkRefusesWhatTheChecksRefuseAndStoresTheKind) {
    ScopedMemoryStore store;
    FilterDialogInput input;
    input.nWindowSelection = 1;
    input.lower = "1";
    input.upper = "10";
    input.taps = "129";
    // Index 1 is the Butterworth band-pass, as the stored kind at the end confirms.
    input.nKindIndex = 1;
    input.order = "9";
    EXPECT_EQ(CheckFilterDialogInput(input, 100), kFilterOrderMessage);
    // Text that is not a number gets the same message as a number out of range.
    input.order = "x";
    EXPECT_EQ(CheckFilterDialogInput(input, 100), kFilterOrderMessage);
    input.order = "6";
    input.upper = "50";
    EXPECT_NE(CheckFilterDialogInput(input, 100).find("Nyquist frequency of 50 Hz"),
              std::string::npos);
    // The same 50 Hz corner passes without a recording, as rate 0 skips the Nyquist check.
    EXPECT_EQ(CheckFilterDialogInput(input, 0), "");
    input.upper = "20";
    input.bZeroPhase = false;
    EXPECT_EQ(CheckFilterDialogInput(input, 100), "");
    FilterSettings values;
    EXPECT_TRUE(StoreFilterDialogValues(values, input));
    // Reads the settings back from the store, so the checks below cover what was written and not
    // the local values.
    const FilterSettings stored = ReadFilterSettings();
    EXPECT_EQ(stored.kind, FilterKind::ButterworthBandPass);
    EXPECT_EQ(stored.nOrder, 6);
    EXPECT_FALSE(stored.bZeroPhase);
    EXPECT_EQ(stored.dUpperCutoff, 20.0);
}

}  // namespace

namespace {

// A chirp from 1 to 40 Hz at 100 sps over 60 s, seen at Zoom All in a strip 600 pixels wide:
// the loudest row of the columns at five times is the chirp's frequency within one bin.
TEST(SpectrogramOfStrip, TheRidgeFollowsAChirp) {
    DspFixture f;
    // The frequency climbs by 39 / 60 = 0.65 Hz per second.
    constexpr double kRate = 100.0, kSeconds = 60.0, kSlope = (40.0 - 1.0) / kSeconds;
    f.Load(100, 6000, [](int, std::uint32_t i) {
        const double t = i / kRate;
        return static_cast<std::int32_t>(
            std::lround(10000.0 * std::sin(2 * M_PI * (t + 0.5 * kSlope * t * t))));
    });
    // The traces are refreshed before the strip is computed from the state.
    RefreshTraces(f.state, f.frame);
    f.state.view.nScrollPos = 0;
    f.state.view.nMagnification = 1;
    f.state.view.nDecimation = 10;  // 6000 samples on 600 pixels
    SpectrogramCache cache;
    const std::size_t nBins = SpectrogramBins(cache.Settings());
    const SpectrogramPicture pic = SpectrogramOfStrip(f.state, 0, 600, nBins, cache);
    ASSERT_GT(pic.nColumns, 10u);
    // Distance between two frequency bins, which is the finest step the ridge can be read to on
    // the linear axis.
    const double dBinHz = kRate / static_cast<double>(cache.Settings().nSegment);
    int nChecked = 0;
    for (const double dSeconds : {5.0, 15.0, 30.0, 45.0, 55.0}) {
        // The column whose span holds that time.
        const double x = dSeconds * kRate / 10.0;
        // Finds the last column that starts at or before pixel x; 15 s is sample 1500, so pixel
        // 150.
        std::size_t c = 0;
        while (c + 1 < pic.nColumns && pic.anX[c + 1] <= x) ++c;
        // Finds the loudest row of the column. The levels are stored row by row, so a step of
        // nColumns moves one row; on a tie the lower index stays.
        std::size_t nBest = 0;
        for (std::size_t r = 0; r < pic.nRows; ++r)
            if (pic.db[r * pic.nColumns + c] > pic.db[nBest * pic.nColumns + c])
                nBest = r;
        const double dRowHz = SpectrogramRowFrequency(nBest, pic.nRows, 0.0, kRate / 2, false);
        // The centre comes in samples and is divided by the rate. The plan must use the same range
        // and width as the picture, or column c would mean another time.
        const double dCentre =
            (SpectrogramColumnCentre(cache.Settings(),
                                     PlanSpectrogramColumns(cache.Settings(), 0, 6000, 600), c)) /
            kRate;
        // Compared at the column's centre rather than at the requested time: a centre of 30 s
        // expects 1 + 0.65 * 30 = 20.5 Hz. The next check keeps the centre within a second of the
        // request.
        EXPECT_NEAR(dRowHz, 1.0 + kSlope * dCentre, dBinHz) << dSeconds;
        EXPECT_NEAR(dCentre, dSeconds, 1.0) << dSeconds;
        ++nChecked;
    }
    EXPECT_EQ(nChecked, 5);
    // An amplitude of 10000 is 20 * 4 = 80 dB, so the top of the scale must lie between 77 and 83.
    EXPECT_NEAR(pic.fTopDb, 20 * std::log10(10000.0), 3.0);

    // With a log axis the rows run from bin 1's frequency up, and the ridge stays on the chirp
    // within a row's spacing there.
    f.state.view.bSpectrogramLog = true;
    const SpectrogramPicture log = SpectrogramOfStrip(f.state, 0, 600, nBins, cache);
    // A log axis cannot begin at 0 Hz, so bin 1 is the lowest frequency shown.
    EXPECT_DOUBLE_EQ(log.dLowHz, dBinHz);
    for (const double dSeconds : {15.0, 45.0}) {
        std::size_t c = 0;
        while (c + 1 < log.nColumns && log.anX[c + 1] <= dSeconds * kRate / 10.0) ++c;
        std::size_t nBest = 0;
        for (std::size_t r = 0; r < log.nRows; ++r)
            if (log.db[r * log.nColumns + c] > log.db[nBest * log.nColumns + c])
                nBest = r;
        const double dRowHz = SpectrogramRowFrequency(nBest, log.nRows, log.dLowHz, 50.0, true);
        const double dExpected = 1.0 + kSlope * dSeconds;
        // Rows on a log axis lie further apart in Hz as the frequency rises, so the slack grows
        // with it: at 15 s the chirp is at 10.75 Hz, which allows one bin plus about 0.54 Hz.
        EXPECT_NEAR(dRowHz, dExpected, dBinHz + 0.05 * dExpected) << dSeconds;
    }
}

}  // namespace
