#include <gtest/gtest.h>

#include <ostream>

#include "core/picking/PickHandoff.h"
#include "core/shell/CommandIds.h"
#include "support/PickFixture.h"

using namespace tremvik;

namespace {

class PicksTest : public ::testing::Test {
protected:
    void SetUp() override { LoadRecordingForPicks(state, 100, 10, 15, 0); }
    TremvikState state;
    FakeFrame frame;
};

struct PlaceCase {
    const char* szName;
    int nRate;
    int h0, m0, s0;  // recording start
    int h, m, s;     // cursor time
    double dMs;
    std::uint32_t nElapsedMs;
    int nSample;
    const char* szStatus;  // status part 5
    int ms0 = 0;           // milliseconds of the recording start
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.szName;
}

class PlacePickTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlacePickTest, ElapsedSampleAndStatus) {
    const PlaceCase& c = GetParam();
    TremvikState state;
    FakeFrame frame;
    LoadRecordingForPicks(state, c.nRate, c.h0, c.m0, c.s0);
    state.Recording().nStartMillisecond = static_cast<std::uint16_t>(c.ms0);
    PlaceAt(state, frame, Phase::P, c.h, c.m, c.s, c.dMs);
    const PhasePick& p = state.picks[Phase::P];
    EXPECT_EQ(p.bSet, 1);
    EXPECT_EQ(p.nElapsedMs, c.nElapsedMs);
    EXPECT_EQ(p.nSample, c.nSample);
    EXPECT_EQ(frame.status[5], c.szStatus);
    EXPECT_EQ(frame.status[0], "Ready");
}

INSTANTIATE_TEST_SUITE_P(
    Picks, PlacePickTest,
    ::testing::Values(
        PlaceCase{"ThirtySecondsIn", 100, 10, 15, 0, 10, 15, 30, 250.0, 30250, 3025,
                  " P = 10:15:30.250"},
        // 1000/150 ms is truncated twice: the pick lands one below the sample under the mouse.
        PlaceCase{"OneSampleAt150PerSecond", 150, 10, 15, 0, 10, 15, 0, 1000.0 / 150, 6, 0,
                  " P = 10:15:00.006"},
        PlaceCase{"FractionOfMillisecondDropped", 1000, 8, 0, 0, 8, 1, 2, 3.9, 62003, 62003,
                  " P = 08:01:02.003"},
        PlaceCase{"AfterMidnight", 100, 23, 59, 50, 0, 0, 5, 500.0, 15500, 1550,
                  " P = 00:00:05.500"},
        PlaceCase{"AtTheStart", 200, 12, 0, 0, 12, 0, 0, 0.0, 0, 0, " P = 12:00:00.000"},
        // The elapsed time and the sample count from the first sample, not the whole second.
        PlaceCase{"StartWithMilliseconds", 100, 14, 20, 0, 14, 20, 0, 135.0, 10, 1,
                  " P = 14:20:00.135", 125},
        PlaceCase{"StartMillisecondsAcrossTheSecond", 100, 14, 20, 0, 14, 20, 1, 5.0, 880, 88,
                  " P = 14:20:01.005", 125}),
    [](const auto& info) { return std::string(info.param.szName); });

TEST_F(PicksTest, ArmingShowsThePromptAndWaitsForTheClick) {
    struct Row {
        Phase phase;
        InteractionMode mode;
        const char* szPrompt;
    };
    for (const Row& row :
         {Row{Phase::P, ModeInsertP,
              "Press the left button of the mouse to insert the arrival time of the P wave..."},
          Row{Phase::S, ModeInsertS,
              "Press the left button of the mouse to insert the arrival time of the S wave..."},
          Row{Phase::Coda, ModeInsertCoda,
              "Press the left button of the mouse to insert the Coda of the wave..."}}) {
        state.view.bCursorArmed = true;
        ArmPick(state, frame, row.phase);
        EXPECT_EQ(state.view.nMode, row.mode);
        EXPECT_TRUE(state.view.bPickCursor);
        EXPECT_EQ(state.view.nCursorKind, 3);
        EXPECT_TRUE(state.view.bCursorArmed) << "arming a pick leaves the pointer choice alone";
        EXPECT_EQ(frame.status[0], row.szPrompt);
    }
}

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
    EXPECT_FALSE(state.view.bCursorArmed);
    EXPECT_EQ(frame.status[6], " S = 10:15:40.000");
    EXPECT_TRUE(frame.enabled[Cmd::RemoveS]);
    EXPECT_TRUE(frame.enabled[Cmd::RemoveAll]);
    EXPECT_EQ(frame.enabled.count(Cmd::RemoveCoda), 0u);
    PlaceAt(state, frame, Phase::Coda, 10, 16, 0, 0.0);
    EXPECT_TRUE(frame.enabled[Cmd::RemoveCoda]);
    EXPECT_EQ(frame.status[7], "") << "no coda interval without P";
    EXPECT_GT(frame.nPlotInvalidations, 0);
}

