// SPDX-License-Identifier: GPL-3.0-or-later
// Several events in one recording: each with its own picks and descriptions, the current one
// the one every pick command works on; undo and redo across events; all of them saved.
#include <gtest/gtest.h>

#include "core/commands/SavePicksCommand.h"
#include "core/model/TremvikState.h"
#include "core/picking/Events.h"
#include "core/picking/PickFileWriters.h"
#include "core/picking/PickHandoff.h"
#include "core/picking/PickPopup.h"
#include "core/picking/SavedPicks.h"
#include "core/picking/UndoPicks.h"
#include "core/shell/CommandIds.h"
#include "support/FakeFrame.h"
#include "support/MemoryStore.h"
#include "support/MiniXml.h"
#include "support/PickFixture.h"
#include "support/QuakeMlBed.h"

using namespace tremvik;

namespace {

// Places the picks of two events in one recording and checks what is kept, shown, undone and saved
// for each. The picks in the state are those of the current event, so each test switches events
// and looks at the same fields again. The later event in time is mostly placed first, which makes
// the order of creation differ from the order in time. The recording starts at 13:00:00 with 100
// samples per second, so sample 30000 is 13:05:00 and sample 12000 is 13:02:00.
class Events : public ::testing::Test {
protected:
    void SetUp() override {
        InstallSettingsStore(&store);
        LoadRecordingForPicks(state, 100, 13, 0, 0);
        // Answers the description dialog. The arrival is read from the fixture when the dialog is
        // asked for, so a test can change it between events; the weight is 1 for all.
        frame.describe = [this](PhaseDescription& d) {
            d.chArrival = chArrival;
            d.chWeight = '1';
            return true;
        };
    }
    void TearDown() override { InstallSettingsStore(nullptr); }

    // The picks of one event: P and S, the P described.
    void PlaceEvent(int nP, int nS, char chArrivalOfP) {
        // Must be set before the popup command at the end, which asks for the description. The
        // three calls after it make three separate undo steps.
        chArrival = chArrivalOfP;
        PlaceAtSample(state, frame, Phase::P, nP);
        PlaceAtSample(state, frame, Phase::S, nS);
        RunPickPopupCommand(state, frame, Cmd::PopupDescribeP);
    }

