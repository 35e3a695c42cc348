// SPDX-License-Identifier: GPL-3.0-or-later
// Remove P, undo and redo of every pick change, and what counts as unsaved.
#include <gtest/gtest.h>

#include <functional>

#include "core/commands/CompanionMessages.h"
#include "core/commands/SavePicksCommand.h"
#include "core/model/TremvikState.h"
#include "core/picking/PickHandoff.h"
#include "core/picking/PickPopup.h"
#include "core/picking/UndoPicks.h"
#include "core/shell/CommandIds.h"
#include "support/PickFixture.h"

using namespace tremvik;

namespace {

// Places and removes picks on a loaded recording, then checks undo, redo, saving and closing. A
// change to the picks adds a step to the history kept in the state, and undo and redo bring back
// picks, intervals and phase codes from it. Results are read from the state and from a fake frame
// that records menu items, status panes and questions, so the tests also show that the display
// follows the picks. GoogleTest builds a new fixture for every test, so no steps carry over
// between them.
class PickUndo : public ::testing::Test {
protected:
    void SetUp() override {
        LoadRecordingForPicks(state, 100, 10, 15, 0);
        // Comes after the load, so that a test starts with no steps and undo cannot reach back
        // past the loaded recording.
        ForgetPickHistory(state, frame);
    }
    void PlaceAll() {
        PlaceAt(state, frame, Phase::P, 10, 15, 30, 250.0);
        PlaceAt(state, frame, Phase::S, 10, 15, 40, 0.0);
        PlaceAt(state, frame, Phase::Coda, 10, 16, 12, 500.0);
    }
    // The count comes first: an id that was never set gives false, and operator[] is not reached,
    // which would insert it.
    bool Enabled(int nId) { return frame.enabled.count(nId) && frame.enabled[nId]; }