struct IntervalCase {
    const char* szName;
    int h0, m0, s0;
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
    PlaceAt(state, frame, Phase::P, c.p[0], c.p[1], c.p[2], c.p[3]);
    EXPECT_DOUBLE_EQ(state.picks.dIntervalSP, c.dSP);
    EXPECT_DOUBLE_EQ(state.picks.dIntervalPCoda, c.dPCoda);
    EXPECT_EQ(frame.status[7], c.szCoda);
}

INSTANTIATE_TEST_SUITE_P(
    Picks, IntervalTest,
    ::testing::Values(
        IntervalCase{
            "SAfterP", 10, 0, 0, {10, 0, 5, 0}, {10, 0, 15, 0}, {-1, 0, 0, 0}, 10.0, 0.0, ""},
        IntervalCase{"SBeforePStaysPositive",
                     10,
                     0,
                     0,
                     {10, 0, 15, 500},
                     {10, 0, 5, 0},
                     {-1, 0, 0, 0},
                     10.5,
                     0.0,
                     ""},
        IntervalCase{"CodaTwelveAndAHalfAfterP",
                     10,
                     0,
                     0,
                     {10, 0, 5, 0},
                     {-1, 0, 0, 0},
                     {10, 0, 17, 500},
                     0.0,
                     12.5,
                     " CODA =12.500"},
        IntervalCase{"CodaBeforePKeepsItsSign",
                     10,
                     0,
                     0,
                     {10, 0, 5, 0},
                     {-1, 0, 0, 0},
                     {10, 0, 2, 500},
                     0.0,
                     -2.5,
                     " CODA =-2.500"},
        IntervalCase{"CodaLessThanASecondBeforeP",
                     10,
                     0,
                     0,
                     {10, 0, 5, 0},
                     {-1, 0, 0, 0},
                     {10, 0, 4, 750},
                     0.0,
                     -0.25,
                     " CODA =-0.250"},
        IntervalCase{"AcrossMidnight",
                     23,
                     59,
                     50,
                     {23, 59, 58, 0},
                     {0, 0, 4, 0},
                     {0, 0, 3, 250},
                     6.0,
                     5.25,
                     " CODA =5.250"},
        IntervalCase{"AllThree",
                     10,
                     0,
                     0,
                     {10, 1, 0, 100},
                     {10, 1, 9, 900},
                     {10, 2, 40, 100},
                     9.8,
                     100.0,
                     " CODA =100.000"}),
    [](const auto& info) { return std::string(info.param.szName); });

TEST_F(PicksTest, PlacingSOrCodaRecomputesOnlyItsOwnInterval) {
    PlaceAt(state, frame, Phase::P, 10, 15, 10, 0.0);
    PlaceAt(state, frame, Phase::S, 10, 15, 20, 0.0);
    PlaceAt(state, frame, Phase::Coda, 10, 16, 10, 0.0);
    // Changed behind the picks' back: placing S must not touch the coda interval.
    state.picks.dIntervalPCoda = 99.0;
    PlaceAt(state, frame, Phase::S, 10, 15, 25, 0.0);
    EXPECT_DOUBLE_EQ(state.picks.dIntervalSP, 15.0);
    EXPECT_DOUBLE_EQ(state.picks.dIntervalPCoda, 99.0);
}