    MemoryStore store;
    TremvikState state;
    FakeFrame frame;
    char chArrival = 'I';
};

TEST_F(Events, EachEventKeepsItsOwnPicksAndDescriptions) {
    EXPECT_EQ(EventCount(state), 1u);
    // With a single event there is nothing that may be deleted, so the command is off until a
    // second one exists.
    EXPECT_FALSE(frame.enabled[Cmd::DeleteEvent]);
    PlaceEvent(30000, 31500, 'I');
    NewEvent(state, frame);
    EXPECT_EQ(EventCount(state), 2u);
    EXPECT_EQ(state.nCurrentEvent, 1u);
    EXPECT_FALSE(state.picks[Phase::P].bSet) << "a new event starts empty";
    EXPECT_EQ(frame.status[PickStatusPart::P], "");
    EXPECT_TRUE(frame.enabled[Cmd::DeleteEvent]);
    // An earlier event placed second: the list is in time order.
    PlaceEvent(12000, 12800, 'E');
    EXPECT_EQ(frame.status[PickStatusPart::P], " P = 13:02:00.000");

    const std::vector<EventRow> rows = EventRows(state);
    ASSERT_EQ(rows.size(), 2u);
    // Rows are in time order, but each carries its event's index in order of creation: the first
    // row is event 1, placed second but earlier in time.
    EXPECT_EQ(rows[0].nEvent, 1u);
    EXPECT_TRUE(rows[0].bCurrent);
    EXPECT_EQ(rows[0].timeOfP, "13:02:00.000");
    EXPECT_EQ(rows[0].sMinusP, "8.00");
    // 8 * 7.6 is 60.8, and the text cuts the decimals instead of rounding to 61.
    EXPECT_EQ(rows[0].distanceText, "60 [Km]") << "8 s * 7.6 km/s, as Estimate... gives it";
    EXPECT_EQ(rows[0].magnitudeText, "") << "no coda";
    EXPECT_EQ(rows[1].timeOfP, "13:05:00.000");
    EXPECT_EQ(rows[1].sMinusP, "15.00");
    // The number shown for an event is its place in time, counted from 1, so event 0 is number 2
    // here.
    EXPECT_EQ(EventNumber(state, 0), 2u);
    EXPECT_EQ(EventNumber(state, 1), 1u);

    // Choosing the first event from the list brings back its picks and its description.
    frame.nEventChoice = 1;
    // The choice is a row of the list and not an event's index: row 1 holds event 0, which becomes
    // current.
    OpenEventsList(state, frame);
    ASSERT_EQ(frame.eventListsShown.size(), 1u);
    EXPECT_EQ(state.nCurrentEvent, 0u);
    EXPECT_EQ(state.picks[Phase::P].nSample, 30000);
    EXPECT_EQ(PhaseCodeOf(state.handoff, Phase::P), "IP 1");
    EXPECT_EQ(frame.status[PickStatusPart::P], " P = 13:05:00.000");
    // The view must have moved to the chosen event's place, with the frame's scroll bar in step.
    EXPECT_EQ(state.view.nScrollPos, frame.nScrollPos);
}

TEST_F(Events, TheAmplitudeOfThePicksGoesWithTheirEvent) {
    PlaceEvent(30000, 31500, 'I');
    state.units.amplitude = AmplitudeMeasurement{120.0, 31700, 1, 31500, 32500};
    // Makes sure that the amplitude belongs to this event's picks before the switch, as otherwise
    // its absence later would prove nothing.
    ASSERT_TRUE(SavedPicksOf(state, ReadPickFileSettings()).amplitude);
    NewEvent(state, frame);
    EXPECT_FALSE(state.units.amplitude) << "no marker of the other event's amplitude";
    // Going back does not restore the measurement: it is dropped on leaving the event, not put
    // aside with the picks.
    MakeEventCurrent(state, frame, 0);
    EXPECT_FALSE(state.units.amplitude) << "measured again when estimated or saved";
}

TEST_F(Events, UndoAndRedoCrossEvents) {
    PlaceEvent(30000, 31500, 'I');
    NewEvent(state, frame);
    PlaceEvent(12000, 12800, 'E');
    // Holds the whole state to come back to, both events with their picks and descriptions, and is
    // compared after the redo and again after the undone deletion.
    const PickSnapshot both = TakePickSnapshot(state);
    UndoPickChange(state, frame);  // the second event's description
    UndoPickChange(state, frame);  // its S
    UndoPickChange(state, frame);  // its P
    EXPECT_EQ(state.nCurrentEvent, 1u);
    EXPECT_FALSE(state.picks[Phase::P].bSet);
    UndoPickChange(state, frame);  // New Event
    EXPECT_EQ(EventCount(state), 1u);
    EXPECT_EQ(state.picks[Phase::P].nSample, 30000) << "back on the first event";
    // Four steps: New Event, then the second event's P, S and description.
    for (int k = 0; k < 4; ++k) RedoPickChange(state, frame);
    EXPECT_EQ(TakePickSnapshot(state), both);

    // Delete Event removes the current one, undoably; a recording keeps one event.
    DeleteEvent(state, frame);
    EXPECT_EQ(EventCount(state), 1u);
    EXPECT_EQ(state.picks[Phase::P].nSample, 30000);
    // This call is refused and must leave no undo step of its own, since the single undo below has
    // to bring back the deleted event.
    DeleteEvent(state, frame);
    EXPECT_EQ(state.picks[Phase::P].nSample, 30000) << "the last event stays";
    UndoPickChange(state, frame);
    EXPECT_EQ(TakePickSnapshot(state), both);
}

TEST_F(Events, SavedFilesHoldEveryEventInTimeOrder) {
    PlaceEvent(30000, 31500, 'I');
    NewEvent(state, frame);
    NewEvent(state, frame);  // an empty event is not saved
    PlaceEvent(12000, 12800, 'E');
    const std::string xml = PickFileText(state, PickFileFormat::QuakeMl, Instant{});
    EXPECT_TRUE(test::BedViolations(xml).empty()) << xml;
    const auto root = test::MiniXmlReader(xml).Document();
    const auto events = root->First("eventParameters")->All("event");
    ASSERT_EQ(events.size(), 2u);
    // Finds the event's pick whose phase is P and gives its time. With no such pick it gives an
    // empty text, so the comparison fails with a readable message.
    auto pTime = [](const test::XmlElement* e) {
        for (const test::XmlElement* pick : e->All("pick"))
            if (test::bed::Trim(pick->First("phaseHint")->text) == "P")
                return test::bed::Trim(pick->First("time")->First("value")->text);
        return std::string();
    };
    EXPECT_EQ(pTime(events[0]), "2014-03-17T13:02:00.000Z");
    EXPECT_EQ(pTime(events[1]), "2014-03-17T13:05:00.000Z");
    // Two events in one document must not share an identifier.
    EXPECT_NE(events[0]->attributes.at("publicID"), events[1]->attributes.at("publicID"));

    // HYPO71: each event's card, then an instruction card (an empty line).
    const std::string text = PickFileText(state, PickFileFormat::Hypo71, Instant{});
    std::vector<std::string> lines;
    // Each line is taken without its newline, and the loop ends when the text does, so the newline
    // at the very end adds no further line. The four lines expected are two cards, each with its
    // empty one.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    ASSERT_EQ(lines.size(), 4u) << text;
    // The station fills the first four columns, and the phase code with its weight follows: EP 1
    // is the event at 13:02, placed second.
    EXPECT_EQ(lines[0].substr(4, 4), "EP 1") << "the earlier event first";
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2].substr(4, 4), "IP 1");
    EXPECT_EQ(lines[3], "");
}

// The link is set before the pick, so placing the P also updates the event commands, and they must
// be greyed.
TEST_F(Events, CompanionModeHasOneEvent) {
    state.bCompanionLinked = true;
    PlaceAtSample(state, frame, Phase::P, 3000);
    EXPECT_FALSE(frame.enabled[Cmd::NewEvent]);
    EXPECT_FALSE(frame.enabled[Cmd::DeleteEvent]);
    EXPECT_FALSE(frame.enabled[Cmd::EventsList]);
    // Counted after the P was placed, so that whatever that pick sent is not held against the
    // calls below.
    const std::size_t nSent = frame.companion.sent.size();
    // Called directly although the commands are greyed: the functions themselves must do nothing,
    // and the P must stay.
    NewEvent(state, frame);
    OpenEventsList(state, frame);
    EXPECT_EQ(EventCount(state), 1u);
    EXPECT_TRUE(frame.eventListsShown.empty());
    EXPECT_EQ(state.picks[Phase::P].nSample, 3000);
    EXPECT_EQ(frame.companion.sent.size(), nSent) << "nothing more is handed off";
}

}  // namespace
