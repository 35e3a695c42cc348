// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <ostream>

#include "core/base/DecimalText.h"
#include "core/formats/eventfile/EventFile.h"
#include "core/picking/PickHandoff.h"
#include "core/shell/CommandIds.h"
#include "support/PickFixture.h"

using namespace tremvik;

namespace {

// Checks how picks are armed, placed, timed, removed, handed to the companion and read from the
// command line. The usual path is to load a recording, place picks at clock times through PlaceAt,
// and read the outcome from the picks in the state and from the fake frame's status panes, menu
// items and sent messages. Panes 5, 6 and 7 show P, S and the coda duration, and pane 0 the prompt
// or "Ready". The S-P and P-coda intervals need both of their picks, so the order of placing
// matters in several tests. The two parameterized suites load a recording of their own for each
// case.
class PicksTest : public ::testing::Test {
protected:
    // 100 samples per second from 10:15:00, so one sample is 10 ms and 10:15:12 is sample 1200.
    void SetUp() override { LoadRecordingForPicks(state, 100, 10, 15, 0); }
    TremvikState state;
    FakeFrame frame;
};

struct PlaceCase {
    // Also becomes part of the test's name, so it may hold letters and digits but no blanks, and
    // must differ from the other cases.
    const char* szName;
    int nRate;
    int h0, m0, s0;  // recording start
    int h, m, s;     // cursor time
    double dMs;
    // Whole milliseconds from the first sample to the pick, with any fraction dropped.
    std::uint32_t nElapsedMs;
    // Counted from 0 at the start of the recording: 30250 ms at 100 per second is sample 3025.
    int nSample;
    const char* szStatus;  // status pane 5
    // Stands last and has a default, so that cases starting on a whole second can leave it out;
    // designated initializers must keep the order of the members.
    int ms0 = 0;           // milliseconds of the recording start
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of
// PlaceCase. Without it a failure would print the bytes of the struct.
void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.szName;
}

class PlacePickTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlacePickTest, ElapsedSampleAndStatus) {
    const PlaceCase& c = GetParam();
    TremvikState state;
    FakeFrame frame;
    LoadRecordingForPicks(state, c.nRate, c.h0, c.m0, c.s0);
    // The load takes a start in whole seconds, so the milliseconds are added here as microseconds,
    // 125 becoming 125000. This has to come before PlaceAt, which counts the sample from the
    // start.
    state.Recording().start.nMicroseconds += c.ms0 * 1000;
    PlaceAt(state, frame, Phase::P, c.h, c.m, c.s, c.dMs);
    const PhasePick& p = state.picks[Phase::P];
    EXPECT_EQ(p.bSet, 1);
    const RecordingInfo& rec = state.Recording();
    // Both instants are cut to whole milliseconds before they are subtracted. With a start at .125
    // and a pick at .135 the difference is 10.
    EXPECT_EQ(MillisecondsOf(PickInstant(rec, p)) - MillisecondsOf(rec.start), c.nElapsedMs);
    EXPECT_EQ(p.nSample, c.nSample);
    EXPECT_EQ(frame.status[5], c.szStatus);
    EXPECT_EQ(frame.status[0], "Ready");
}

