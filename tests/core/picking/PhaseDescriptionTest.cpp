// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/picking/PhaseDescription.h"
#include "core/picking/PickFileWriters.h"
#include "core/picking/PickHandoff.h"
#include "core/picking/PickPopup.h"
#include "core/picking/SavedPicks.h"
#include "core/picking/UndoPicks.h"
#include "core/shell/CommandIds.h"
#include "support/PickFixture.h"

using namespace tremvik;

namespace {

// The phase letter takes the second place, between the arrival and the first motion. Blanks keep
// their places, so the code stays four characters long and can be read back by position.
TEST(PhaseCode, BuiltFromTheThreeCharacters) {
    EXPECT_EQ(BuildPhaseCode(Phase::P, 'I', 'U', '0'), "IPU0");
    EXPECT_EQ(BuildPhaseCode(Phase::S, 'E', 'D', '2'), "ESD2");
    EXPECT_EQ(BuildPhaseCode(Phase::P, ' ', ' ', ' '), " P  ");
}

TEST(PhaseCode, EveryCharacterSelectsItsButtonAndStrangersTheFallback) {
    // Each table is looked up by its own characters. A character listed twice under different ids
    // would fail here, since the lookup can answer with one id.
    for (const DescriptionChoice& c : kArrivalChoices) EXPECT_EQ(ArrivalChoiceFor(c.ch).nId, c.nId);
    for (const DescriptionChoice& c : kFirstMotionChoices)
        EXPECT_EQ(FirstMotionChoiceFor(c.ch).nId, c.nId);
    for (const DescriptionChoice& c : kWeightChoices) EXPECT_EQ(WeightChoiceFor(c.ch).nId, c.nId);
    // A character outside the table is no error: the lookup answers with a fixed button, so the
    // dialog has something to select for a code that came from elsewhere.
    EXPECT_EQ(ArrivalChoiceFor('X').nId, 1034);
    EXPECT_EQ(FirstMotionChoiceFor('\0').nId, 1040);
    EXPECT_EQ(WeightChoiceFor('9').nId, 1045) << "weight 9 shows \"4\"";
}

// The frame stands in for the dialog. It records each description as it was shown, then lets the
// describe handler edit it and answer true for OK or false for Cancel. With no handler set it
// confirms the description as it opened.
class DescribeTest : public ::testing::Test {
protected:
    void SetUp() override { LoadRecordingForPicks(state, 100, 10, 0, 0); }
    TremvikState state;
    FakeFrame frame;
};

TEST_F(DescribeTest, FreshPickOpensOnNothingAndConfirmingStoresBlanks) {
    EXPECT_TRUE(DescribePhase(state, frame, Phase::P));
    // This is the description before the answer, so it is still unconfirmed here while the one in
    // the state is confirmed below.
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
    // The edits are made before the refusal, so the test shows that changed fields are dropped on
    // Cancel and not merely that an untouched dialog stores nothing.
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
    // X and Q match no choice and open as blanks, and 9 opens as 4. Confirming stores what the
    // dialog showed, so XPQ9 becomes blank, P, blank, 4 although nothing was edited.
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
    // The count is asserted first because the next line indexes the list. The reference points
    // into that list, which a later menu call may extend, so it is read before the menu is opened
    // again.
    ASSERT_EQ(frame.popupsShown.size(), 1u);
    const PickPopupItems& items = frame.popupsShown[0];
    EXPECT_FALSE(items.bDescribeP);
    EXPECT_FALSE(items.bDescribeS);
    EXPECT_FALSE(items.bRemoveS);
    EXPECT_TRUE(items.bRemoveCoda);

    // The choice is set beforehand; the menu call then returns it and carries out the removal
    // itself.
    frame.nPopupChoice = Cmd::PopupRemoveCoda;
    OnPickPopupMenu(state, frame);
    EXPECT_EQ(state.picks[Phase::Coda].bSet, 0);
}

}  // namespace

