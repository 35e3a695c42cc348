// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/commands/SettingsCommands.h"
#include "core/model/TremvikState.h"
#include "core/picking/Picks.h"
#include "core/shell/CommandIds.h"
#include "core/shell/FatalError.h"
#include "core/shell/SettingsPaths.h"
#include "core/startup/CommandLine.h"
#include "core/startup/CommandLineOptions.h"
#include "core/startup/Startup.h"
#include "support/EventFileBuilder.h"
#include "support/FakeFrame.h"
#include "support/MemoryStore.h"
#include "support/NativeFile.h"

using namespace tremvik;

// Exercises program start from outside: the checks on screen and display, the fatal exit, the
// stored settings, and the files and picks given on the command line. Tests that need a program
// around them share a fixture holding a state, a fake frame, a settings store and a temporary
// folder. File tests build bytes, write them to the folder and pass the path to
// ServeCompanionCommandLine or OpenCommandLineFiles, then read the outcome from the state and from
// what the frame recorded. Settings tests pass values through the store and read them back. The
// last suite runs one body over a table of pick positions.
TEST(ScreenCheck, RefusesScreensNarrowerThan1000Pixels) {
    EXPECT_EQ(ScreenCheckMessage(800, 600),
              "Initialization failed:\r\nScreen resolution [ 800x600 ] is not supported.\r\n"
              "Program will be terminated.");
    // One pixel under the limit is refused, and a tall screen does not make up for it.
    EXPECT_NE(ScreenCheckMessage(999, 2000).find("[ 999x2000 ]"), std::string::npos);
    EXPECT_TRUE(ScreenCheckMessage(1000, 100).empty()) << "the height is not checked";
    EXPECT_TRUE(ScreenCheckMessage(1024, 768).empty());
}

