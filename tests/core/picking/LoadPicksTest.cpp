// SPDX-License-Identifier: GPL-3.0-or-later
// File > Load Picks...: the program's own QuakeML read back into events; what does not fit the
// recording is skipped pick by pick with the reason, and a file that is not the program's is
// refused whole, so that nothing is ever half-loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/commands/SavePicksCommand.h"
#include "core/model/TremvikState.h"
#include "core/picking/Events.h"
#include "core/picking/LoadPicks.h"
#include "core/picking/PickPopup.h"
#include "core/picking/UndoPicks.h"
#include "core/shell/CommandIds.h"
#include "support/FakeFrame.h"
#include "support/MemoryStore.h"
#include "support/NativeFile.h"
#include "support/PickFixture.h"

using namespace tremvik;

namespace {

// The creation time is passed into each PickFileText call, so a test can compare two whole files
// as strings; with the real clock they could differ in that field alone.
const Instant kCreated = InstantOf({2026, 12, 31, 12, 0, 0, 0});

// A recording of an hour at 100 sps from 13:00, channels named as MiniSEED names them.
void LoadDay(TremvikState& state) {
    LoadRecordingForPicks(state, 100, 13, 0, 0);
    // The refusal rows below depend on these texts: they swap the network XX, the station KRV and
    // the channel HHZ in the saved file. Channel index 1, where PlaceTwoEvents puts an S, is HHN.
    state.Recording().aChannelCode = {"XX.KRV.00.HHZ", "XX.KRV.00.HHN", "XX.KRV.00.HHE"};
}

std::string Write(const TempFolder& dir, const std::string& name, const std::string& text) {
    return dir.Write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Without bAll only the first occurrence changes, which is how a row spoils a single pick. If
// `from` does not occur, the text comes back unchanged.
std::string Replaced(std::string text, const std::string& from, const std::string& to,
                     bool bAll = false) {
    // The search resumes behind the inserted text, so a replacement that contains its own pattern
    // is not found again.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
        if (!bAll)
            break;
    }
    return text;
}

// `saved` is the source whose picks are written, `state` the target that loads them. Both hold the
// same recording, so sample numbers can be compared directly. Each has its own frame, so what
// `loadFrame` records comes from the target's side alone.
class LoadPicks : public ::testing::Test {
protected:
    void SetUp() override {
        InstallSettingsStore(&store);
        LoadDay(saved);
        LoadDay(state);
    }
    // The store is installed as a pointer to a member, so it is withdrawn here, before the
    // fixture's members are destroyed.
    void TearDown() override { InstallSettingsStore(nullptr); }

    // Two events on `saved`: the first with P, S (described) on the second channel and the
    // coda; the second with P (described, named Pn) and S snapped to the onset.
    void PlaceTwoEvents() {
        // One callback answers both describe commands. nDescribedPhase 1 is P and gets Pn, D and
        // weight 1; S gets N and weight 3. Since the answers differ, codes of P and S swapped on
        // the way through the file would show.
        frame.describe = [](PhaseDescription& d) {
            d.chArrival = 'I';
            d.chFirstMotion = d.nDescribedPhase == 1 ? 'D' : 'N';
            d.chWeight = d.nDescribedPhase == 1 ? '1' : '3';
            d.phaseName = d.nDescribedPhase == 1 ? "Pn" : "S";
            return true;
        };
        // At 100 sps from 13:00, sample 30000 is 13:05:00, 31500 is 13:05:15 and 36000 is
        // 13:06:00.
        PlaceAtSample(saved, frame, Phase::P, 30000);
        PlaceAtSample(saved, frame, Phase::S, 31500);
        PlaceAtSample(saved, frame, Phase::Coda, 36000);
        // Set by hand because PlaceAtSample takes no channel; the round trip then also covers a
        // pick on another trace.
        saved.picks[Phase::S].nChannel = 1;
        RunPickPopupCommand(saved, frame, Cmd::PopupDescribeS);
        // The first event has to be complete by now: from here on, placing and describing act on
        // the new event.
        NewEvent(saved, frame);
        PlaceAtSample(saved, frame, Phase::P, 120000);
        PlaceAtSample(saved, frame, Phase::S, 121234);
        RunPickPopupCommand(saved, frame, Cmd::PopupDescribeP);
        // Snapped, the pick's stretch stands for the weight's uncertainty: left undescribed.
        saved.picks[Phase::S].bSnapped = true;
        // Two and three samples, 0.02 s and 0.03 s, are unequal on purpose: lower and upper
        // exchanged by the writer or the loader would change the result.
        saved.picks[Phase::S].nLowerSamples = 2;
        saved.picks[Phase::S].nUpperSamples = 3;
    }