TEST_F(PicksTest, RemoveSKeepsPAndCodaAndGreysRemoveAllOnlyWhenNothingIsLeft) {
    PlaceAt(state, frame, Phase::P, 10, 15, 10, 0.0);
    PlaceAt(state, frame, Phase::S, 10, 15, 20, 0.0);
    PlaceAt(state, frame, Phase::Coda, 10, 16, 10, 0.0);
    SetPhaseCode(state.handoff, Phase::S, "ESD2");
    frame.status[0] = "something";
    RemoveS(state, frame);
    EXPECT_EQ(state.picks[Phase::S].bSet, 0);
    EXPECT_EQ(state.picks[Phase::S].nSample, -1);
    EXPECT_EQ(state.picks[Phase::S].nHour, -1);
    EXPECT_EQ(state.picks[Phase::S].nElapsedMs, 0u);
    EXPECT_EQ(state.picks[Phase::P].bSet, 1);
    EXPECT_EQ(state.picks[Phase::Coda].bSet, 1);
    EXPECT_DOUBLE_EQ(state.picks.dIntervalSP, 0.0);
    EXPECT_DOUBLE_EQ(state.picks.dIntervalPCoda, 60.0);
    EXPECT_EQ(PhaseCodeOf(state.handoff, Phase::S), "    ");
    EXPECT_EQ(frame.status[6], "");
    EXPECT_EQ(frame.status[0], "Ready");
    EXPECT_FALSE(frame.enabled[Cmd::RemoveS]);
    EXPECT_TRUE(frame.enabled[Cmd::RemoveAll]);

    // Only S left: removing it greys "Remove All".
    TremvikState onlyS;
    FakeFrame f2;
    LoadRecordingForPicks(onlyS, 100, 10, 0, 0);
    PlaceAt(onlyS, f2, Phase::S, 10, 0, 1, 0.0);
    RemoveS(onlyS, f2);
    EXPECT_FALSE(f2.enabled[Cmd::RemoveAll]);
}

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
    state.view.nMode = ModeZoomArea;
    RemoveAllPicks(state, frame);
    for (const PhasePick& pick : state.picks.aPick) {
        EXPECT_EQ(pick.bSet, 0);
        EXPECT_EQ(pick.nSample, -1);
        EXPECT_EQ(pick.nMillisecond, -1);
    }
    EXPECT_DOUBLE_EQ(state.picks.dIntervalSP, 0.0);
    EXPECT_DOUBLE_EQ(state.picks.dIntervalPCoda, 0.0);
    EXPECT_EQ(state.view.nMode, ModeNone);
    for (int nPart : {5, 6, 7}) EXPECT_EQ(frame.status[nPart], "") << nPart;
    EXPECT_EQ(frame.status[0], "Ready");
    for (int nId : {Cmd::RemoveS, Cmd::RemoveCoda, Cmd::RemoveAll})
        EXPECT_FALSE(frame.enabled[nId]) << nId;
    EXPECT_EQ(PhaseCodeOf(state.handoff, Phase::P), "    ");
}

TEST_F(PicksTest, RemovingWithoutStatusBarSkipsTheTexts) {
    frame.bStatusBar = false;
    RemoveAllPicks(state, frame);
    EXPECT_EQ(frame.status[0], "");
    EXPECT_FALSE(frame.enabled[Cmd::RemoveAll]);
}

// --- companion mode ---

TEST_F(PicksTest, OutsideCompanionModeNothingIsSentAndNoDialogOpens) {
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
    frame.describe = [](PhaseDescription& d) {
        d.chArrival = 'I';
        d.chFirstMotion = 'U';
        d.chWeight = '0';
        return true;
    };
    PlaceAt(state, frame, Phase::P, 10, 15, 30, 250.0);
    ASSERT_EQ(frame.descriptionsShown.size(), 1u);
    EXPECT_EQ(frame.descriptionsShown[0].nDescribedPhase, 1);
    ASSERT_EQ(frame.companion.sent.size(), 1u);
    EXPECT_EQ(frame.companion.sent[0].dwData, 10u);
    EXPECT_EQ(frame.companion.sent[0].bytes.size(), 88u);
    EXPECT_EQ(PhaseCodeOf(state.handoff, Phase::P), "IPU0");

    frame.describe = [](PhaseDescription& d) {
        d.chArrival = 'E';
        return false;
    };
    PlaceAt(state, frame, Phase::S, 10, 15, 40, 0.0);
    EXPECT_EQ(frame.descriptionsShown.back().nDescribedPhase, 2);
    EXPECT_EQ(frame.companion.sent.size(), 1u) << "cancelled: not handed off";
    EXPECT_EQ(PhaseCodeOf(state.handoff, Phase::S), "    ");

    PlaceAt(state, frame, Phase::Coda, 10, 16, 0, 0.0);
    EXPECT_EQ(frame.descriptionsShown.size(), 2u) << "the coda has no description";
    EXPECT_EQ(frame.companion.sent.size(), 2u);

    RemoveS(state, frame);
    RemoveCoda(state, frame);
    RemoveAllPicks(state, frame);
    EXPECT_EQ(frame.companion.sent.size(), 5u);
}