// The cases cover the places where rounding or the clock could shift a pick. At 150 per second one
// sample lasts 6.67 ms: counting from the displayed 6 ms would give 0.9 and so sample 0, hence the
// count must use the unrounded time. A cursor at 3.9 ms stays at 3, not 4. From 23:59:50 to
// 00:00:05.500 is 15500 ms, so a time earlier in the day than the start belongs to the next day.
// With a start at .125, a pick at 1.005 s is 880 ms in, which is sample 88.
INSTANTIATE_TEST_SUITE_P(
    Picks, PlacePickTest,
    ::testing::Values(
        PlaceCase{.szName = "ThirtySecondsIn",
                  .nRate = 100,
                  .h0 = 10,
                  .m0 = 15,
                  .s0 = 0,
                  .h = 10,
                  .m = 15,
                  .s = 30,
                  .dMs = 250.0,
                  .nElapsedMs = 30250,
                  .nSample = 3025,
                  .szStatus = " P = 10:15:30.250"},
        // The pick is the sample the readout shows .006 for, not one below it.
        PlaceCase{.szName = "OneSampleAt150PerSecond",
                  .nRate = 150,
                  .h0 = 10,
                  .m0 = 15,
                  .s0 = 0,
                  .h = 10,
                  .m = 15,
                  .s = 0,
                  .dMs = 1000.0 / 150,
                  .nElapsedMs = 6,
                  .nSample = 1,
                  .szStatus = " P = 10:15:00.006"},
        PlaceCase{.szName = "FractionOfMillisecondDropped",
                  .nRate = 1000,
                  .h0 = 8,
                  .m0 = 0,
                  .s0 = 0,
                  .h = 8,
                  .m = 1,
                  .s = 2,
                  .dMs = 3.9,
                  .nElapsedMs = 62003,
                  .nSample = 62003,
                  .szStatus = " P = 08:01:02.003"},
        PlaceCase{.szName = "AfterMidnight",
                  .nRate = 100,
                  .h0 = 23,
                  .m0 = 59,
                  .s0 = 50,
                  .h = 0,
                  .m = 0,
                  .s = 5,
                  .dMs = 500.0,
                  .nElapsedMs = 15500,
                  .nSample = 1550,
                  .szStatus = " P = 00:00:05.500"},
        PlaceCase{.szName = "AtTheStart",
                  .nRate = 200,
                  .h0 = 12,
                  .m0 = 0,
                  .s0 = 0,
                  .h = 12,
                  .m = 0,
                  .s = 0,
                  .dMs = 0.0,
                  .nElapsedMs = 0,
                  .nSample = 0,
                  .szStatus = " P = 12:00:00.000"},
        // The elapsed time and the sample count from the first sample, not the whole second.
        PlaceCase{.szName = "StartWithMilliseconds",
                  .nRate = 100,
                  .h0 = 14,
                  .m0 = 20,
                  .s0 = 0,
                  .h = 14,
                  .m = 20,
                  .s = 0,
                  .dMs = 135.0,
                  .nElapsedMs = 10,
                  .nSample = 1,
                  .szStatus = " P = 14:20:00.135",
                  .ms0 = 125},
        PlaceCase{.szName = "StartMillisecondsAcrossTheSecond",
                  .nRate = 100,
                  .h0 = 14,
                  .m0 = 20,
                  .s0 = 0,
                  .h = 14,
                  .m = 20,
                  .s = 1,
                  .dMs = 5.0,
                  .nElapsedMs = 880,
                  .nSample = 88,
                  .szStatus = " P = 14:20:01.005",
                  .ms0 = 125}),
    [](const auto& info) { return std::string(info.param.szName); });

TEST_F(PicksTest, ArmingShowsThePromptAndWaitsForTheClick) {
    struct Row {
        Phase phase;
        InteractionMode mode;
        const char* szPrompt;
    };
    for (const Row& row :
         {Row{.phase = Phase::P,
         .mode = ModeInsertP,
         .szPrompt =
                  "Press the left button of the mouse to insert the arrival time of the P wave..."},
          Row{.phase = Phase::S,
          .mode = ModeInsertS,
          .szPrompt =
                  "Press the left button of the mouse to insert the arrival time of the S wave..."},
          Row{.phase = Phase::Coda,
          .mode = ModeInsertCoda,
          .szPrompt = "Press the left button of the mouse to insert the Coda of the wave..."}}) {
        // Set to true beforehand so that the check below can tell "left alone" from "switched
        // off".
        state.view.bCursorArmed = true;
        ArmPick(state, frame, row.phase);
        EXPECT_EQ(state.view.nMode, row.mode);
        EXPECT_TRUE(state.view.bPickCursor);
        EXPECT_EQ(state.view.nCursorKind, 3);
        EXPECT_TRUE(state.view.bCursorArmed) << "arming a pick leaves the pointer choice alone";
        EXPECT_EQ(frame.status[0], row.szPrompt);
    }
}

// Neither the mode, the cursor nor the prompt may change, or the user would be asked to click on a
// plot that has no data.
TEST_F(PicksTest, ArmingWithoutARecordingDoesNothing) {
    TremvikState empty;
    ArmPick(empty, frame, Phase::P);
    EXPECT_EQ(empty.view.nMode, ModeNone);
    EXPECT_FALSE(empty.view.bPickCursor);
    EXPECT_EQ(frame.status[0], "");
}