namespace {

// The analyst chooses a phase name in the dialog: it is kept on the pick, saved as the
// QuakeML phaseHint and undone with the description; HYPO71 still writes P or S.
TEST_F(DescribeTest, PhaseNamesAreOfferedKeptSavedAndUndone) {
    // The names are copied into vectors to be compared and printed. The parentheses around the
    // expected vector keep the commas in its braces from splitting the macro's arguments.
    EXPECT_EQ(std::vector<std::string>(PhaseNamesFor(1).begin(), PhaseNamesFor(1).end()),
              (std::vector<std::string>{"P", "Pg", "Pn", "Pb"}));
    EXPECT_EQ(std::vector<std::string>(PhaseNamesFor(2).begin(), PhaseNamesFor(2).end()),
              (std::vector<std::string>{"S", "Sg", "Sn", "Sb"}));
    // Both picks must exist first, since describing a phase that is not set does nothing.
    PlaceAtSample(state, frame, Phase::P, 1200);
    PlaceAtSample(state, frame, Phase::S, 2400);
    EXPECT_EQ(PhaseNameOf(state.picks[Phase::P], Phase::P), "P") << "the plain name by default";

    struct Row {
        const char* name;
        Phase phase;
        const char* szChosen;
        const char* szKept;
    };
    // The rows run on one state, in order. P is Pn after the first row, and choosing Sn in the
    // third leaves it P: a name that does not belong to the phase gives the plain name, not the
    // previous one. S goes from Sg to S in the same way with PKP.
    for (const Row& row :
         {Row{"Pn", Phase::P, "Pn", "Pn"}, Row{"Sg", Phase::S, "Sg", "Sg"},
          Row{"AnSNameForP", Phase::P, "Sn", "P"}, Row{"Unknown", Phase::S, "PKP", "S"}}) {
        const std::string chosen = row.szChosen;
        frame.describe = [chosen](PhaseDescription& d) {
            d.phaseName = chosen;
            d.chWeight = '1';
            return true;
        };
        frame.nPopupChoice = 0;
        RunPickPopupCommand(state, frame,
                            row.phase == Phase::P ? Cmd::PopupDescribeP : Cmd::PopupDescribeS);
        EXPECT_EQ(PhaseNameOf(state.picks[row.phase], row.phase), row.szKept) << row.name;
        EXPECT_EQ(frame.descriptionsShown.back().nDescribedPhase, row.phase == Phase::S ? 2 : 1);
    }
    // The dialog opens on the name the pick has.
    frame.describe = [](PhaseDescription&) { return false; };
    // The last row for S fell back to the plain name, so the dialog opens on that and not on Sg or
    // PKP. The handler cancels, which leaves the pick as it is.
    RunPickPopupCommand(state, frame, Cmd::PopupDescribeS);
    EXPECT_EQ(frame.descriptionsShown.back().phaseName, "S");

    frame.describe = [](PhaseDescription& d) {
        d.phaseName = "Pb";
        return true;
    };
    RunPickPopupCommand(state, frame, Cmd::PopupDescribeP);
    const SavedPicks saved = SavedPicksOf(state, PickFileSettings{});
    EXPECT_EQ(saved.p->phaseHint, "Pb");
    EXPECT_EQ(saved.s->phaseHint, "S");
    const std::string xml = QuakeMlOfPicks(saved);
    EXPECT_NE(xml.find("<phaseHint>Pb</phaseHint>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<phaseHint>S</phaseHint>"), std::string::npos) << xml;
    const std::string hypo = Hypo71PhaseLines(saved);
    // The size is checked before substr, which throws when its start lies past the end of the
    // text.
    ASSERT_GE(hypo.size(), 8u) << hypo;
    // The four characters are the phase code: the letter stays P although the name is Pb, and the
    // 1 is the weight stored by the loop above.
    EXPECT_EQ(hypo.substr(4, 4), " P 1") << "HYPO71 writes P or S: " << hypo;

    // Undo goes back one description, to the P of the third row and not to the earlier Pn.
    UndoPickChange(state, frame);
    EXPECT_EQ(PhaseNameOf(state.picks[Phase::P], Phase::P), "P");
    RedoPickChange(state, frame);
    EXPECT_EQ(PhaseNameOf(state.picks[Phase::P], Phase::P), "Pb");
    // A removed pick forgets its name.
    RemoveP(state, frame);
    // A new pick must start from the plain name and not inherit the Pb of the removed one.
    PlaceAtSample(state, frame, Phase::P, 1300);
    EXPECT_EQ(PhaseNameOf(state.picks[Phase::P], Phase::P), "P");
}

}  // namespace
