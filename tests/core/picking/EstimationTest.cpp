// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <ostream>

#include "core/picking/Estimation.h"
#include "core/shell/SettingsPaths.h"
#include "support/MemoryStore.h"
#include "support/PickFixture.h"

using namespace tremvik;

namespace {

// Checks the distance and size estimate from the texts of its four parameters up to the command
// that shows it. Two tables cover the number formatting and the calculation, with each expected
// text written out in full. The later tests follow the parameters through a settings store held in
// memory, including texts too long to keep, and then open the estimate from placed picks. The
// parameters stay texts all the way, so what the user typed is stored and read back without
// reformatting.
struct FiveCase {
    const char* szName;
    double dValue;
    const char* text;
};

// GoogleTest finds this by the argument's type and prints the case's name in a failure instead of
// the bytes of the struct.
void PrintTo(const FiveCase& c, std::ostream* os) {
    *os << c.szName;
}

class FiveDecimalsTest : public ::testing::TestWithParam<FiveCase> {};

TEST_P(FiveDecimalsTest, Text) {
    EXPECT_EQ(FormatFiveDecimals(GetParam().dValue), GetParam().text);
}

// Five decimals are always written, and the last is rounded, not cut: 2.000006 becomes 2.00001.
// The names become part of the test names, so they must be unique and hold no blanks.
INSTANTIATE_TEST_SUITE_P(
    Estimation, FiveDecimalsTest,
    ::testing::Values(
        FiveCase{.szName = "X1Default", .dValue = 7.6, .text = "7.60000"},
        FiveCase{.szName = "Half", .dValue = 0.5, .text = "0.50000"},
        FiveCase{.szName = "X3Default", .dValue = 0.0012, .text = "0.00120"},
        FiveCase{.szName = "TwoDecimals", .dValue = 12.345, .text = "12.34500"},
        FiveCase{.szName = "One", .dValue = 1.0, .text = "1.00000"},
        FiveCase{.szName = "Zero", .dValue = 0.0, .text = "0.00000"},
        FiveCase{.szName = "RoundsTheSixthDecimal", .dValue = 2.000006, .text = "2.00001"},
        FiveCase{.szName = "Large", .dValue = 12345.678, .text = "12345.67800"},
        FiveCase{.szName = "NegativeKeepsItsSign", .dValue = -2.5, .text = "-2.50000"}),
    [](const auto& info) { return std::string(info.param.szName); });

// The parameters are given as texts in the order x1 to x4, since converting them is part of what
// is tested. The two times are in seconds: S minus P, and coda minus P.
struct EstimateCase {
    const char* szName;
    EstimationParameters params;
    double dSP, dPCoda;
    const char* distanceText;
    const char* sizeText;
};

void PrintTo(const EstimateCase& c, std::ostream* os) {
    *os << c.szName;
}

class EstimateTest : public ::testing::TestWithParam<EstimateCase> {};

TEST_P(EstimateTest, Texts) {
    const EstimateCase& c = GetParam();
    const EstimationResult r = Estimate(c.params, c.dSP, c.dPCoda);
    EXPECT_EQ(r.distanceText, c.distanceText);
    EXPECT_EQ(r.sizeText, c.sizeText);
}

// Written out as literals so that the tests compare with fixed texts and not with what the tested
// code returns.
const EstimationParameters kDefaults = {"7.60000", "2.31000", "0.00120", "1.00000"};

// The expected values fit distance = x1 * SP and size = x2 * log10(PCoda) + x3 * distance - x4.
// For the first row that is 7.6 * 10 = 76 and 2.31 * 2 + 0.0012 * 76 - 1 = 3.7112, shown as 3.71.
// A coda time of zero or less has no logarithm, hence "undefined", while the distance is still
// given. With a text that is no number as x1 the distance term drops out: 4.62 - 1 = 3.62.
INSTANTIATE_TEST_SUITE_P(
    Estimation, EstimateTest,
    ::testing::Values(
        EstimateCase{.szName = "TenAndHundredSeconds",
                     .params = kDefaults,
                     .dSP = 10.0,
                     .dPCoda = 100.0,
                     .distanceText = "76 [Km]",
                     .sizeText = "3.71"},
        // 1.5 * 7.6 = 11.3999...: the text truncates, the size uses the unrounded distance.
        EstimateCase{.szName = "DistanceTruncated",
                     .params = {"7.6", "2.31", "1", "1"},
                     .dSP = 1.5,
                     .dPCoda = 10.0,
                     .distanceText = "11 [Km]",
                     .sizeText = "12.71"},
        EstimateCase{.szName = "NotANumberCountsAsZero",
                     .params = {"abc", "2.31", "0.0012", "1"},
                     .dSP = 10.0,
                     .dPCoda = 100.0,
                     .distanceText = "0 [Km]",
                     .sizeText = "3.62"},
        EstimateCase{.szName = "TrailingCharactersIgnored",
                     .params = {"7.6km", " 2.31", "+0.0012", "1x"},
                     .dSP = 10.0,
                     .dPCoda = 100.0,
                     .distanceText = "76 [Km]",
                     .sizeText = "3.71"},
        EstimateCase{.szName = "LongTextConvertedWhole",
                     .params = {"7.6", "2.31", "0.0012", "1000000000"},
                     .dSP = 10.0,
                     .dPCoda = 100.0,
                     .distanceText = "76 [Km]",
                     .sizeText = "-999999995.29"},
        EstimateCase{.szName = "CodaAtPIsUndefined",
                     .params = kDefaults,
                     .dSP = 10.0,
                     .dPCoda = 0.0,
                     .distanceText = "76 [Km]",
                     .sizeText = "undefined"},
        EstimateCase{.szName = "CodaBeforePIsUndefined",
                     .params = kDefaults,
                     .dSP = 10.0,
                     .dPCoda = -2.5,
                     .distanceText = "76 [Km]",
                     .sizeText = "undefined"},
        EstimateCase{.szName = "SmallNegativeDistanceHasNoMinusZero",
                     .params = {"-0.01", "0", "0", "0"},
                     .dSP = 10.0,
                     .dPCoda = 10.0,
                     .distanceText = "0 [Km]",
                     .sizeText = "0.00"}),
    [](const auto& info) { return std::string(info.param.szName); });

TEST(EstimationParameters, DefaultsAreTheFormattedDoubles) {
    EXPECT_EQ(DefaultEstimationParameters(), kDefaults);
}

// The steps build on one store: three values, then the fourth, then x2 replaced twice. A single
// value that is missing or too long brings back all four defaults, so values from different sets
// are never mixed.
TEST(EstimationParameters, LoadTakesAllFourOrNone) {
    ScopedMemoryStore scoped;
    EXPECT_EQ(LoadEstimationParameters(), kDefaults) << "empty store";

    for (const char* szName : {"x1", "x2", "x3"})
        scoped.store.SetText(RegKey::Parameters, szName, "8");
    EXPECT_EQ(LoadEstimationParameters(), kDefaults) << "x4 missing: no partial load";

    scoped.store.SetText(RegKey::Parameters, "x4", "1.5");
    EXPECT_EQ(LoadEstimationParameters(), (EstimationParameters{"8", "8", "8", "1.5"}));

    // The longest text that still loads; one more character in the next step turns the whole set
    // down.
    scoped.store.SetText(RegKey::Parameters, "x2", std::string(19, '7'));
    EXPECT_EQ(LoadEstimationParameters()[1], std::string(19, '7')) << "19 characters load";

    scoped.store.SetText(RegKey::Parameters, "x2", std::string(20, '7'));
    EXPECT_EQ(LoadEstimationParameters(), kDefaults) << "20 characters and the NUL do not fit";
}

TEST(EstimationParameters, SaveCutsTo19CharactersAndStopsAtTheFirstFailure) {
    ScopedMemoryStore scoped;
    const std::string long25(25, '3');
    // Longer than a load accepts, so saving it uncut would make the next load fall back to the
    // defaults.
    EXPECT_TRUE(SaveEstimationParameters({"8", "2.31", long25, "1"}));
    const auto x3 = scoped.store.Query(RegKey::Parameters, "x3");
    ASSERT_TRUE(x3);
    // The stored value is one byte longer than its text, the closing NUL, which is left out of the
    // comparison.
    EXPECT_EQ(std::string(x3->begin(), x3->end() - 1), std::string(19, '3'));
    EXPECT_EQ(LoadEstimationParameters()[0], "8") << "stored as typed, not reformatted";

    // With the store refusing writes, the save must report failure to its caller.
    scoped.store.bWritable = false;
    EXPECT_FALSE(SaveEstimationParameters(kDefaults));
}

// P is at 10:00:10 and S at 10:00:20. With the coda missing, the command only writes to the status
// line and opens nothing.
TEST(EstimationCommand, NeedsAllThreePicks) {
    TremvikState state;
    FakeFrame frame;
    LoadRecordingForPicks(state, 100, 10, 0, 0);
    PlaceAt(state, frame, Phase::P, 10, 0, 10, 0.0);
    PlaceAt(state, frame, Phase::S, 10, 0, 20, 0.0);
    OpenEstimation(state, frame);
    EXPECT_TRUE(frame.estimationsShown.empty());
    EXPECT_EQ(frame.status[0], "You must select the phases first...");

    // Placed at 10:01:50, in the next minute. The dialog then gets S minus P = 10 s and coda minus
    // P = 100 s, in that order.
    PlaceAt(state, frame, Phase::Coda, 10, 1, 50, 0.0);
    OpenEstimation(state, frame);
    ASSERT_EQ(frame.estimationsShown.size(), 1u);
    EXPECT_DOUBLE_EQ(frame.estimationsShown[0].first, 10.0);
    EXPECT_DOUBLE_EQ(frame.estimationsShown[0].second, 100.0);
}

}  // namespace