    MemoryStore store;
    TempFolder dir;
    TremvikState saved, state;
    FakeFrame frame, loadFrame;
};

TEST_F(LoadPicks, TwoSavedEventsComeBackAsTheyWere) {
    PlaceTwoEvents();
    const std::string xml = PickFileText(saved, PickFileFormat::QuakeMl, kCreated);
    const std::string path = Write(dir, "day.xml", xml);

    ASSERT_TRUE(LoadPicksFile(state, loadFrame, path)) << loadFrame.messages.back();
    EXPECT_TRUE(loadFrame.messages.empty());
    EXPECT_EQ(EventCount(state), 2u);
    // Saved again, the picks write the very same file: times, channels, descriptions, phase
    // names, the snapped pick's stretch and the weights' uncertainties all came back.
    EXPECT_EQ(PickFileText(state, PickFileFormat::QuakeMl, kCreated), xml);
    // The phase lines are a second view of the same picks, made by another format.
    EXPECT_EQ(PickFileText(state, PickFileFormat::Hypo71, kCreated),
              PickFileText(saved, PickFileFormat::Hypo71, kCreated));

    // The picks in memory are compared as well, because equal files do not prove that samples,
    // channels and snap flags are equal.
    const std::vector<EventPicks> events = AllEvents(state);
    const std::vector<EventPicks> before = AllEvents(saved);
    ASSERT_EQ(events.size(), 2u);
    for (std::size_t e = 0; e < 2; ++e) {
        SCOPED_TRACE(e);
        // Index 0 is P, 1 is S and 2 the coda. The second event has no coda, so this also checks
        // that an absent pick stays absent.
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(events[e].aPick[k].bSet, before[e].aPick[k].bSet);
            EXPECT_EQ(events[e].aPick[k].nSample, before[e].aPick[k].nSample);
            EXPECT_EQ(events[e].aPick[k].nChannel, before[e].aPick[k].nChannel);
            EXPECT_EQ(events[e].aPick[k].bSnapped, before[e].aPick[k].bSnapped);
        }
        EXPECT_EQ(events[e].codeOfP, before[e].codeOfP);
        EXPECT_EQ(events[e].codeOfS, before[e].codeOfS);
        EXPECT_DOUBLE_EQ(events[e].dIntervalSP, before[e].dIntervalSP);
        EXPECT_DOUBLE_EQ(events[e].dIntervalPCoda, before[e].dIntervalPCoda);
    }
    EXPECT_EQ(events[1].aPick[1].nUpperSamples, 3);
    // `state.picks` holds the current event's picks, so the P at sample 30000 confirms that the
    // first event is really the one shown.
    EXPECT_EQ(state.nCurrentEvent, 0u) << "the first event of the file is current";
    EXPECT_EQ(state.picks[Phase::P].nSample, 30000);
    EXPECT_FALSE(HasUnsavedPicks(state)) << "the file holds what is shown";

    // One undoable step: undone, the recording has no picks again; redone, both events.
    UndoPickChange(state, loadFrame);
    // One undo removes both events. The count is then 1, not 0, because the empty current event
    // counts too; for the same reason the load gave 2 events and not 3, the empty one having made
    // way.
    EXPECT_FALSE(AnyPickSet(state));
    EXPECT_EQ(EventCount(state), 1u);
    RedoPickChange(state, loadFrame);
    EXPECT_EQ(EventCount(state), 2u);
    EXPECT_EQ(PickFileText(state, PickFileFormat::QuakeMl, kCreated), xml);
}

TEST_F(LoadPicks, LoadedEventsFollowTheRecordingsOwn) {
    PlaceTwoEvents();
    const std::string path =
        Write(dir, "day.xml", PickFileText(saved, PickFileFormat::QuakeMl, kCreated));
    // Sample 200000 is 13:33:20, later than both events of the file. The recording's own event
    // still comes first below, so loaded events are appended and not sorted by time.
    PlaceAtSample(state, loadFrame, Phase::P, 200000);
    ASSERT_TRUE(LoadPicksFile(state, loadFrame, path));
    ASSERT_EQ(EventCount(state), 3u);
    EXPECT_EQ(state.nCurrentEvent, 1u) << "the first loaded event";
    EXPECT_EQ(AllEvents(state)[0].aPick[0].nSample, 200000);
    EXPECT_TRUE(HasUnsavedPicks(state)) << "no file holds the three";
}

