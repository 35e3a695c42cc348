// SPDX-License-Identifier: GPL-3.0-or-later
// Detect Events on a loaded recording, as the window's dialog and `--triggers` run it.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/model/TremvikState.h"
#include "core/picking/RecordingTriggers.h"
#include "support/SyntheticDay.h"

using namespace tremvik;
using tremvik::test::SyntheticDay;

namespace {

// The synthetic day as the loaded and shown recording, starting 2014-03-17T00:00:00Z.
void LoadDay(TremvikState& state, const SyntheticDay& day, std::size_t nChannels = 3) {
    RecordingInfo& rec = state.Recording();
    rec.nSamplingRate = static_cast<std::uint32_t>(SyntheticDay::kRate);
    rec.start = InstantOf({2014, 3, 17, 0, 0, 0, 0});
    rec.nChannels = static_cast<std::uint8_t>(nChannels);
    // The length of the first channel stands for the recording, so the channels of a day must be
    // equally long.
    rec.nSamples = static_cast<std::uint32_t>(day.aChannel[0].size());
    for (std::size_t c = 0; c < nChannels; ++c) {
        rec.aChannelCode[c] = day.aCode[c];
        // The buffer needs its size before the copy, which writes through its begin() and does not
        // make room.
        state.buffers.working[c].Allocate(day.aChannel[c].size());
        std::copy(day.aChannel[c].begin(), day.aChannel[c].end(), state.buffers.working[c].begin());
    }
    // Set last, when rate, start and samples are in place. Without it the state counts as having
    // no recording.
    state.bRecordingLoaded = true;
}

}  // namespace

TEST(RecordingTriggers, ThreeEventsOfTheDayWithTheDialogsDefaults) {
    TremvikState state;
    LoadDay(state, test::SyntheticDayAtSnr5());
    const RecordingTriggers found = DetectRecordingTriggers(state, DefaultTriggerParameters(3));
    // The text after the assertion is evaluated only when it fails, that is, when there is a
    // refusal to read.
    ASSERT_FALSE(found.refusal) << *found.refusal;
    // The loop indexes the known onsets by trigger, so the counts have to agree first.
    ASSERT_EQ(found.triggers.size(), SyntheticDay::kOnsets.size());
    for (std::size_t e = 0; e < found.triggers.size(); ++e) {
        const Trigger& t = found.triggers[e];
        // A trigger must not come before its onset. Together with the next check it has to lie
        // within 100 samples, one second of the day's rate.
        EXPECT_GE(t.nOn, SyntheticDay::kOnsets[e]) << e;
        EXPECT_LE(t.nOn, SyntheticDay::kOnsets[e] + 100) << "within 1 s after the onset";
        EXPECT_GE(t.nChannels, 2);
        // The ratio had to pass the threshold of 3.5 for the trigger to begin, so its peak lies
        // above it.
        EXPECT_GT(t.dPeak, 3.5);
    }
}

TEST(RecordingTriggers, LinesGiveOnAndOffToTheMillisecondAndThePeakWithTwoDecimals) {
    RecordingInfo rec;
    rec.nSamplingRate = 100;
    // A start 5 ms before midnight, so that one sample of 10 ms already carries the time into the
    // next day.
    rec.start = InstantOf({2014, 3, 17, 23, 59, 59, 995000});
    // Sample 101 is 1.01 s after the start and gives 00:00:01.005. Sample 8640000 is exactly 24
    // hours after it and gives the start's clock time on the following day. The two peaks are
    // rounded once down and once up.
    const std::vector<Trigger> triggers = {{.nOn = 0, .nOff = 1, .dPeak = 3.504},
                                           {.nOn = 101, .nOff = 8640000, .dPeak = 12.346}};
    EXPECT_EQ(TriggerLines(rec, triggers),
              "2014-03-17T23:59:59.995Z\t2014-03-18T00:00:00.005Z\t3.50\n"
              "2014-03-18T00:00:01.005Z\t2014-03-18T23:59:59.995Z\t12.35\n");
    // No triggers give no text at all, not even a line end.
    EXPECT_EQ(TriggerLines(rec, {}), "");
}

