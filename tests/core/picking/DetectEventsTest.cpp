// SPDX-License-Identifier: GPL-3.0-or-later
// Tools > Detect Events... in the window's core: the dialog's values remembered, refusals,
// the triggers gone through with Next and Previous, and Accept making an event with Insert P.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/model/TremvikState.h"
#include "core/picking/DetectEvents.h"
#include "core/picking/Events.h"
#include "core/shell/CommandIds.h"
#include "core/shell/SettingsStore.h"
#include "support/FakeFrame.h"
#include "support/MemoryStore.h"
#include "support/PickFixture.h"
#include "support/SyntheticDay.h"

using namespace tremvik;
using tremvik::test::SyntheticDay;

namespace {

// A frame whose Detect Events dialog the test answers.
class DetectFrame : public FakeFrame {
public:
    // The test's answer to the dialog: it may change the values, and returns true for OK and false
    // for Cancel. Left empty, it accepts the values as shown.
    std::function<bool(TriggerParameters&)> detect;
    std::vector<TriggerParameters> shown;
    bool RunDetectEventsDialog(TriggerParameters& params) override {
        // Recorded before the answer runs, so the list holds what the dialog opened with and not
        // what the test typed into it.
        shown.push_back(params);
        return detect ? detect(params) : true;
    }
};

class DetectEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallSettingsStore(&store);
        const SyntheticDay& day = test::SyntheticDayAtSnr5();
        LoadRecordingForPicks(state, 100, 0, 0, 0,
                              static_cast<std::uint32_t>(SyntheticDay::kSamples));
        // The codes and samples of the synthetic day go over the loaded recording, so this must
        // follow the load. Detection is given the working samples, one channel of the day for each
        // of the three.
        for (std::size_t c = 0; c < 3; ++c) {
            state.Recording().aChannelCode[c] = day.aCode[c];
            state.buffers.working[c].Allocate(day.aChannel[c].size());
            std::copy(day.aChannel[c].begin(), day.aChannel[c].end(),
                      state.buffers.working[c].begin());
        }
    }
    // The store is a member of the fixture, so the installed pointer must be taken back before the
    // fixture is destroyed.
    void TearDown() override { InstallSettingsStore(nullptr); }

    MemoryStore store;
    TremvikState state;
    DetectFrame frame;
};

}  // namespace

TEST_F(DetectEventsTest, FindsTheDaysEventsAndGoesThroughThem) {
    DetectEvents(state, frame);
    ASSERT_EQ(frame.shown.size(), 1u);
    EXPECT_EQ(frame.shown[0].dStaSeconds, 1.0) << "the defaults the first time";
    EXPECT_EQ(frame.shown[0].nCoincidence, 2);
    // One trigger for each onset built into the day, neither missed nor found twice.
    ASSERT_EQ(state.triggers.size(), SyntheticDay::kOnsets.size());
    EXPECT_EQ(state.nCurrentTrigger, 0);
    // A test for the beginning of the text only. The text counts triggers from 1, while the
    // current trigger's index counts from 0.
    EXPECT_EQ(frame.status[0].rfind(" Trigger 1 of 3: ", 0), 0u) << frame.status[0];
    NextTrigger(state, frame);
    NextTrigger(state, frame);
    EXPECT_EQ(state.nCurrentTrigger, 2);
    NextTrigger(state, frame);
    EXPECT_EQ(state.nCurrentTrigger, 2) << "no trigger after the last";
    EXPECT_EQ(frame.status[0], DetectText::NoTriggerToGoTo);
    PreviousTrigger(state, frame);
    EXPECT_EQ(state.nCurrentTrigger, 1);
    const int nOn = static_cast<int>(state.triggers[1].nOn);
    // The trigger may come on at the onset or after it, but not before.
    EXPECT_GE(nOn, static_cast<int>(SyntheticDay::kOnsets[1]));

    // Accept: the empty current event takes the trigger, Insert P is armed; the next accept
    // makes a new event, since this one then has a pick.
    AcceptTrigger(state, frame);
    // Still one event, as the empty one was used and none was added.
    EXPECT_EQ(EventCount(state), 1u);
    EXPECT_EQ(state.view.nMode, ModeInsertP);
    // The pick makes the current event no longer empty, which is what the second accept depends
    // on.
    PlaceAtSample(state, frame, Phase::P, nOn);
    NextTrigger(state, frame);
    AcceptTrigger(state, frame);
    EXPECT_EQ(EventCount(state), 2u);
    EXPECT_EQ(state.view.nMode, ModeInsertP);
}

TEST_F(DetectEventsTest, ValuesAreRememberedAndRefusalsChangeNothing) {
    // The off threshold is not touched here, so the 1.5 read back below is the value the dialog
    // opened with.
    frame.detect = [](TriggerParameters& p) {
        p.dStaSeconds = 0.5;
        p.dLtaSeconds = 20;
        p.dOn = 4;
        p.bVerticalOnly = true;
        return true;
    };
    DetectEvents(state, frame);
    const std::size_t nFound = state.triggers.size();
    EXPECT_GT(nFound, 0u);
    const TriggerParameters kept = ReadTriggerSettings(3);
    EXPECT_EQ(kept.dStaSeconds, 0.5);
    EXPECT_EQ(kept.dLtaSeconds, 20);
    EXPECT_EQ(kept.dOn, 4);
    EXPECT_EQ(kept.dOff, 1.5);
    EXPECT_TRUE(kept.bVerticalOnly);

    // Equal thresholds, 4 and 4 here, are already refused: off must lie strictly below on.
    frame.detect = [](TriggerParameters& p) {
        p.dOff = p.dOn;
        return true;
    };
    DetectEvents(state, frame);
    EXPECT_EQ(frame.shown.back().dStaSeconds, 0.5) << "the dialog opens on the kept values";
    ASSERT_FALSE(frame.messages.empty());
    EXPECT_EQ(frame.messages.back(), TriggerText::OffNotBelowOn);
    EXPECT_EQ(state.triggers.size(), nFound) << "a refusal keeps the triggers";
    EXPECT_EQ(ReadTriggerSettings(3).dOff, 1.5) << "and the settings";

    // Cancel is checked after a successful search, so there are triggers that could be lost.
    frame.detect = [](TriggerParameters&) { return false; };
    DetectEvents(state, frame);
    EXPECT_EQ(state.triggers.size(), nFound) << "Cancel changes nothing";
}

TEST_F(DetectEventsTest, GreyedAndInertInCompanionMode) {
    state.bCompanionLinked = true;
    // The link is set directly in the state, so the commands must be updated by hand before their
    // greying can be checked.
    UpdateEventCommands(state, frame);
    for (int nId : {Cmd::DetectEvents, Cmd::NextTrigger, Cmd::PreviousTrigger, Cmd::AcceptTrigger})
        EXPECT_FALSE(frame.enabled[nId]) << nId;
    // Called directly, past the greyed command: the function must itself refuse, without even
    // showing the dialog.
    DetectEvents(state, frame);
    EXPECT_TRUE(frame.shown.empty());
    EXPECT_TRUE(state.triggers.empty());
}