TEST_F(LoadPicks, TheCommandAsksForAFileOutsideCompanionModeOnly) {
    PlaceTwoEvents();
    const std::string path =
        Write(dir, "day.xml", PickFileText(saved, PickFileFormat::QuakeMl, kCreated));
    // The suggested name is built from the recording's path, so the path has to be set before the
    // command runs.
    state.Recording().path = dir.File("day.mseed");
    LoadPicksCommand(state, loadFrame);  // the dialog is cancelled
    ASSERT_EQ(loadFrame.loadPicksSuggested,
              std::vector<std::string>{state.Recording().path + ".picks.xml"});
    EXPECT_FALSE(AnyPickSet(state));
    state.bCompanionLinked = true;
    // This answer stays unused while the companion is linked, since no dialog opens, and serves
    // the last LoadPicksCommand of this test.
    loadFrame.loadPicksChoices = {path};
    LoadPicksCommand(state, loadFrame);
    EXPECT_EQ(loadFrame.loadPicksSuggested.size(), 1u) << "no dialog in companion mode";
    // Called directly, without menu or dialog, the loader must refuse as well; disabling the
    // command alone would not cover this path.
    EXPECT_FALSE(LoadPicksFile(state, loadFrame, path));
    EXPECT_FALSE(AnyPickSet(state));
    // The enabled state is worked out only when this is called, so it is called again after the
    // flag changes back.
    UpdateEventCommands(state, loadFrame);
    EXPECT_FALSE(loadFrame.enabled[Cmd::LoadPicks]);
    state.bCompanionLinked = false;
    UpdateEventCommands(state, loadFrame);
    EXPECT_TRUE(loadFrame.enabled[Cmd::LoadPicks]);
    LoadPicksCommand(state, loadFrame);
    EXPECT_EQ(EventCount(state), 2u);
}

// Files that do not fit: each changes the saved file of two events in one way.
struct Unfit {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    std::string (*change)(const std::string& xml);
    const char* refusal;               // a whole-file refusal contains this; null: the file loads
    std::vector<std::string> skipped;  // reasons of the skipped picks, in order
    // Out of the five picks the test saves: P, S and coda of one event, P and S of the other.
    std::size_t nPicks;                // loaded
};