TEST_F(PicksTest, PlacingEndsThePickModeAndEnablesTheRemoveItems) {
    PlaceAt(state, frame, Phase::S, 10, 15, 40, 0.0);
    EXPECT_EQ(state.view.nMode, ModeNone);
    EXPECT_FALSE(state.view.bPickCursor);
    // Unlike arming, placing a pick does switch the armed pointer off.
    EXPECT_FALSE(state.view.bCursorArmed);
    EXPECT_EQ(frame.status[6], " S = 10:15:40.000");
    EXPECT_TRUE(frame.enabled[Cmd::RemoveS]);
    EXPECT_TRUE(frame.enabled[Cmd::RemoveAll]);
    // Uses count because operator[] would insert the id. A count of 0 shows that placing S did not
    // touch the coda's item at all.
    EXPECT_EQ(frame.enabled.count(Cmd::RemoveCoda), 0u);
    PlaceAt(state, frame, Phase::Coda, 10, 16, 0, 0.0);
    EXPECT_TRUE(frame.enabled[Cmd::RemoveCoda]);
    EXPECT_EQ(frame.status[7], "") << "no coda interval without P";
    // The new pick line has to be drawn, so placing must have asked for at least one repaint.
    EXPECT_GT(frame.nPlotInvalidations, 0);
}

struct IntervalCase {
    const char* szName;
    int h0, m0, s0;
    // P has no such marker, as the test always places it. The fourth number goes to PlaceAt as the
    // milliseconds.
    std::array<int, 4> p, s, coda;  // h, m, s, ms; s or coda hour -1: not placed
    double dSP;
    double dPCoda;
    const char* szCoda;
};

void PrintTo(const IntervalCase& c, std::ostream* os) {
    *os << c.szName;
}

class IntervalTest : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(IntervalTest, IntervalsAndCodaText) {
    const IntervalCase& c = GetParam();
    TremvikState state;
    FakeFrame frame;
    LoadRecordingForPicks(state, 100, c.h0, c.m0, c.s0);
    // S and Coda first, so that placing P recomputes both.
    if (c.s[0] >= 0)
        PlaceAt(state, frame, Phase::S, c.s[0], c.s[1], c.s[2], c.s[3]);
    if (c.coda[0] >= 0)
        PlaceAt(state, frame, Phase::Coda, c.coda[0], c.coda[1], c.coda[2], c.coda[3]);
    // P is the last to arrive, so neither interval could be computed before this call. It must
    // fill in each one whose other pick is set, and leave the other at 0.
    PlaceAt(state, frame, Phase::P, c.p[0], c.p[1], c.p[2], c.p[3]);
    EXPECT_DOUBLE_EQ(state.picks.dIntervalSP, c.dSP);
    EXPECT_DOUBLE_EQ(state.picks.dIntervalPCoda, c.dPCoda);
    EXPECT_EQ(frame.status[7], c.szCoda);
}