TEST(RecordingTriggers, DefaultsTakeTwoChannelsOrTheOnlyOne) {
    EXPECT_EQ(DefaultTriggerParameters(3).nCoincidence, 2);
    EXPECT_EQ(DefaultTriggerParameters(2).nCoincidence, 2);
    EXPECT_EQ(DefaultTriggerParameters(1).nCoincidence, 1);
    const TriggerParameters d = DefaultTriggerParameters(3);
    // These values can be held exactly in a double, so plain equality is enough.
    EXPECT_EQ(d.dStaSeconds, 1.0);
    EXPECT_EQ(d.dLtaSeconds, 30.0);
    EXPECT_EQ(d.dOn, 3.5);
    EXPECT_EQ(d.dOff, 1.5);
    EXPECT_FALSE(d.bVerticalOnly);
}

TEST(RecordingTriggers, RefusesParametersThatDoNotFitAndAnEmptyWindow) {
    TremvikState state;
    // The state is still empty here; the parameters are fine, and the missing recording alone
    // brings the refusal.
    EXPECT_TRUE(DetectRecordingTriggers(state, DefaultTriggerParameters(3)).refusal);
    const SyntheticDay day = test::MakeSyntheticDay(5.0, 6000);  // one minute
    LoadDay(state, day);
    TriggerParameters params = DefaultTriggerParameters(3);
    // 6000 samples at 100 per second last 60 s, so a long window of 61 s cannot fit even once.
    params.dLtaSeconds = 61;
    RecordingTriggers found = DetectRecordingTriggers(state, params);
    ASSERT_TRUE(found.refusal);
    EXPECT_EQ(*found.refusal, TriggerText::LtaTooLong);
    // A refused run must not hand over triggers beside its reason.
    EXPECT_TRUE(found.triggers.empty());
    // Back to the defaults, so that the next refusal can only come from the one value changed
    // after this.
    params = DefaultTriggerParameters(3);
    // Equal thresholds are refused as well: the lower one has to be strictly below the upper.
    params.dOff = params.dOn;
    found = DetectRecordingTriggers(state, params);
    ASSERT_TRUE(found.refusal);
    EXPECT_EQ(*found.refusal, TriggerText::OffNotBelowOn);
}

TEST(RecordingTriggers, VerticalAloneRunsOnTheChannelCodedZ) {
    TremvikState state;
    SyntheticDay day = test::MakeSyntheticDay(5.0, 1300000);  // the first event
    // The vertical is the third channel, and only it holds the event.
    std::swap(day.aCode[0], day.aCode[2]);
    // The other two channels get a pattern that repeats every 7 samples, from 0 to 300 above the
    // offset. Its level never changes, so it holds no event, yet it is not a flat line.
    for (std::size_t c = 0; c < 2; ++c)
        for (std::size_t i = 0; i < day.aChannel[c].size(); ++i)
            day.aChannel[c][i] = SyntheticDay::kOffset + static_cast<std::int32_t>(i % 7) * 50;
    LoadDay(state, day);
    TriggerParameters params = DefaultTriggerParameters(3);
    EXPECT_TRUE(DetectRecordingTriggers(state, params).triggers.empty())
        << "one channel never makes two channels' coincidence";
    // The coincidence of two set by the defaults stays in the parameters, and the one vertical
    // channel must still be enough.
    params.bVerticalOnly = true;
    const RecordingTriggers found = DetectRecordingTriggers(state, params);
    ASSERT_EQ(found.triggers.size(), 1u);
    // The middle of the range lies 50 samples after the onset, so the trigger may come 0 to 100
    // samples late, as for the whole day above.
    EXPECT_NEAR(static_cast<double>(found.triggers[0].nOn),
                static_cast<double>(SyntheticDay::kOnsets[0]) + 50, 50);
}