    TremvikState state;
    FakeFrame frame;
};

// The coda duration is measured from P, so removing P empties pane 7 although the coda itself
// stays set. The phase code goes with its own pick: P's turns to four blanks, S keeps "ESD2".
TEST_F(PickUndo, RemovePTakesPAloneAndBothIntervals) {
    PlaceAll();
    EXPECT_TRUE(Enabled(Cmd::RemoveP));
    SetPhaseCode(state.handoff, Phase::P, "IPU0");
    SetPhaseCode(state.handoff, Phase::S, "ESD2");
    RemoveP(state, frame);
    EXPECT_EQ(state.picks[Phase::P].bSet, 0);
    EXPECT_EQ(state.picks[Phase::P].nSample, -1);
    EXPECT_EQ(state.picks[Phase::S].bSet, 1);
    EXPECT_EQ(state.picks[Phase::Coda].bSet, 1);
    EXPECT_EQ(state.picks.dIntervalSP, 0.0);
    EXPECT_EQ(state.picks.dIntervalPCoda, 0.0);
    EXPECT_EQ(PhaseCodeOf(state.handoff, Phase::P), "    ");
    EXPECT_EQ(PhaseCodeOf(state.handoff, Phase::S), "ESD2");
    EXPECT_EQ(frame.status[5], "");
    EXPECT_EQ(frame.status[6], " S = 10:15:40.000");
    EXPECT_EQ(frame.status[7], "") << "no coda duration without P";
    EXPECT_FALSE(Enabled(Cmd::RemoveP));
    EXPECT_TRUE(Enabled(Cmd::RemoveAll)) << "S and Coda are still set";
    EXPECT_TRUE(frame.companion.sent.empty()) << "outside companion mode";

    RemoveS(state, frame);
    RemoveCoda(state, frame);
    EXPECT_FALSE(Enabled(Cmd::RemoveAll));
    PlaceAt(state, frame, Phase::P, 10, 15, 30, 250.0);
    RemoveP(state, frame);
    EXPECT_FALSE(Enabled(Cmd::RemoveAll)) << "P was the only pick";
}

TEST_F(PickUndo, PopupOffersRemovePWhenPIsSet) {
    EXPECT_FALSE(PickPopupItemsFor(state).bRemoveP);
    PlaceAt(state, frame, Phase::P, 10, 15, 30, 250.0);
    EXPECT_TRUE(PickPopupItemsFor(state).bRemoveP);
    state.bCompanionLinked = true;
    // Leaves just the messages of the removal to be counted below.
    frame.companion.sent.clear();
    RunPickPopupCommand(state, frame, Cmd::PopupRemoveP);
    EXPECT_EQ(state.picks[Phase::P].bSet, 0);
    EXPECT_EQ(frame.companion.sent.size(), 2u) << "as the pop-up's other removals";
}

TEST_F(PickUndo, EachChangeUndoesAndRedoesInOrder) {
    // Three steps follow: P at 30.250, P again at 31.000, then the coda. Two undos must land on
    // withP, a third on empty.
    const PickSnapshot empty = TakePickSnapshot(state);
    PlaceAt(state, frame, Phase::P, 10, 15, 30, 250.0);
    const PickSnapshot withP = TakePickSnapshot(state);
    PlaceAt(state, frame, Phase::P, 10, 15, 31, 0.0);  // placed again: replaces the first
    PlaceAt(state, frame, Phase::Coda, 10, 16, 12, 500.0);
    const PickSnapshot full = TakePickSnapshot(state);
    EXPECT_TRUE(Enabled(Cmd::Undo));
    EXPECT_FALSE(Enabled(Cmd::Redo));

    UndoPickChange(state, frame);
    UndoPickChange(state, frame);
    EXPECT_EQ(TakePickSnapshot(state), withP);
    EXPECT_EQ(frame.status[5], " P = 10:15:30.250");
    EXPECT_EQ(frame.status[7], "");
    EXPECT_TRUE(Enabled(Cmd::Redo));
    UndoPickChange(state, frame);
    EXPECT_EQ(TakePickSnapshot(state), empty);
    EXPECT_EQ(frame.status[5], "");
    EXPECT_FALSE(Enabled(Cmd::Undo));
    EXPECT_FALSE(Enabled(Cmd::RemoveAll));
    UndoPickChange(state, frame);  // nothing left: no change
    EXPECT_EQ(TakePickSnapshot(state), empty);

    // Redo runs through the same three steps forwards. P ends at 10:15:31.000 and the coda at
    // 10:16:12.500, which gives 41.5 s; with the first P it would be 42.25 s.
    for (int i = 0; i < 3; ++i) RedoPickChange(state, frame);
    EXPECT_EQ(TakePickSnapshot(state), full);
    EXPECT_EQ(frame.status[7], " CODA =41.500");
    EXPECT_DOUBLE_EQ(state.picks.dIntervalPCoda, 41.5);
    EXPECT_TRUE(Enabled(Cmd::RemoveCoda));
    EXPECT_FALSE(Enabled(Cmd::Redo));

    // A new change after an undo drops the steps that were undone.
    UndoPickChange(state, frame);
    // The undo above took the coda away, so this removal starts from P alone. Undoing it must
    // bring back that P, at second 31, and no coda.
    RemoveAllPicks(state, frame);
    EXPECT_FALSE(Enabled(Cmd::Redo));
    UndoPickChange(state, frame);
    EXPECT_EQ(state.picks[Phase::Coda].bSet, 0);
    EXPECT_EQ(CalendarOf(PickInstant(state.Recording(), state.picks[Phase::P])).nSecond, 31);
}

// With no pick set, both calls leave the picks as they were. An entry here would give the user an
// undo that does nothing visible.
TEST_F(PickUndo, ARemovalThatChangesNothingIsNoStep) {
    RemoveS(state, frame);
    RemoveAllPicks(state, frame);
    EXPECT_TRUE(state.pickHistory.undo.empty());
    EXPECT_FALSE(Enabled(Cmd::Undo));
}

TEST_F(PickUndo, ADescriptionChangeIsAStep) {
    PlaceAt(state, frame, Phase::S, 10, 15, 40, 0.0);
    // The fake pop-up menu returns this choice, and the callback below plays the dialog: it fills
    // in the description and returns true for OK. The phase letter is added between the fields,
    // giving "ESD2".
    frame.nPopupChoice = Cmd::PopupDescribeS;
    frame.describe = [](PhaseDescription& d) {
        d.chArrival = 'E';
        d.chFirstMotion = 'D';
        d.chWeight = '2';
        return true;
    };
    OnPickPopupMenu(state, frame);
    EXPECT_EQ(PhaseCodeOf(state.handoff, Phase::S), "ESD2");
    // One undo takes back the description and leaves S placed, since placing it was a step of its
    // own.
    UndoPickChange(state, frame);
    EXPECT_EQ(PhaseCodeOf(state.handoff, Phase::S), "    ");
    EXPECT_EQ(state.picks[Phase::S].bSet, 1);
    RedoPickChange(state, frame);
    EXPECT_EQ(PhaseCodeOf(state.handoff, Phase::S), "ESD2");
}

// Unsaved means different from the picks last loaded or saved, not that steps exist. So undo can
// clear the mark, and after a save it can set it again.
TEST_F(PickUndo, UnsavedOnlyOutsideCompanionModeAndUntilSaved) {
    EXPECT_FALSE(HasUnsavedPicks(state));
    PlaceAt(state, frame, Phase::P, 10, 15, 30, 250.0);
    EXPECT_TRUE(HasUnsavedPicks(state));
    EXPECT_TRUE(frame.bUnsavedMark);
    UndoPickChange(state, frame);
    EXPECT_FALSE(frame.bUnsavedMark) << "back to the picks as loaded";
    RedoPickChange(state, frame);
    MarkPicksSaved(state, frame);
    EXPECT_FALSE(frame.bUnsavedMark);
    EXPECT_TRUE(Enabled(Cmd::Undo)) << "saving keeps the steps";
    UndoPickChange(state, frame);
    EXPECT_TRUE(frame.bUnsavedMark) << "differs from what was saved";

    state.bCompanionLinked = true;
    // A coda is used because it has no description dialog to answer. Placing it also refreshes the
    // mark, which the undo above had set.
    PlaceAt(state, frame, Phase::Coda, 10, 16, 12, 500.0);
    EXPECT_FALSE(HasUnsavedPicks(state)) << "the companion has every change";
    EXPECT_FALSE(frame.bUnsavedMark);
}

TEST_F(PickUndo, CloseAsksOnlyWhenPicksAreUnsaved) {
    // In the rows that expect no question the answer is Cancel, so a question asked by mistake
    // would also keep the window open and fail bCloses.
    struct Row {
        const char* name;
        bool bChange;
        bool bCompanion;
        bool bProjectClose;
        SaveAnswer answer;
        int nQuestions;
        bool bCloses;
    };
    const Row rows[] = {
        {.name = "nothing changed",
         .bChange = false,
         .bCompanion = false,
         .bProjectClose = false,
         .answer = SaveAnswer::Cancel,
         .nQuestions = 0,
         .bCloses = true},
        {.name = "discard",
         .bChange = true,
         .bCompanion = false,
         .bProjectClose = false,
         .answer = SaveAnswer::Discard,
         .nQuestions = 1,
         .bCloses = true},
        {.name = "cancel",
         .bChange = true,
         .bCompanion = false,
         .bProjectClose = false,
         .answer = SaveAnswer::Cancel,
         .nQuestions = 1,
         .bCloses = false},
        {.name = "save, then the dialog is cancelled",
         .bChange = true,
         .bCompanion = false,
         .bProjectClose = false,
         .answer = SaveAnswer::Save,
         .nQuestions = 1,
         .bCloses = false},
        {.name = "companion mode",
         .bChange = true,
         .bCompanion = true,
         .bProjectClose = false,
         .answer = SaveAnswer::Cancel,
         .nQuestions = 0,
         .bCloses = true},
        {.name = "ProjectClose",
         .bChange = true,
         .bCompanion = false,
         .bProjectClose = true,
         .answer = SaveAnswer::Cancel,
         .nQuestions = 0,
         .bCloses = true},
    };
    // State and frame are new for each row, because the link, the close request and the question
    // count would otherwise reach the next one.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TremvikState s;
        FakeFrame f;
        LoadRecordingForPicks(s, 100, 10, 15, 0);
        ForgetPickHistory(s, f);
        s.bCompanionLinked = row.bCompanion;
        if (row.bChange)
            PlaceAt(s, f, Phase::Coda, 10, 16, 12, 500.0);
        if (row.bProjectClose) {
            CompanionMessage message;
            message.kind = CompanionMessageKind::ProjectClose;
            // The message asks the frame to close once. ConfirmClose must then let it close
            // without a question, although the coda is unsaved.
            HandleCompanionMessage(s, f, message, false);
            EXPECT_EQ(f.nCloseRequests, 1);
        }
        f.saveAnswer = row.answer;
        EXPECT_EQ(ConfirmClose(s, f), row.bCloses);
        EXPECT_EQ(f.nSaveQuestions, row.nQuestions);
    }
}

}  // namespace