// The rows search for exact text in the file the test below writes. A change to its picks, weight
// or phase name can leave a row without a match, and its file then loads unchanged.
const Unfit kUnfit[] = {
    {"NotWellFormed",
     [](const std::string& xml) { return xml.substr(0, xml.size() / 2); },
     "it is not well-formed XML",
     {},
     0},
    {"NotXml",
     [](const std::string&) { return std::string("P 13:05:00\n"); },
     "it is not well-formed XML",
     {},
     0},
    {"NotQuakeMl",
     [](const std::string&) { return std::string("<?xml version=\"1.0\"?><picks/>\n"); },
     "it is not QuakeML 1.2",
     {},
     0},
    {"AnotherProgramsIds",
     [](const std::string& xml) { return Replaced(xml, "smi:local/tremvik/", "smi:org.x/", true); },
     "it was not written by Tremvik",
     {},
     0},
    {"AnotherAuthorOfOneEvent",
     [](const std::string& xml) {
         // Searching from the end changes only the last author element, so one foreign author is
         // enough to refuse the whole file. 24 is the length of the element cut out.
         const auto at = xml.rfind("<author>Tremvik</author>");
         return xml.substr(0, at) + "<author>Other</author>" + xml.substr(at + 24);
     },
     "it was not written by Tremvik",
     {},
     0},
    {"NoEvents",
     [](const std::string& xml) {
         // Cuts from the first event to the closing tag of eventParameters, which leaves
         // well-formed QuakeML without events.
         return xml.substr(0, xml.find("    <event ")) +
                xml.substr(xml.find("  </eventParameters>"));
     },
     "it holds no picks",
     {},
     0},
    {"AnotherStation",
     [](const std::string& xml) {
         // With all five picks unfit the load becomes a refusal; the next row changes one and
         // loads four.
         return Replaced(xml, "stationCode=\"KRV\"", "stationCode=\"KRX\"", true);
     },
     "none of its picks fits this recording",
     {},
     0},
    {"OnePickOfAnotherStation",
     [](const std::string& xml) {
         return Replaced(xml, "stationCode=\"KRV\"", "stationCode=\"KRX\"");
     },
     nullptr,
     {"station KRX, not this recording's KRV"},
     4},
    {"AnotherNetwork",
     [](const std::string& xml) {
         return Replaced(xml, "networkCode=\"XX\"", "networkCode=\"YY\"");
     },
     nullptr,
     {"network YY, not this recording's XX"},
     4},
    {"AnotherChannel",
     [](const std::string& xml) {
         return Replaced(xml, "channelCode=\"HHZ\"", "channelCode=\"BHZ\"");
     },
     nullptr,
     {"stream XX.KRV.00.BHZ is none of this recording's channels"},
     4},
    {"TimeBeforeTheRecording",
     [](const std::string& xml) { return Replaced(xml, "2014-03-17T13:05", "2014-03-17T12:05"); },
     nullptr,
     {"its time is outside the recording (2014-03-17T13:00:00.000Z to "
      "2014-03-17T13:59:59.990Z)"},
     4},
    {"TimeNoTime",
     [](const std::string& xml) { return Replaced(xml, "2014-03-17T13:05:00.000Z", "13:05"); },
     nullptr,
     {"its time \"13:05\" is no UTC time"},
     4},
    {"UncertaintyNoNumber",
     [](const std::string& xml) { return Replaced(xml, "<uncertainty>0.1<", "<uncertainty>x<"); },
     nullptr,
     {"its uncertainty \"x\" is no number of seconds"},
     4},
    {"UnknownPhase",
     [](const std::string& xml) { return Replaced(xml, "<phaseHint>Pn<", "<phaseHint>Pdiff<"); },
     nullptr,
     {"its phase \"Pdiff\" is none of P, Pg, Pn, Pb, S, Sg, Sn, Sb and END"},
     4},
    {"NoStream",
     [](const std::string& xml) {
         // Removes the first waveformID element whole; the 2 steps over its closing "/>".
         const auto at = xml.find("<waveformID");
         return xml.substr(0, at) + xml.substr(xml.find("/>", at) + 2);
     },
     nullptr,
     {"it names no stream"},
     4},
    {"TwoPOfOneEvent",
     [](const std::string& xml) {
         // Copies the first pick element and inserts the copy right behind it; 14 is the length of
         // the closing line with its indent and newline. Of the six picks in the file the repeated
         // P is skipped, so five load.
         const auto from = xml.find("      <pick ");
         const auto to = xml.find("      </pick>\n", from) + 14;
         return xml.substr(0, to) + xml.substr(from, to - from) + xml.substr(to);
     },
     nullptr,
     {"the event has a P already"},
     5},
    {"EveryPickUnfitButOne",
     [](const std::string& xml) {
         // Replaced changes either the first match or all of them, so all five stations are
         // changed and then the first is changed back. One fitting pick is enough for the file to
         // load.
         std::string out = Replaced(xml, "stationCode=\"KRV\"", "stationCode=\"KRX\"", true);
         return Replaced(out, "stationCode=\"KRX\"", "stationCode=\"KRV\"");
     },
     nullptr,
     {"station KRX, not this recording's KRV", "station KRX, not this recording's KRV",
      "station KRX, not this recording's KRV", "station KRX, not this recording's KRV"},
     1},
};

class LoadPicksUnfit : public LoadPicks, public ::testing::WithParamInterface<Unfit> {};

