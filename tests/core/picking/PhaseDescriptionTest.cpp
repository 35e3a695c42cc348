// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/picking/PhaseDescription.h"
#include "core/picking/PickHandoff.h"
#include "core/picking/PickPopup.h"
#include "core/shell/CommandIds.h"
#include "support/PickFixture.h"

using namespace tremvik;

namespace {

TEST(PhaseCode, BuiltFromTheThreeCharacters) {
    EXPECT_EQ(BuildPhaseCode(Phase::P, 'I', 'U', '0'), "IPU0");
    EXPECT_EQ(BuildPhaseCode(Phase::S, 'E', 'D', '2'), "ESD2");
    EXPECT_EQ(BuildPhaseCode(Phase::P, ' ', ' ', ' '), " P  ");
}

TEST(PhaseCode, EveryCharacterSelectsItsButtonAndStrangersTheFallback) {
    for (const DescriptionChoice& c : kArrivalChoices) EXPECT_EQ(ArrivalChoiceFor(c.ch).nId, c.nId);
    for (const DescriptionChoice& c : kFirstMotionChoices)
        EXPECT_EQ(FirstMotionChoiceFor(c.ch).nId, c.nId);
    for (const DescriptionChoice& c : kWeightChoices) EXPECT_EQ(WeightChoiceFor(c.ch).nId, c.nId);
    EXPECT_EQ(ArrivalChoiceFor('X').nId, 1034);
    EXPECT_EQ(FirstMotionChoiceFor('\0').nId, 1040);
    EXPECT_EQ(WeightChoiceFor('9').nId, 1045) << "weight 9 shows \"4\"";
}

class DescribeTest : public ::testing::Test {
protected:
    void SetUp() override { LoadRecordingForPicks(state, 100, 10, 0, 0); }
    TremvikState state;
    FakeFrame frame;
};

TEST_F(DescribeTest, FreshPickOpensOnNothingAndConfirmingStoresBlanks) {
    EXPECT_TRUE(DescribePhase(state, frame, Phase::P));
    const PhaseDescription& shown = frame.descriptionsShown.at(0);
    EXPECT_EQ(shown.nDescribedPhase, 1);
    EXPECT_EQ(shown.chArrival, ' ');
    EXPECT_EQ(shown.chFirstMotion, ' ');
    EXPECT_EQ(shown.chWeight, ' ');
    EXPECT_FALSE(shown.bDescriptionConfirmed);
    EXPECT_EQ(PhaseCodeOf(state.handoff, Phase::P), " P  ");
    EXPECT_TRUE(state.picks.description.bDescriptionConfirmed);
}

TEST_F(DescribeTest, StoredCodeOpensSelectedAndAChangeIsStored) {
    SetPhaseCode(state.handoff, Phase::P, "IPU0");
    frame.describe = [](PhaseDescription& d) {
        d.chArrival = 'E';
        return true;
    };
    DescribePhase(state, frame, Phase::P);
    EXPECT_EQ(frame.descriptionsShown.at(0).chArrival, 'I');
    EXPECT_EQ(frame.descriptionsShown.at(0).chFirstMotion, 'U');
    EXPECT_EQ(frame.descriptionsShown.at(0).chWeight, '0');
    EXPECT_EQ(PhaseCodeOf(state.handoff, Phase::P), "EPU0");
}

TEST_F(DescribeTest, CancelLeavesTheCodeUnchanged) {
    SetPhaseCode(state.handoff, Phase::S, "ESD2");
    frame.describe = [](PhaseDescription& d) {
        d.chArrival = 'I';
        d.chWeight = '4';
        return false;
    };
    EXPECT_FALSE(DescribePhase(state, frame, Phase::S));
    EXPECT_EQ(frame.descriptionsShown.at(0).nDescribedPhase, 2);
    EXPECT_EQ(PhaseCodeOf(state.handoff, Phase::S), "ESD2");
    EXPECT_FALSE(state.picks.description.bDescriptionConfirmed);
}

TEST_F(DescribeTest, CommandLineCodeWithWeight9OpensOn4AndConfirmsWhatIsShown) {
    SetPhaseCode(state.handoff, Phase::P, "XPQ9");
    DescribePhase(state, frame, Phase::P);
    EXPECT_EQ(frame.descriptionsShown.at(0).chWeight, '4');
    EXPECT_EQ(PhaseCodeOf(state.handoff, Phase::P), " P 4");
}

TEST_F(DescribeTest, PopupIsOfferedOnlyForSetPicks) {
    OnPickPopupMenu(state, frame);
    EXPECT_TRUE(frame.popupsShown.empty()) << "no pick: no menu";

    PlaceAt(state, frame, Phase::Coda, 10, 0, 5, 0.0);
    OnPickPopupMenu(state, frame);
    ASSERT_EQ(frame.popupsShown.size(), 1u);
    const PickPopupItems& items = frame.popupsShown[0];
    EXPECT_FALSE(items.bDescribeP);
    EXPECT_FALSE(items.bDescribeS);
    EXPECT_FALSE(items.bRemoveS);
    EXPECT_TRUE(items.bRemoveCoda);

    frame.nPopupChoice = Cmd::PopupRemoveCoda;
    OnPickPopupMenu(state, frame);
    EXPECT_EQ(state.picks[Phase::Coda].bSet, 0);
}

}  // namespace