// Runs LacksDisplay over a table. The two window forms lack a display until one of the three
// values is non-empty; the other forms pass with all three null.
TEST(DisplayCheck, OnlyTheWindowFormsNeedADisplay) {
    struct Case {
        const char* name;
        RunForm form;
        // Null stands for a value that is not set, so a row names only what it sets. Designated
        // initializers must follow the order of these members.
        const char *pPlatform = nullptr, *pDisplay = nullptr, *pWayland = nullptr;
        // Has no default, so each row states it; a row that left it out would silently expect
        // false.
        bool bLacks;
    };
    const Case cases[] = {
        {.name = "window, nothing set", .form = RunForm::Window, .bLacks = true},
        {.name = "companion, nothing set", .form = RunForm::Companion, .bLacks = true},
        {.name = "empty values count as unset",
         .form = RunForm::Window,
         .pPlatform = "",
         .pDisplay = "",
         .pWayland = "",
         .bLacks = true},
        {.name = "X display", .form = RunForm::Window, .pDisplay = ":0", .bLacks = false},
        {.name = "Wayland display",
         .form = RunForm::Window,
         .pWayland = "wayland-0",
         .bLacks = false},
        {.name = "platform chosen",
         .form = RunForm::Companion,
         .pPlatform = "offscreen",
         .bLacks = false},
        {.name = "--render", .form = RunForm::Render, .bLacks = false},
        {.name = "--render-spectrum", .form = RunForm::RenderSpectrum, .bLacks = false},
        {.name = "--header", .form = RunForm::Header, .bLacks = false},
        {.name = "--samples", .form = RunForm::Samples, .bLacks = false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LacksDisplay(c.form, c.pPlatform, c.pDisplay, c.pWayland), c.bLacks) << c.name;
    EXPECT_EQ(kNoDisplayMessage.find('\n'), std::string_view::npos) << "one line";
}

// EXPECT_EXIT runs the call in a child process, so the exit does not end the test run, and matches
// the text against the child's standard error.
TEST(FatalErrorTest, WritesToStandardErrorAndEndsWithTheCode) {
    // The closing words are the C library's own text for error 12, so this expectation depends on
    // the platform.
    EXPECT_EQ(FatalErrorText("Memory allocation", 12),
              "Memory allocation failed with error 12: Cannot allocate memory");
    EXPECT_EXIT(FatalError("Memory allocation", 12), ::testing::ExitedWithCode(12),
                "Memory allocation failed with error 12");
    // Error 0 would be an exit status of success, so the process ends with 1 while the text still
    // reports 0.
    EXPECT_EXIT(FatalError("Initialization", 0), ::testing::ExitedWithCode(1),
                "Initialization failed with error 0");
}

// GoogleTest builds a new fixture object for each test, so no state, frame record or stored
// setting carries over from one test to the next.
class StartupTest : public ::testing::Test {
protected:
    // Declared first, so it is constructed before the state and the frame and destroyed after
    // them.
    ScopedMemoryStore store;
    TremvikState state;
    FakeFrame frame;
    TempFolder dir;

    StartupTest() {
        state.nScreenWidth = 1280;
        // A test that wants the status bar from the outset turns it on itself, as the colour test
        // does.
        frame.bStatusBar = false;
        for (auto& s : state.view.aStrip) s.nHeight = 250;
    }
};

TEST_F(StartupTest, FirstStartHasTheDefaultColoursAndLabels) {
    ReadStartupSettings(state);
    EXPECT_EQ(state.colours.background, MakeColour(0, 0, 0));
    EXPECT_EQ(state.colours.references, MakeColour(255, 255, 255));
    EXPECT_EQ(state.colours.waveform, MakeColour(255, 255, 0));
    EXPECT_EQ(state.view.aStrip[0].label, "[Channel: 1]");
    EXPECT_EQ(state.view.aStrip[1].label, "[Channel: 2]");
    EXPECT_EQ(state.view.aStrip[2].label, "[Channel: 3]");
    EXPECT_TRUE(store.store.values.empty()) << "nothing is written at start-up";
}

TEST_F(StartupTest, StoredColoursAndLabelsReplaceTheDefaults) {
    SettingsPaths reg;
    reg.WriteNumber(RegKey::Colors, "Waveform", MakeColour(0, 200, 0));
    // An empty text is a stored value, not a missing one: it must replace the default label with
    // nothing.
    reg.WriteText(RegKey::Labels, "Label2", "");
    // Longer than a label may be but still readable, so it comes back cut to its first 29
    // characters.
    reg.WriteText(RegKey::Labels, "Label3", std::string(40, 'E'));
    // Put straight into the store, not through SettingsPaths. Label 1 must then keep its default,
    // unlike the 40 characters above, which are cut.
    store.store.SetText(RegKey::Labels, "Label1", std::string(120, 'Z'));  // unreadable
    ReadStartupSettings(state);
    EXPECT_EQ(state.colours.waveform, MakeColour(0, 200, 0));
    EXPECT_EQ(state.colours.background, MakeColour(0, 0, 0));
    EXPECT_EQ(state.view.aStrip[0].label, "[Channel: 1]");
    EXPECT_EQ(state.view.aStrip[1].label, "");
    EXPECT_EQ(state.view.aStrip[2].label, std::string(29, 'E'));
}

TEST_F(StartupTest, ColourCommandStoresTheColoursHoweverTheDialogEnds) {
    state.bFullInterface = true;
    frame.bStatusBar = true;
    // Set to values other than the expected ones, so that the checks below show the command itself
    // ends the zoom mode and disarms the cursor.
    state.view.nMode = ModeZoomArea;
    state.view.bCursorArmed = true;
    // No dialog handler is set yet, so the colours stay as they were, and they must be stored all
    // the same.
    ColourCommand(state, frame);  // "Cancel"
    EXPECT_EQ(frame.nColourDialogs, 1);
    EXPECT_EQ(state.view.nMode, ModeNone);
    EXPECT_FALSE(state.view.bCursorArmed);
    SettingsPaths reg;
    std::uint32_t n = 0;
    ASSERT_TRUE(reg.ReadNumber(RegKey::Colors, "References", n));
    EXPECT_EQ(n, MakeColour(255, 255, 255));
    ASSERT_TRUE(reg.ReadNumber(RegKey::Colors, "Background", n));
    // Before this read n held the white of the references, so the zero must have come from the
    // store.
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(frame.status[0], "Ready");
    EXPECT_GT(frame.nPlotInvalidations, 0);

    frame.colourDialog = [](ColourSettings& c) { c.background = MakeColour(10, 20, 30); };
    ColourCommand(state, frame);
    ASSERT_TRUE(reg.ReadNumber(RegKey::Colors, "Background", n));
    EXPECT_EQ(n, MakeColour(10, 20, 30));
}

TEST_F(StartupTest, UserTextCommandStoresTheLabels) {
    ReadStartupSettings(state);
    frame.userTextDialog = [](std::array<std::string, 3>& labels) {
        labels[0] = "";
        labels[1] = "North";
        labels[2] = std::string(35, 'q');
    };
    UserTextCommand(state, frame);
    // The labels in the running state are already cut to 29 characters, not only the stored ones.
    EXPECT_EQ(state.view.aStrip[0].label, "");
    EXPECT_EQ(state.view.aStrip[1].label, "North");
    EXPECT_EQ(state.view.aStrip[2].label, std::string(29, 'q'));

    // Shares nothing with the first state but the settings store, so whatever it shows must have
    // been written there by the command.
    TremvikState next;  // the next start
    ReadStartupSettings(next);
    EXPECT_EQ(next.view.aStrip[0].label, "") << "an empty label stays empty";
    EXPECT_EQ(next.view.aStrip[1].label, "North");
    EXPECT_EQ(next.view.aStrip[2].label, std::string(29, 'q'));
}

TEST_F(StartupTest, CompanionDataFileIsShownWithItsPicksAndAttachedFile) {
    NativeFileFields a;
    a.nInstants = 2000;
    NativeFileFields b;
    b.nInstants = 500;
    const std::string main = dir.Write("main.r01", MakeNativeFile(a));
    const std::string next = dir.Write("next.r01", MakeNativeFile(b));
    // The arguments are positional: the third is the main file, the fourth the attached one, the
    // sixth the file kind, and the seventh, ninth and eleventh the P, S and coda picks, with -1
    // for none.
    ServeCompanionCommandLine(state, frame,
                              std::vector<std::string>({"dat", "0", main, next, "0", "1", "1200",
                                                        "IPU0", "-1", "x", "-1"}));
    EXPECT_TRUE(frame.messages.empty());
    EXPECT_EQ(frame.nFullInterfaceBuilds, 1);
    EXPECT_TRUE(state.bCompanionLinked);
    EXPECT_EQ(state.Recording().nCommandFileType, 0);
    // The attached file is appended to the main one: 2000 + 500 instants.
    EXPECT_EQ(state.Recording().nSamples, 2500u);
    EXPECT_EQ(state.Recording().path, next) << "kept as File > Open and Append keep it";
    EXPECT_EQ(state.picks[Phase::P].bSet, 1);
    EXPECT_EQ(state.picks[Phase::P].nSample, 1200);
    EXPECT_EQ(state.picks[Phase::S].bSet, 0);
    EXPECT_TRUE(frame.enabled[Cmd::RemoveAll]);
    EXPECT_EQ(frame.status[1], " NORMAL");
    EXPECT_EQ(frame.status[0], "Ready");
}

TEST_F(StartupTest, CompanionAsciiFileLoadsByItsNameAsFromFileOpen) {
    std::string text;
    // One row for each sample, two columns: "0 0", "1 -1", "2 -2" and so on, which gives the 60000
    // samples expected below.
    for (int i = 0; i < 60000; ++i) text += std::to_string(i) + " " + std::to_string(-i) + "\r\n";
    const std::string path =
        dir.Write("ST1_050314_103000.a01", std::vector<std::uint8_t>(text.begin(), text.end()));
    ServeCompanionCommandLine(state, frame,
                              std::vector<std::string>({"dat", "0", path, "", "0", "4", "1200",
                                                        "IPU0", "-1", "x", "-1"}));
    // GoogleTest evaluates the streamed part only when the check fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(frame.messages.empty()) << frame.messages.front();
    ASSERT_TRUE(state.bRecordingLoaded);
    const RecordingInfo& rec = state.Recording();
    EXPECT_EQ(state.nFileKind, FileKind::Ascii);
    EXPECT_EQ(frame.caption, "[ST1]");
    EXPECT_EQ(rec.station, "ST1");
    // Station and start come from the file name, since the rows hold only numbers: 050314 is read
    // as day, month, year and 103000 as 10:30:00.
    EXPECT_EQ(rec.nStartDay, 5);
    EXPECT_EQ(rec.nStartMonth, 3);
    EXPECT_EQ(rec.nStartYear, 14);
    EXPECT_EQ(IsoText(rec.start), "2014-03-05T10:30:00.000Z");
    EXPECT_EQ(rec.nSamplingRate, 100u);
    EXPECT_EQ(rec.nSamples, 60000u);
    EXPECT_EQ(state.picks[Phase::P].nSample, 1200);
    // Sample 1200 at 100 per second is 12 seconds after the start at 10:30:00.
    EXPECT_EQ(frame.status[5], " P = 10:30:12.000");
}

TEST_F(StartupTest, CompanionEventFileAtARateNotTakenNamesTheRate) {
    EventFileBuilder file;
    file.nRate = 7;
    file.AddBlock("KRV", EventSamples(70, 3));
    ServeCompanionCommandLine(
        state, frame, std::vector<std::string>({"evn", "0", dir.Write("e.evn", file.Bytes())}));
    EXPECT_FALSE(state.bRecordingLoaded);
    // The message stays general; the rate that caused the refusal is given separately in the
    // frame's reasons.
    EXPECT_EQ(frame.messages, std::vector<std::string>{"Invalid file!"});
    ASSERT_EQ(frame.reasons.size(), 1u);
    EXPECT_NE(frame.reasons[0].find("7 samples per second"), std::string::npos) << frame.reasons[0];
}

TEST_F(StartupTest, CompanionMainFileThatCannotBeReadClosesTheProgram) {
    // The path points into the folder, but no file is written there. The remaining arguments may
    // be left out.
    ServeCompanionCommandLine(state, frame,
                              std::vector<std::string>({"dat", "0", dir.File("gone.r01")}));
    EXPECT_EQ(frame.nCloseRequests, 1);
    EXPECT_TRUE(frame.messages.empty());
    EXPECT_FALSE(state.bRecordingLoaded);
}

// Counterpart of the test above: a file that can be read but is refused brings a message and no
// close request.
TEST_F(StartupTest, CompanionFileThatIsRefusedLeavesTheProgramOpen) {
    NativeFileFields bad;
    bad.nSamplingRate = 128;
    ServeCompanionCommandLine(
        state, frame,
        std::vector<std::string>({"dat", "0", dir.Write("b.r01", MakeNativeFile(bad))}));
    EXPECT_EQ(frame.nCloseRequests, 0);
    EXPECT_EQ(frame.messages, std::vector<std::string>{
                                  "Invalid sampling rate (128)!\r\nThe file may be corrupted!"});
    EXPECT_TRUE(state.bFullInterface);
}

TEST_F(StartupTest, CompanionFileKindOutsideOneToFourIsAnInvalidFile) {
    const std::string main = dir.Write("m.r01", MakeNativeFile({}));
    for (const char* kind : {"0", "5", "-3", "300"}) {
        // The frame serves all four rounds, and the check compares the whole list, so messages of
        // the round before must go.
        frame.messages.clear();
        ServeCompanionCommandLine(state, frame,
                                  std::vector<std::string>({"dat", "0", main, "", "0", kind}));
        EXPECT_EQ(frame.messages, std::vector<std::string>{"Invalid file!"}) << kind;
    }
    EXPECT_FALSE(state.bRecordingLoaded);
}

TEST_F(StartupTest, AFileArgumentOpensAsFileOpenWould) {
    NativeFileFields fields;
    fields.station = "HOLM";
    const std::string path = dir.Write("plain.dat", MakeNativeFile(fields));  // no .r* name
    // Starts from the wrong kind, so that Native below can only be the result of opening the file.
    state.nFileKind = FileKind::Ascii;
    EXPECT_TRUE(OpenCommandLineFiles(state, frame, {path}));
    EXPECT_EQ(state.nFileKind, FileKind::Native) << "chosen from the content";
    EXPECT_EQ(frame.caption, "[HOLM]");
    EXPECT_FALSE(state.bCompanionLinked);
    EXPECT_EQ(state.Recording().path, path);
    EXPECT_EQ(state.Recording().bAppendAllowed, 1);
}

TEST_F(StartupTest, AFileArgumentThatCannotBeReadIsNamed) {
    const std::string path = dir.File("nothing.r01");
    EXPECT_FALSE(OpenCommandLineFiles(state, frame, {path}));
    ASSERT_EQ(frame.messages.size(), 1u);
    EXPECT_NE(frame.messages[0].find(path), std::string::npos);
    EXPECT_NE(frame.messages[0].find("No such file"), std::string::npos);
    // Unlike a missing main file from the companion, this one is reported and the program is not
    // asked to close.
    EXPECT_EQ(frame.nCloseRequests, 0);
}

TEST_F(StartupTest, AFileArgumentOfUnknownContentIsAnInvalidFile) {
    EXPECT_FALSE(OpenCommandLineFiles(state, frame, {dir.Write("junk.bin", {'j', 'u', 'n', 'k'})}));
    EXPECT_EQ(frame.messages, std::vector<std::string>{"Invalid file!"});
}

namespace {

// Picks on the companion's command line against a recording of 3000 samples whose first
// sample is numbered nOffset, at nRate per second.
struct GivenPicks {
    // Becomes part of the test's name, so it must be unique, non-empty and made of letters and
    // digits.
    const char* name;
    const char* kind = "evn";  // "dat": a native file (offset 0, 100 per second)
    std::uint16_t nRate = 100;
    std::int32_t nOffset = 0;
    // The picks are sample numbers as text, counted from nOffset; -1 means no pick and must bring
    // no note.
    const char* p = "-1";
    const char* s = "-1";
    const char* coda = "-1";
    // The index in the recording each pick gets, -1: not placed.
    std::int32_t nP = -1, nS = -1, nCoda = -1;
    // Time from the start of the recording to the P pick, checked only when nP is 0 or more: index
    // 1200 at 100 per second gives 12000.
    std::uint32_t nPElapsedMs = 0;
    std::vector<std::string> notes = {};
};

// StartupTest is already a GoogleTest test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CommandLinePickBounds : public StartupTest,
                              public ::testing::WithParamInterface<GivenPicks> {};

TEST_P(CommandLinePickBounds, APickOutsideTheRecordingIsNotPlacedAndIsNamed) {
    const GivenPicks& g = GetParam();
    std::string path;
    if (std::string(g.kind) == "dat") {
        NativeFileFields fields;
        fields.nInstants = 3000;
        path = dir.Write("d.r01", MakeNativeFile(fields));
    } else {
        EventFileBuilder file;
        file.nRate = g.nRate;
        file.nOffset = g.nOffset;
        file.AddBlock("KRV", EventSamples(3000, 3));
        path = dir.Write("e.evn", file.Bytes());
    }
    ServeCompanionCommandLine(state, frame,
                              std::vector<std::string>({g.kind, "0", path, "", "0", "1", g.p,
                                                        "IPU0", g.s, "ES", g.coda}));
    ASSERT_TRUE(state.bRecordingLoaded);
    // Compared as a whole, so a row without notes also demands that none was made.
    EXPECT_EQ(frame.headlessNotes, g.notes);
    // Indexed by the number of the phase, so the order here must match the values of Phase.
    const std::array<std::int32_t, 3> expected = {g.nP, g.nS, g.nCoda};
    for (Phase phase : {Phase::P, Phase::S, Phase::Coda}) {
        const PhasePick& pick = state.picks[phase];
        const std::int32_t nWanted = expected[static_cast<int>(phase)];
        // Index 0 is a valid pick, the first sample, so only negative values mean not placed.
        EXPECT_EQ(pick.bSet, nWanted >= 0 ? 1 : 0) << static_cast<int>(phase);
        if (nWanted >= 0) {
            EXPECT_EQ(pick.nSample, nWanted) << static_cast<int>(phase);
        }
    }
    if (g.nP >= 0) {
        const RecordingInfo& rec = state.Recording();
        EXPECT_EQ(
            MillisecondsOf(PickInstant(rec, state.picks[Phase::P])) - MillisecondsOf(rec.start),
            g.nPElapsedMs);
    }
    // InRange is the one row with both picks placed, and it skips this check.
    if (g.nP < 0 || g.nS < 0) {
        EXPECT_EQ(state.picks.dIntervalSP, 0.0) << "no interval from a pick not placed";
    }
}

// The rows sit on the edges of the 3000 samples: index 2999 is the last inside and 3000 the first
// outside; with offset 12000, number 12000 is index 0 and 11999 falls before it. The extreme
// offsets need differences wider than 32 bits. From INT32_MIN, -2147483638 is index 10, but 0
// would be 2147483648. From INT32_MAX, -2147483648 gives -4294967295, which wrapped to 32 bits
// would be 1 and pass for a sample inside the recording.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLinePickBounds,
    ::testing::Values(
        GivenPicks{.name = "InRange",
                   .kind = "dat",
                   .p = "1200",
                   .s = "2999",
                   .nP = 1200,
                   .nS = 2999,
                   .nPElapsedMs = 12000},
        GivenPicks{.name = "PAtIntMax",
                   .kind = "dat",
                   .p = "2147483647",
                   .s = "1500",
                   .nS = 1500,
                   .notes = {"The P pick at sample 2147483647 lies outside the recording; it is "
                             "not placed."}},
        GivenPicks{.name = "JustPastTheEnd",
                   .kind = "dat",
                   .coda = "3000",
                   .notes = {"The Coda pick at sample 3000 lies outside the recording; it is "
                             "not placed."}},
        GivenPicks{.name = "BeforeTheOffset",
                   .nOffset = 12000,
                   .p = "11999",
                   .s = "12000",
                   .nS = 0,
                   .notes = {"The P pick at sample 11999 lies outside the recording; it is not "
                             "placed."}},
        GivenPicks{.name = "RateOneOffsetIntMin",
                   .nRate = 1,
                   .nOffset = INT32_MIN,
                   .p = "-2147483638",
                   .s = "0",
                   .nP = 10,
                   .nPElapsedMs = 10000,
                   .notes = {"The S pick at sample 0 lies outside the recording; it is not "
                             "placed."}},
        GivenPicks{.name = "RateOneOffsetIntMax",
                   .nRate = 1,
                   .nOffset = INT32_MAX,
                   .p = "2147483647",
                   .s = "-2147483648",
                   .nP = 0,
                   .notes = {"The S pick at sample -2147483648 lies outside the recording; it "
                             "is not placed."}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