TEST_P(LoadPicksUnfit, IsRefusedOrSkippedPickByPickWithTheReason) {
    const Unfit& row = GetParam();
    // Weight 1 writes the uncertainty 0.1 that the UncertaintyNoNumber row looks for.
    frame.describe = [](PhaseDescription& d) {
        d.chWeight = '1';
        return true;
    };
    PlaceAtSample(saved, frame, Phase::P, 30000);  // 13:05:00.000
    PlaceAtSample(saved, frame, Phase::S, 31500);
    PlaceAtSample(saved, frame, Phase::Coda, 36000);
    RunPickPopupCommand(saved, frame, Cmd::PopupDescribeP);  // weight 1: 0.1 s
    NewEvent(saved, frame);
    PlaceAtSample(saved, frame, Phase::P, 120000);
    PlaceAtSample(saved, frame, Phase::S, 121234);
    std::string xml = PickFileText(saved, PickFileFormat::QuakeMl, kCreated);
    // Gives the first P the name that the UnknownPhase row replaces. The "<" at the end of the
    // pattern keeps it from matching longer phase names.
    xml = Replaced(xml, "<phaseHint>P<", "<phaseHint>Pn<");
    const std::string path = Write(dir, "day.xml", row.change(xml));

    const bool bLoaded = LoadPicksFile(state, loadFrame, path);
    if (row.refusal) {
        EXPECT_FALSE(bLoaded);
        ASSERT_EQ(loadFrame.messages.size(), 1u);
        // rfind from position 0 can match only at the start, so this checks the beginning of the
        // message.
        EXPECT_EQ(
            loadFrame.messages[0].rfind("Cannot load the picks from \"" + path + "\":\r\n", 0), 0u)
            << loadFrame.messages[0];
        EXPECT_NE(loadFrame.messages[0].find(row.refusal), std::string::npos)
            << loadFrame.messages[0];
        for (const std::string& reason : row.skipped)
            EXPECT_NE(loadFrame.messages[0].find(reason), std::string::npos);
        EXPECT_FALSE(AnyPickSet(state)) << "nothing half-loaded";
        // A refused load must not leave an empty step for the user to undo.
        EXPECT_TRUE(state.pickHistory.undo.empty());
        return;
    }
    ASSERT_TRUE(bLoaded) << (loadFrame.messages.empty() ? "" : loadFrame.messages[0]);
    std::size_t nPicks = 0;
    for (const EventPicks& event : AllEvents(state))
        for (const PhasePick& pick : event.aPick) nPicks += pick.bSet ? 1 : 0;
    EXPECT_EQ(nPicks, row.nPicks);
    ASSERT_EQ(loadFrame.reasons.size(), 1u) << "the skipped picks are listed";
    for (const std::string& reason : row.skipped)
        EXPECT_NE(loadFrame.reasons[0].find(reason), std::string::npos) << loadFrame.reasons[0];
    // The reasons are joined by newlines with none at the end, so four reasons hold three
    // newlines. The count catches reasons too many, and repeated ones too few, which the search
    // above would miss when a row lists the same text four times.
    EXPECT_EQ(static_cast<std::size_t>(
                  std::count(loadFrame.reasons[0].begin(), loadFrame.reasons[0].end(), '\n')) +
                  1,
              row.skipped.size())
        << loadFrame.reasons[0];
    EXPECT_TRUE(HasUnsavedPicks(state)) << "the file holds picks the recording does not";
}

INSTANTIATE_TEST_SUITE_P(Files, LoadPicksUnfit, ::testing::ValuesIn(kUnfit),
                         [](const ::testing::TestParamInfo<Unfit>& info) {
                             return std::string(info.param.name);
                         });

TEST(LoadPicksBeside, TheRecordingsPicksFileIsOfferedAndLoadedOnYes) {
    MemoryStore store;
    InstallSettingsStore(&store);
    TempFolder dir;
    TremvikState saved, state;
    FakeFrame frame;
    LoadDay(saved);
    LoadDay(state);
    PlaceAtSample(saved, frame, Phase::P, 30000);
    // The recording itself is never written; only its path matters here.
    const std::string recording = dir.File("day.mseed");
    EXPECT_EQ(PicksPathBeside(recording), recording + ".picks.xml");
    state.Recording().path = recording;

    OfferPicksBeside(state, frame);
    EXPECT_TRUE(frame.besideQuestions.empty()) << "no file beside: no question";

    Write(dir, "day.mseed.picks.xml", PickFileText(saved, PickFileFormat::QuakeMl, kCreated));
    // The frame answers No unless bLoadBeside is set, so the question is recorded and nothing
    // loads.
    OfferPicksBeside(state, frame);
    ASSERT_EQ(frame.besideQuestions.size(), 1u);
    EXPECT_NE(frame.besideQuestions[0].find(recording + ".picks.xml"), std::string::npos);
    EXPECT_FALSE(AnyPickSet(state)) << "answered No";

    frame.bLoadBeside = true;
    OfferPicksBeside(state, frame);
    EXPECT_EQ(state.picks[Phase::P].nSample, 30000);

    state.bCompanionLinked = true;
    OfferPicksBeside(state, frame);
    // Still two, from the No and the Yes above.
    EXPECT_EQ(frame.besideQuestions.size(), 2u) << "never asked in companion mode";
    InstallSettingsStore(nullptr);
}

}  // namespace
