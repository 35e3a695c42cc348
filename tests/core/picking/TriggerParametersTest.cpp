// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/picking/TriggerParameters.h"

using namespace tremvik;

namespace {

// Checks the rules for trigger parameters before detection: which settings are refused and with
// what message, how seconds become samples, and which channels take part. Each table of cases
// feeds one parameterised test, and the cases change one setting at a time from a valid set so
// that the message can be tied to it. An empty message means the parameters are accepted. The
// channel tests go from codes to an index and from there to the list of channels to use.
struct ValidationCase {
    const char* szName;
    TriggerParameters params;
    std::size_t nSamples;
    std::size_t nChannels;
    std::optional<std::string> message;
};

void PrintTo(const ValidationCase& c, std::ostream* os) {
    *os << c.szName;
}

class ValidationTest : public ::testing::TestWithParam<ValidationCase> {};

// At 100 samples per second.
TEST_P(ValidationTest, Message) {
    // The whole optional is compared, so a valid case fails if there is a message at all, and a
    // refused one fails if its wording differs.
    const ValidationCase& c = GetParam();
    EXPECT_EQ(ValidateTriggerParameters(c.params, 100.0, c.nSamples, c.nChannels), c.message);
}

// 24 hours of 3600 seconds at 100 samples per second.
constexpr std::size_t kDay = 8640000;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Fills the struct by position, so its fields must stay in this order; swapping two of the doubles
// would still compile.
TriggerParameters With(double dSta, double dLta, double dOn, double dOff, int nCoincidence,
                       bool bVerticalOnly = false) {
    return {dSta, dLta, dOn, dOff, nCoincidence, bVerticalOnly};
}

// The limits are strict: 30 s is 3000 samples, refused for a recording of 3000 and accepted for
// 3001. An STA of 0.004 s is 0.4 samples, which rounds to none. NaN compares false with
// everything, so a check written as "refuse if too small" would let it through. An LTA of 1e300
// must be refused without overflowing a sample count, and an infinite one gets the STA message
// instead. With the vertical alone a coincidence of 2 is accepted though there is one channel.
INSTANTIATE_TEST_SUITE_P(
    Trigger, ValidationTest,
    ::testing::Values(
        ValidationCase{"Defaults", TriggerParameters{}, kDay, 3, std::nullopt},
        ValidationCase{"LtaLongerThanTheRecording", TriggerParameters{}, 2000, 3,
                       "The LTA must be shorter than the recording."},
        ValidationCase{"LtaAsLongAsTheRecording", TriggerParameters{}, 3000, 3,
                       "The LTA must be shorter than the recording."},
        ValidationCase{"LtaJustShorter", TriggerParameters{}, 3001, 3, std::nullopt},
        ValidationCase{"StaAsLongAsTheLta", With(30, 30, 3.5, 1.5, 2), kDay, 3,
                       "The STA must be shorter than the LTA."},
        ValidationCase{"StaLongerThanTheLta", With(40, 30, 3.5, 1.5, 2), kDay, 3,
                       "The STA must be shorter than the LTA."},
        ValidationCase{"StaBelowOneSample", With(0.004, 30, 3.5, 1.5, 2), kDay, 3,
                       "The STA must be at least one sample long."},
        ValidationCase{"StaNaN", With(kNaN, 30, 3.5, 1.5, 2), kDay, 3,
                       "The STA must be at least one sample long."},
        ValidationCase{"LtaHuge", With(1, 1e300, 3.5, 1.5, 2), kDay, 3,
                       "The LTA must be shorter than the recording."},
        ValidationCase{"LtaInfinite", With(1, 1.0 / 0.0, 3.5, 1.5, 2), kDay, 3,
                       "The STA must be shorter than the LTA."},
        ValidationCase{"OffAsHighAsOn", With(1, 30, 3.5, 3.5, 2), kDay, 3,
                       "The off threshold must be lower than the on threshold."},
        ValidationCase{"OffAboveOn", With(1, 30, 2, 3, 2), kDay, 3,
                       "The off threshold must be lower than the on threshold."},
        ValidationCase{"OnNaN", With(1, 30, kNaN, 1.5, 2), kDay, 3,
                       "The off threshold must be lower than the on threshold."},
        ValidationCase{"CoincidenceZero", With(1, 30, 3.5, 1.5, 0), kDay, 3,
                       "The number of channels that must trigger together must be between 1 "
                       "and 3."},
        ValidationCase{"CoincidenceAboveTheChannels", With(1, 30, 3.5, 1.5, 4), kDay, 3,
                       "The number of channels that must trigger together must be between 1 "
                       "and 3."},
        ValidationCase{"CoincidenceOfTheVerticalAlone", With(1, 30, 3.5, 1.5, 2, true), kDay, 1,
                       std::nullopt},
        ValidationCase{"ThreeOfThree", With(1, 30, 3.5, 1.5, 3), kDay, 3, std::nullopt}),
    [](const auto& info) { return std::string(info.param.szName); });

// The second pair uses another rate, so a hard-coded 100 would show: 0.5 s and 10.25 s at 20
// samples per second are 10 and 205 samples.
TEST(Trigger, LengthsRoundToTheNearestSample) {
    const StaLtaLengths at100 = LengthsInSamples(TriggerParameters{}, 100.0);
    EXPECT_EQ(at100.nSta, 100u);
    EXPECT_EQ(at100.nLta, 3000u);
    const StaLtaLengths odd = LengthsInSamples(With(0.5, 10.25, 3.5, 1.5, 2), 20.0);
    EXPECT_EQ(odd.nSta, 10u);
    EXPECT_EQ(odd.nLta, 205u);
}

// Channel codes in file order and the index expected for the vertical among them.
struct VerticalCase {
    const char* szName;
    std::vector<std::string> codes;
    std::size_t nChannel;
};

void PrintTo(const VerticalCase& c, std::ostream* os) {
    *os << c.szName;
}

class VerticalTest : public ::testing::TestWithParam<VerticalCase> {};

TEST_P(VerticalTest, Channel) {
    EXPECT_EQ(VerticalChannel(GetParam().codes), GetParam().nChannel);
}

// The Z must end the channel part of the code: the station TAZ does not count, since its code ends
// in HHN or HHE. Lower case and a trailing space are tolerated, and a code without dots is taken
// whole. Index 0 is also the answer when there is no vertical or no code, so a caller cannot read
// it as proof that one exists.
INSTANTIATE_TEST_SUITE_P(
    Trigger, VerticalTest,
    ::testing::Values(VerticalCase{"ZFirst", {"GE.APE..HHZ", "GE.APE..HHN", "GE.APE..HHE"}, 0},
                      VerticalCase{"ZLast", {"GE.APE..HHE", "GE.APE..HHN", "GE.APE..HHZ"}, 2},
                      VerticalCase{"WithLocation", {"IU.ANMO.00.BH1", "IU.ANMO.00.BHZ"}, 1},
                      VerticalCase{"LowerCase", {"x", "bhz"}, 1},
                      VerticalCase{"NoDots", {"HHN", "HHZ ", "HHE"}, 1},
                      VerticalCase{
                          "StationEndingInZIsNoVertical", {"XX.TAZ..HHN", "XX.TAZ..HHE"}, 0},
                      VerticalCase{"NoneIsChannelZero", {"XX.A..HH1", "XX.A..HH2"}, 0},
                      VerticalCase{"NoCodes", {}, 0}),
    [](const auto& info) { return std::string(info.param.szName); });

// The vertical stands last here, so the result 2 cannot be confused with the fallback to channel
// 0.
TEST(Trigger, AllChannelsOrTheVertical) {
    const std::vector<std::string> codes = {"XX.A..HHN", "XX.A..HHE", "XX.A..HHZ"};
    TriggerParameters params;
    EXPECT_EQ(TriggerChannels(params, codes), (std::vector<std::size_t>{0, 1, 2}));
    params.bVerticalOnly = true;
    EXPECT_EQ(TriggerChannels(params, codes), std::vector<std::size_t>{2});
}

}  // namespace