// --- command line ---

TEST(CommandLinePicks, PositionsSevenToElevenAreRead) {
    const std::vector<std::string> args = {"evn",   "2",     "e.evn", "",     "0", "1",
                                           "12500", "IPU0X", "13000", "%S+1", "-1"};
    const CommandLinePicks picks = CommandLinePicksFromArgs(args);
    EXPECT_EQ(picks.nPSample, 12500);
    EXPECT_EQ(picks.szPDescription, "IPU0") << "at most four characters are kept";
    EXPECT_EQ(picks.nSSample, 13000);
    EXPECT_EQ(picks.szSDescription, "%S+1");
    EXPECT_EQ(picks.nCodaSample, -1);

    const CommandLinePicks shortLine =
        CommandLinePicksFromArgs({"dat", "0", "a.r01", "", "0", "1", "1200"});
    EXPECT_EQ(shortLine.nPSample, 1200);
    EXPECT_EQ(shortLine.nSSample, -1);
    EXPECT_EQ(shortLine.nCodaSample, -1);
}

TEST(CommandLinePicks, AtoiTakesTheLeadingNumberAndSaturates) {
    EXPECT_EQ(AtoiSaturating("  42abc"), 42);
    EXPECT_EQ(AtoiSaturating("x"), 0);
    EXPECT_EQ(AtoiSaturating("-1"), -1);
    EXPECT_EQ(AtoiSaturating("99999999999999"), INT_MAX);
}

TEST_F(PicksTest, CommandLinePicksAreTimedBeforeTheStartIsShiftedAndCountFromTheBlock) {
    // An event block with sample offset 12000 at 100 per second whose header says 10:59:30.
    LoadRecordingForPicks(state, 100, 10, 59, 30);
    state.Recording().nSampleOffset = 12000;
    CommandLinePicks given;
    given.nPSample = 12500;
    given.szPDescription = "IPU0";
    given.nSSample = 13000;
    given.szSDescription = "ES";
    given.nCodaSample = 15012;
    ApplyCommandLinePicks(state, frame, given);

    const PhasePick& p = state.picks[Phase::P];
    EXPECT_EQ(p.bSet, 1);
    EXPECT_EQ(p.nSample, 500);
    EXPECT_EQ(frame.status[5], " P = 11:01:35.000");
    EXPECT_EQ(frame.status[6], " S = 11:01:40.000");
    EXPECT_EQ(frame.status[7], " CODA =25.120");
    EXPECT_EQ(p.nElapsedMs, 5000u) << "elapsed time from the sample position";
    EXPECT_DOUBLE_EQ(state.picks.dIntervalSP, 5.0);
    EXPECT_DOUBLE_EQ(state.picks.dIntervalPCoda, 25.12);
    EXPECT_EQ(PhaseCodeOf(state.handoff, Phase::P), "IPU0");
    EXPECT_EQ(PhaseCodeOf(state.handoff, Phase::S), "ES");
    for (int nId : {Cmd::RemoveS, Cmd::RemoveCoda, Cmd::RemoveAll})
        EXPECT_TRUE(frame.enabled[nId]) << nId;
    EXPECT_TRUE(frame.companion.sent.empty()) << "start-up hands nothing off";
}

TEST_F(PicksTest, CommandLinePOnlyEnablesRemoveAllAlone) {
    CommandLinePicks given;
    given.nPSample = 1200;
    given.szPDescription = "EPD2";
    ApplyCommandLinePicks(state, frame, given);
    EXPECT_EQ(state.picks[Phase::P].nSample, 1200);
    EXPECT_EQ(frame.status[5], " P = 10:15:12.000");
    EXPECT_TRUE(frame.enabled[Cmd::RemoveAll]);
    EXPECT_EQ(frame.enabled.count(Cmd::RemoveS), 0u);
    EXPECT_EQ(state.picks[Phase::S].bSet, 0);
}

TEST_F(PicksTest, CommandLinePicksWithoutARecordingAreNotPlaced) {
    TremvikState empty;
    CommandLinePicks given;
    given.nPSample = 1200;
    ApplyCommandLinePicks(empty, frame, given);
    EXPECT_EQ(empty.picks[Phase::P].bSet, 0);
    EXPECT_EQ(frame.status[5], "");
}

}  // namespace
