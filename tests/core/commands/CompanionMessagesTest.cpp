// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/commands/CompanionMessages.h"
#include "support/FakeFrame.h"
#include "support/PickFixture.h"
#include "support/ViewFixture.h"

using namespace tremvik;

namespace {

// Checks that a text line is parsed into a message kind with its arguments, and that handling the
// message changes the state or the frame. Parsing is tested alone first, and the handling tests
// then feed parsed lines to the handler. The handler's last argument switches the test message on,
// so the same message is tried both ways.
TEST(CompanionMessages, RegisteredNamesAndTheTestMessage) {
    using K = CompanionMessageKind;
    struct Row {
        const char* szLine;
        K kind;
    } rows[] = {{.szLine = "ProjectClose", .kind = K::ProjectClose},
                {.szLine = "  ProjectClose ", .kind = K::ProjectClose},
                {.szLine = "RemovePhases", .kind = K::RemovePhases},
                {.szLine = "DataPacketReceived", .kind = K::DataPacketReceived},
                {.szLine = "projectclose", .kind = K::Unknown},
                {.szLine = "ProjectClose now", .kind = K::Unknown},
                {.szLine = "TestPlacePick Coda 640 300", .kind = K::TestPlacePick},
                {.szLine = "TestPlacePick X 640 300", .kind = K::Unknown},
                {.szLine = "TestPlacePick P 64O 300", .kind = K::Unknown},
                {.szLine = "TestPlacePick P 640", .kind = K::Unknown},
                {.szLine = "", .kind = K::Unknown}};
    // The rows fix the matching rules: blanks around a name are ignored, but case counts and extra
    // words are refused. The test message needs a known phase and two whole numbers, so 64O, which
    // ends in a letter, makes the line Unknown.
    for (const Row& row : rows)
        EXPECT_EQ(ParseCompanionMessage(row.szLine).kind, row.kind) << row.szLine;
    const CompanionMessage m = ParseCompanionMessage("TestPlacePick S -5 12");
    EXPECT_EQ(m.phase, Phase::S);
    EXPECT_EQ(m.x, -5);
    EXPECT_EQ(m.y, 12);
}

class CompanionMessageHandling : public ::testing::Test {
protected:
    // One sample per column from the start makes column 640 mean sample 640. Clearing the picks
    // gives the later bSet checks a known zero to start from.
    void SetUp() override {
        LoadSamples(state, frame, {std::vector<std::int32_t>(6000, 5)}, 100);
        state.bFullInterface = true;
        state.view.nDecimation = 1;
        ClearPicks(state);
    }
    TremvikState state;
    FakeFrame frame;
};

TEST_F(CompanionMessageHandling, ProjectCloseClosesAsExitDoes) {
    HandleCompanionMessage(state, frame, ParseCompanionMessage("ProjectClose"), false);
    EXPECT_EQ(frame.nCloseRequests, 1);
    // The count staying at 1 shows that neither the other registered names nor an unknown line
    // closes the window.
    for (const char* szLine : {"RemovePhases", "DataPacketReceived", "Nonsense"})
        HandleCompanionMessage(state, frame, ParseCompanionMessage(szLine), false);
    EXPECT_EQ(frame.nCloseRequests, 1);
    EXPECT_EQ(state.picks[Phase::P].bSet, 0) << "RemovePhases is not acted on";
}

TEST_F(CompanionMessageHandling, TestPickOnlyWithTheHooks) {
    const CompanionMessage m = ParseCompanionMessage("TestPlacePick Coda 640 300");
    HandleCompanionMessage(state, frame, m, false);
    EXPECT_EQ(state.picks[Phase::Coda].bSet, 0);
    // Without the hooks the message must not even arm the pick mode, or the user's next click
    // would place a pick.
    EXPECT_EQ(state.view.nMode, ModeNone);
    HandleCompanionMessage(state, frame, m, true);
    EXPECT_EQ(state.picks[Phase::Coda].bSet, 1);
    EXPECT_EQ(state.picks[Phase::Coda].nSample, 640);
}

}  // namespace
