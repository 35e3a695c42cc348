// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/view/GoToTime.h"
#include "core/view/ViewOperations.h"
#include "support/FakeFrame.h"
#include "support/ViewFixture.h"

using namespace tremvik;

namespace {

// For valid literals only, as the result is dereferenced at once.
Instant At(const char* szIso) {
    return *InstantFromIso(szIso);
}

struct GoToCase {
    const char* szName;
    const char* text;
    const char* szExpected;  // nullptr: not a time
};

class ResolveGoToTimeTable : public ::testing::TestWithParam<GoToCase> {};

// The recording starts at 22:00:00.5 on 3 May.
TEST_P(ResolveGoToTimeTable, NamesTheInstant) {
    const GoToCase& c = GetParam();
    const std::optional<Instant> t = ResolveGoToTime(c.text, At("2026-05-03T22:00:00.500Z"));
    if (!c.szExpected) {
        // The message is evaluated only when the expectation fails, and t then holds a time, so
        // dereferencing it here is valid.
        EXPECT_FALSE(t) << IsoText(*t);
        return;
    }
    ASSERT_TRUE(t);
    EXPECT_EQ(*t, At(c.szExpected)) << IsoText(*t);
}

// A time of day alone is placed on the start date, or on the next day when it falls before the
// start: 22:00:00.4 is a tenth of a second early and moves to 4 May, while 22:00:00.5 stays. 2026
// is not a leap year, so 29 February is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResolveGoToTimeTable,
    ::testing::Values(
        GoToCase{"TimeOfDayOnTheStartDate", "23:10", "2026-05-03T23:10:00Z"},
        GoToCase{"TimeOfDayBeforeTheStartIsTheNextDay", "01:30:15.25", "2026-05-04T01:30:15.25Z"},
        GoToCase{"TheStartItself", "22:00:00.5", "2026-05-03T22:00:00.5Z"},
        GoToCase{"JustBeforeTheStartIsTheNextDay", "22:00:00.4", "2026-05-04T22:00:00.4Z"},
        GoToCase{"FullTime", "2026-05-04T01:00:00Z", "2026-05-04T01:00:00Z"},
        GoToCase{"FullTimeWithABlankAndNoZ", " 2026-05-04 01:00 ", "2026-05-04T01:00:00Z"},
        GoToCase{"Words", "noon", nullptr}, GoToCase{"HourPastTheDay", "24:00", nullptr},
        GoToCase{"NoMinutes", "13", nullptr},
        GoToCase{"SevenDecimals", "13:00:00.1234567", nullptr},
        GoToCase{"ImpossibleDate", "2026-02-29T00:00:00Z", nullptr}),
    [](const auto& info) { return std::string(info.param.szName); });

class GoToTimeView : public ::testing::Test {
protected:
    TremvikState state;
    FakeFrame frame;
    void SetUp() override {
        LoadSamples(state, frame, {ZigZag(360000, 1000)});  // an hour at 100 sps
        state.Recording().start = At("2026-05-03T22:00:00.500Z");
        state.bRecordingLoaded = true;
        ZoomNormal(state, frame);
    }
    // The sample under the middle column of the plot, which a successful jump brings close to the
    // time asked for.
    int CentreSample() const { return SampleAtX(state, state.view.rcPlot.Width() / 2); }
};

TEST_F(GoToTimeView, CentresTheViewOnTheTime) {
    frame.goToTimeText = "22:30:00.5";  // sample 180000
    GoToTimeCommand(state, frame);
    EXPECT_TRUE(frame.messages.empty()) << frame.messages.front();
    // The allowance grows with the decimation, because one plotted block covers nDecimation
    // samples and the centre cannot be placed more finely.
    EXPECT_LE(std::abs(CentreSample() - 180000), 2 * state.view.nDecimation) << CentreSample();
    EXPECT_EQ(frame.nScrollPos, state.view.nScrollPos);
}

TEST_F(GoToTimeView, RefusesATimeOutsideTheRecordingOrNoTime) {
    // Moves away from the start first, so that a refused time which reset the scroll position
    // would be noticed.
    GoToTime(state, frame, "22:30");
    const int nBefore = state.view.nScrollPos;
    // Half a second before the first sample, one sample interval past the last (23:00:00.490), and
    // a text that is no time.
    for (const char* szText : {"2026-05-03T22:00:00Z", "2026-05-03T23:00:00.5Z", "later"}) {
        frame.messages.clear();
        EXPECT_FALSE(GoToTime(state, frame, szText)) << szText;
        ASSERT_EQ(frame.messages.size(), 1u) << szText;
        EXPECT_EQ(state.view.nScrollPos, nBefore) << szText;
    }
    // The list is cleared on every pass, so what is left here is the message for the last text.
    EXPECT_EQ(frame.messages[0],
              "\"later\" is not a time: give a time of day (13:40 or "
              "13:40:05.250) or a date and time (2026-05-03T13:40:00Z).");
    frame.messages.clear();
    GoToTime(state, frame, "2026-05-03T23:00:00.5Z");
    EXPECT_EQ(frame.messages[0],
              "2026-05-03T23:00:00.500Z is outside the recording (2026-05-03T22:00:00.500Z to "
              "2026-05-03T23:00:00.490Z).");
}

TEST_F(GoToTimeView, CancelledAsksNothingMore) {
    const int nBefore = state.view.nScrollPos;
    // The frame was given no text, which stands for a cancelled dialog. Unlike a bad text, it must
    // bring up no message.
    GoToTimeCommand(state, frame);
    EXPECT_EQ(state.view.nScrollPos, nBefore);
    EXPECT_TRUE(frame.messages.empty());
}

}  // namespace