INSTANTIATE_TEST_SUITE_P(Picks, IntervalTest,
                         ::testing::Values(IntervalCase{.szName = "SAfterP",
                                                        .h0 = 10,
                                                        .m0 = 0,
                                                        .s0 = 0,
                                                        .p = {10, 0, 5, 0},
                                                        .s = {10, 0, 15, 0},
                                                        .coda = {-1, 0, 0, 0},
                                                        .dSP = 10.0,
                                                        .dPCoda = 0.0,
                                                        .szCoda = ""},
                                           IntervalCase{.szName = "SBeforePStaysPositive",
                                                        .h0 = 10,
                                                        .m0 = 0,
                                                        .s0 = 0,
                                                        .p = {10, 0, 15, 500},
                                                        .s = {10, 0, 5, 0},
                                                        .coda = {-1, 0, 0, 0},
                                                        .dSP = 10.5,
                                                        .dPCoda = 0.0,
                                                        .szCoda = ""},
                                           IntervalCase{.szName = "CodaTwelveAndAHalfAfterP",
                                                        .h0 = 10,
                                                        .m0 = 0,
                                                        .s0 = 0,
                                                        .p = {10, 0, 5, 0},
                                                        .s = {-1, 0, 0, 0},
                                                        .coda = {10, 0, 17, 500},
                                                        .dSP = 0.0,
                                                        .dPCoda = 12.5,
                                                        .szCoda = " CODA =12.500"},
                                           IntervalCase{.szName = "CodaBeforePKeepsItsSign",
                                                        .h0 = 10,
                                                        .m0 = 0,
                                                        .s0 = 0,
                                                        .p = {10, 0, 5, 0},
                                                        .s = {-1, 0, 0, 0},
                                                        .coda = {10, 0, 2, 500},
                                                        .dSP = 0.0,
                                                        .dPCoda = -2.5,
                                                        .szCoda = " CODA =-2.500"},
                                           IntervalCase{.szName = "CodaLessThanASecondBeforeP",
                                                        .h0 = 10,
                                                        .m0 = 0,
                                                        .s0 = 0,
                                                        .p = {10, 0, 5, 0},
                                                        .s = {-1, 0, 0, 0},
                                                        .coda = {10, 0, 4, 750},
                                                        .dSP = 0.0,
                                                        .dPCoda = -0.25,
                                                        .szCoda = " CODA =-0.250"},
                                           IntervalCase{.szName = "AcrossMidnight",
                                                        .h0 = 23,
                                                        .m0 = 59,
                                                        .s0 = 50,
                                                        .p = {23, 59, 58, 0},
                                                        .s = {0, 0, 4, 0},
                                                        .coda = {0, 0, 3, 250},
                                                        .dSP = 6.0,
                                                        .dPCoda = 5.25,
                                                        .szCoda = " CODA =5.250"},
                                           IntervalCase{.szName = "AllThree",
                                                        .h0 = 10,
                                                        .m0 = 0,
                                                        .s0 = 0,
                                                        .p = {10, 1, 0, 100},
                                                        .s = {10, 1, 9, 900},
                                                        .coda = {10, 2, 40, 100},
                                                        .dSP = 9.8,
                                                        .dPCoda = 100.0,
                                                        .szCoda = " CODA =100.000"}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(PicksTest, PlacingSOrCodaRecomputesOnlyItsOwnInterval) {
    PlaceAt(state, frame, Phase::P, 10, 15, 10, 0.0);
    PlaceAt(state, frame, Phase::S, 10, 15, 20, 0.0);
    PlaceAt(state, frame, Phase::Coda, 10, 16, 10, 0.0);
    // Changed behind the picks' back: placing S must not touch the coda interval.
    state.picks.dIntervalPCoda = 99.0;
    // S moves from 20 to 25 s, and with P at 10 s the interval becomes 15. The true coda interval
    // is 60 s, so a recomputation would replace the 99.
    PlaceAt(state, frame, Phase::S, 10, 15, 25, 0.0);
    EXPECT_DOUBLE_EQ(state.picks.dIntervalSP, 15.0);
    EXPECT_DOUBLE_EQ(state.picks.dIntervalPCoda, 99.0);
}

TEST_F(PicksTest, RemoveSKeepsPAndCodaAndGreysRemoveAllOnlyWhenNothingIsLeft) {
    PlaceAt(state, frame, Phase::P, 10, 15, 10, 0.0);
    PlaceAt(state, frame, Phase::S, 10, 15, 20, 0.0);
    PlaceAt(state, frame, Phase::Coda, 10, 16, 10, 0.0);
    SetPhaseCode(state.handoff, Phase::S, "ESD2");
    // A text no command writes, so that "Ready" below must come from the removal.
    frame.status[0] = "something";
    RemoveS(state, frame);
    EXPECT_EQ(state.picks[Phase::S].bSet, 0);
    EXPECT_EQ(state.picks[Phase::S].nSample, -1);
    EXPECT_EQ(state.picks[Phase::P].bSet, 1);
    EXPECT_EQ(state.picks[Phase::Coda].bSet, 1);
    EXPECT_DOUBLE_EQ(state.picks.dIntervalSP, 0.0);
    // From 10:15:10 to 10:16:10, unchanged because S has no part in it.
    EXPECT_DOUBLE_EQ(state.picks.dIntervalPCoda, 60.0);
    // A removed pick loses its description as well: four blanks stand for an empty code.
    EXPECT_EQ(PhaseCodeOf(state.handoff, Phase::S), "    ");
    EXPECT_EQ(frame.status[6], "");
    EXPECT_EQ(frame.status[0], "Ready");
    EXPECT_FALSE(frame.enabled[Cmd::RemoveS]);
    // P and the coda are still set, so there is something left to remove.
    EXPECT_TRUE(frame.enabled[Cmd::RemoveAll]);

    // Only S left: removing it greys "Remove All".
    TremvikState onlyS;
    FakeFrame f2;
    LoadRecordingForPicks(onlyS, 100, 10, 0, 0);
    PlaceAt(onlyS, f2, Phase::S, 10, 0, 1, 0.0);
    RemoveS(onlyS, f2);
    EXPECT_FALSE(f2.enabled[Cmd::RemoveAll]);
}

// The coda has no description of its own, so its removal must not clear a code: P keeps "IPU0"
// along with its place.
TEST_F(PicksTest, RemoveCodaKeepsTheDescriptions) {
    PlaceAt(state, frame, Phase::P, 10, 15, 10, 0.0);
    PlaceAt(state, frame, Phase::Coda, 10, 16, 10, 0.0);
    SetPhaseCode(state.handoff, Phase::P, "IPU0");
    RemoveCoda(state, frame);
    EXPECT_EQ(state.picks[Phase::Coda].nSample, -1);
    EXPECT_DOUBLE_EQ(state.picks.dIntervalPCoda, 0.0);
    EXPECT_EQ(frame.status[7], "");
    EXPECT_FALSE(frame.enabled[Cmd::RemoveCoda]);
    EXPECT_TRUE(frame.enabled[Cmd::RemoveAll]);
    EXPECT_EQ(PhaseCodeOf(state.handoff, Phase::P), "IPU0");
}

TEST_F(PicksTest, RemoveAllClearsEverything) {
    PlaceAt(state, frame, Phase::P, 10, 15, 10, 0.0);
    PlaceAt(state, frame, Phase::S, 10, 15, 20, 0.0);
    PlaceAt(state, frame, Phase::Coda, 10, 16, 10, 0.0);
    SetPhaseCode(state.handoff, Phase::P, "IPU0");
    // A mode left over from another command, which has to be ended by the removal too.
    state.view.nMode = ModeZoomArea;
    RemoveAllPicks(state, frame);
    for (const PhasePick& pick : state.picks.aPick) {
        EXPECT_EQ(pick.bSet, 0);
        EXPECT_EQ(pick.nSample, -1);
    }
    EXPECT_DOUBLE_EQ(state.picks.dIntervalSP, 0.0);
    EXPECT_DOUBLE_EQ(state.picks.dIntervalPCoda, 0.0);
    EXPECT_EQ(state.view.nMode, ModeNone);
    for (int nPane : {5, 6, 7}) EXPECT_EQ(frame.status[nPane], "") << nPane;
    EXPECT_EQ(frame.status[0], "Ready");
    for (int nId : {Cmd::RemoveS, Cmd::RemoveCoda, Cmd::RemoveAll})
        EXPECT_FALSE(frame.enabled[nId]) << nId;
    EXPECT_EQ(PhaseCodeOf(state.handoff, Phase::P), "    ");
}

// The "Ready" that a removal otherwise writes to pane 0 must be left out when the frame has no
// status bar, while the menu item is still greyed.
TEST_F(PicksTest, RemovingWithoutStatusBarSkipsTheTexts) {
    frame.bStatusBar = false;
    RemoveAllPicks(state, frame);
    EXPECT_EQ(frame.status[0], "");
    EXPECT_FALSE(frame.enabled[Cmd::RemoveAll]);
}

// --- companion mode ---

TEST_F(PicksTest, OutsideCompanionModeNothingIsSentAndNoDialogOpens) {
    // Runs through all three placings and all three kinds of removal tested here, as both can send
    // a message in companion mode.
    PlaceAt(state, frame, Phase::P, 10, 15, 10, 0.0);
    PlaceAt(state, frame, Phase::S, 10, 15, 20, 0.0);
    PlaceAt(state, frame, Phase::Coda, 10, 16, 10, 0.0);
    RemoveS(state, frame);
    RemoveCoda(state, frame);
    RemoveAllPicks(state, frame);
    EXPECT_TRUE(frame.companion.sent.empty());
    EXPECT_TRUE(frame.descriptionsShown.empty());
}

TEST_F(PicksTest, InCompanionModePAndSAreSentOnlyWhenTheDescriptionIsConfirmed) {
    state.bCompanionLinked = true;
    // Plays the description dialog: it fills in the fields, and its return value says whether the
    // user confirmed. It must be set before PlaceAt, which opens the dialog while placing P or S.
    frame.describe = [](PhaseDescription& d) {
        d.chArrival = 'I';
        d.chFirstMotion = 'U';
        d.chWeight = '0';
        return true;
    };
    PlaceAt(state, frame, Phase::P, 10, 15, 30, 250.0);
    ASSERT_EQ(frame.descriptionsShown.size(), 1u);
    EXPECT_EQ(frame.descriptionsShown[0].nDescribedPhase, 1);
    // ASSERT rather than EXPECT, because the lines below read element 0 and would run past the end
    // of an empty list.
    ASSERT_EQ(frame.companion.sent.size(), 1u);
    EXPECT_EQ(frame.companion.sent[0].dwData, 10u);
    EXPECT_EQ(frame.companion.sent[0].bytes.size(), 88u);
    // The arrival, the phase letter, the first motion and the weight in that order: I, P, U, 0.
    EXPECT_EQ(PhaseCodeOf(state.handoff, Phase::P), "IPU0");

    // Changes a field and then cancels. The edit must be thrown away, so S's code stays blank and
    // no message goes out.
    frame.describe = [](PhaseDescription& d) {
        d.chArrival = 'E';
        return false;
    };
    PlaceAt(state, frame, Phase::S, 10, 15, 40, 0.0);
    EXPECT_EQ(frame.descriptionsShown.back().nDescribedPhase, 2);
    EXPECT_EQ(frame.companion.sent.size(), 1u) << "cancelled: not handed off";
    EXPECT_EQ(PhaseCodeOf(state.handoff, Phase::S), "    ");

    // Sent at once, without a dialog: the second message after the one for P.
    PlaceAt(state, frame, Phase::Coda, 10, 16, 0, 0.0);
    EXPECT_EQ(frame.descriptionsShown.size(), 2u) << "the coda has no description";
    EXPECT_EQ(frame.companion.sent.size(), 2u);

    RemoveS(state, frame);
    RemoveCoda(state, frame);
    RemoveAllPicks(state, frame);
    // Two messages from placing P and the coda, and three more from the three removals, which need
    // no confirmation.
    EXPECT_EQ(frame.companion.sent.size(), 5u);
}

// --- command line ---

TEST(CommandLinePicks, PositionsSevenToElevenAreRead) {
    // Positions count from 1, so P's sample is args[6] and the coda's is args[10]. Samples and
    // descriptions alternate: P, its code, S, its code, coda.
    const std::vector<std::string> args = {"evn",   "2",     "e.evn", "",     "0", "1",
                                           "12500", "IPU0X", "13000", "%S+1", "-1"};
    const CommandLinePicks picks = CommandLinePicksFromArgs(args);
    EXPECT_EQ(picks.nPSample, 12500);
    EXPECT_EQ(picks.descriptionOfP, "IPU0") << "at most four characters are kept";
    EXPECT_EQ(picks.nSSample, 13000);
    // Taken over as it stands; the percent sign has no special meaning here.
    EXPECT_EQ(picks.descriptionOfS, "%S+1");
    EXPECT_EQ(picks.nCodaSample, -1);

    // The line ends after P's sample. The missing positions must read as -1, which stands for "no
    // pick", and not as 0, which is a valid sample.
    const CommandLinePicks shortLine =
        CommandLinePicksFromArgs({"dat", "0", "a.r01", "", "0", "1", "1200"});
    EXPECT_EQ(shortLine.nPSample, 1200);
    EXPECT_EQ(shortLine.nSSample, -1);
    EXPECT_EQ(shortLine.nCodaSample, -1);
}

// Leading blanks are skipped and reading stops at the first character that is not a digit; text
// without a number gives 0. A number too large for int is held at INT_MAX, a case the C library's
// atoi leaves undefined.
TEST(CommandLinePicks, AtoiTakesTheLeadingNumberAndSaturates) {
    EXPECT_EQ(AtoiText("  42abc"), 42);
    EXPECT_EQ(AtoiText("x"), 0);
    EXPECT_EQ(AtoiText("-1"), -1);
    EXPECT_EQ(AtoiText("99999999999999"), INT_MAX);
}

TEST_F(PicksTest, CommandLinePicksAreTimedBeforeTheStartIsShiftedAndCountFromTheBlock) {
    // An event block with sample offset 12000 at 100 per second whose header says 10:59:30.
    LoadRecordingForPicks(state, 100, 10, 59, 30);
    state.Recording().nSampleOffset = 12000;
    CommandLinePicks given;
    // The given samples count from the start of the whole recording, not of the block. Less the
    // offset of 12000, P is sample 500, S 1000 and the coda 3012.
    given.nPSample = 12500;
    given.descriptionOfP = "IPU0";
    given.nSSample = 13000;
    given.descriptionOfS = "ES";
    given.nCodaSample = 15012;
    // 12000 samples at 100 per second are 120 s, so the start moves from 10:59:30 to 11:01:30. P
    // at sample 500 is then 5 s later, at 11:01:35, and the coda at 30.12 s lies 25.12 s after P.
    ShiftStartBySampleOffset(state.Recording());  // as the start-up does before the picks
    ApplyCommandLinePicks(state, frame, given);

    const PhasePick& p = state.picks[Phase::P];
    EXPECT_EQ(p.bSet, 1);
    EXPECT_EQ(p.nSample, 500);
    EXPECT_EQ(frame.status[5], " P = 11:01:35.000");
    EXPECT_EQ(frame.status[6], " S = 11:01:40.000");
    EXPECT_EQ(frame.status[7], " CODA =25.120");
    EXPECT_DOUBLE_EQ(state.picks.dIntervalSP, 5.0);
    EXPECT_DOUBLE_EQ(state.picks.dIntervalPCoda, 25.12);
    EXPECT_EQ(PhaseCodeOf(state.handoff, Phase::P), "IPU0");
    // A code shorter than four characters comes back as given, without added blanks.
    EXPECT_EQ(PhaseCodeOf(state.handoff, Phase::S), "ES");
    for (int nId : {Cmd::RemoveS, Cmd::RemoveCoda, Cmd::RemoveAll})
        EXPECT_TRUE(frame.enabled[nId]) << nId;
    EXPECT_TRUE(frame.companion.sent.empty()) << "start-up hands nothing off";
}

// Sample 1200 at 100 per second is 12 s after 10:15:00. S and the coda keep their defaults, so S
// is not placed and its menu item is not touched.
TEST_F(PicksTest, CommandLinePOnlyEnablesRemoveAllAlone) {
    CommandLinePicks given;
    given.nPSample = 1200;
    given.descriptionOfP = "EPD2";
    ApplyCommandLinePicks(state, frame, given);
    EXPECT_EQ(state.picks[Phase::P].nSample, 1200);
    EXPECT_EQ(frame.status[5], " P = 10:15:12.000");
    EXPECT_TRUE(frame.enabled[Cmd::RemoveAll]);
    EXPECT_EQ(frame.enabled.count(Cmd::RemoveS), 0u);
    EXPECT_EQ(state.picks[Phase::S].bSet, 0);
}

// A sample number cannot be turned into a time without a rate and a start, so the pick is ignored
// and pane 5 stays empty.
TEST_F(PicksTest, CommandLinePicksWithoutARecordingAreNotPlaced) {
    TremvikState empty;
    CommandLinePicks given;
    given.nPSample = 1200;
    ApplyCommandLinePicks(empty, frame, given);
    EXPECT_EQ(empty.picks[Phase::P].bSet, 0);
    EXPECT_EQ(frame.status[5], "");
}

TEST_F(PicksTest, ACodaDaysIntoAOneSamplePerSecondRecordIsTimedFromItsInstant) {
    // 2 billion seconds: the interval is the whole span, dated, not a time of day.
    LoadRecordingForPicks(state, 1, 0, 0, 0, 2000000000);
    CommandLinePicks given;
    given.nPSample = 10;
    // At one sample per second the number is also the seconds since 00:00:00. The 12,799 s left
    // over after the whole days are 3 h 33 min 19 s, as checked below. The value still fits an
    // int, but in milliseconds it would no longer fit 32 bits.
    given.nCodaSample = 1999999999;  // 23,148 days and 12,799 s
    ApplyCommandLinePicks(state, frame, given);
    // Stops here if the coda was not placed, since the instant of an unset pick would mean
    // nothing.
    ASSERT_EQ(state.picks[Phase::Coda].bSet, 1);
    const CalendarTime t = CalendarOf(PickInstant(state.Recording(), state.picks[Phase::Coda]));
    EXPECT_EQ(t.nHour, 3);
    EXPECT_EQ(t.nMinute, 33);
    EXPECT_EQ(t.nSecond, 19);
    EXPECT_EQ(t.nYear, 2077);
    // 1999999999 less P's 10 s. An interval taken from times of day would come out below 86400.
    EXPECT_DOUBLE_EQ(state.picks.dIntervalPCoda, 1999999989.0);
}

}  // namespace
