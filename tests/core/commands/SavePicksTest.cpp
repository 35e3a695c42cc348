// File > Save Picks...: the format by extension, and writes that fail leave what was there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/base/WriteFileAtomically.h"
#include "core/commands/SavePicksCommand.h"
#include "core/picking/PickHandoff.h"
#include "core/picking/UndoPicks.h"
#include "core/shell/CommandIds.h"
#include "core/shell/SettingsPaths.h"
#include "support/MemoryStore.h"
#include "support/NativeFile.h"
#include "support/PickFixture.h"
#include "support/PipelineFixture.h"

using namespace tremvik;

namespace {

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::size_t FilesIn(const std::filesystem::path& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

class SavePicks : public ::testing::Test {
protected:
    void SetUp() override {
        LoadRecordingForPicks(state, 100, 10, 15, 0);
        ForgetPickHistory(state, frame);
        PlaceAt(state, frame, Phase::P, 10, 15, 30, 250.0);
    }
    ScopedMemoryStore settings;
    TempFolder dir;
    TremvikState state;
    FakeFrame frame;
};

TEST_F(SavePicks, FormatGoesByTheExtension) {
    EXPECT_EQ(PickFileFormatOf("a/b.xml"), PickFileFormat::QuakeMl);
    EXPECT_EQ(PickFileFormatOf("B.XML"), PickFileFormat::QuakeMl);
    EXPECT_EQ(PickFileFormatOf("b.txt"), PickFileFormat::Hypo71);
    EXPECT_EQ(PickFileFormatOf("b.Txt"), PickFileFormat::Hypo71);
    EXPECT_EQ(PickFileFormatOf("xml"), std::nullopt);
    EXPECT_EQ(PickFileFormatOf("b.qml"), std::nullopt);

    frame.savePicksChoices = {dir.File("picks.dat")};
    EXPECT_FALSE(SavePicksCommand(state, frame));
    ASSERT_EQ(frame.messages.size(), 1u);
    EXPECT_NE(frame.messages[0].find("picks.dat"), std::string::npos);
    EXPECT_NE(frame.messages[0].find("QuakeML (.xml)"), std::string::npos);
    EXPECT_TRUE(HasUnsavedPicks(state));
}

TEST_F(SavePicks, SavedFileReplacesTheEarlierOneAndClearsTheMark) {
    const std::string path = dir.File("KRV.txt");
    { std::ofstream(path) << "earlier\n"; }
    frame.savePicksChoices = {path};
    ASSERT_TRUE(SavePicksCommand(state, frame));
    EXPECT_EQ(frame.savePicksSuggested.at(0), "KRV.xml");
    EXPECT_EQ(Contents(path).substr(0, 19), "KRV  P   1403171015");
    EXPECT_FALSE(HasUnsavedPicks(state));
    EXPECT_FALSE(frame.bUnsavedMark);
    EXPECT_EQ(FilesIn(dir.Path()), 1u) << "no temporary file is left";
}

TEST_F(SavePicks, AWriteThatFailsNamesThePathAndTheReasonAndKeepsEverything) {
    struct Row {
        const char* name;
        std::string path;
        const char* szReason;
    };
    // A directory where the file should be: the rename over it fails after the write.
    std::filesystem::create_directory(dir.File("taken.xml"));
    const Row rows[] = {
        {.name = "folder missing",
         .path = dir.File("missing/picks.xml"),
         .szReason = "No such file or directory"},
        {.name = "a folder of that name", .path = dir.File("taken.xml"), .szReason = ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        frame.messages.clear();
        frame.savePicksChoices = {row.path};
        EXPECT_FALSE(SavePicksCommand(state, frame));
        ASSERT_EQ(frame.messages.size(), 1u);
        EXPECT_EQ(frame.messages[0].rfind("Cannot save the picks to \"" + row.path + "\":\r\n", 0),
                  0u)
            << frame.messages[0];
        EXPECT_NE(frame.messages[0].find(row.szReason), std::string::npos);
        EXPECT_TRUE(HasUnsavedPicks(state));
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("taken.xml")));
    EXPECT_EQ(FilesIn(dir.Path()), 1u) << "no temporary file is left";
}

TEST_F(SavePicks, NothingToSaveWithoutARecording) {
    TremvikState empty;
    EXPECT_FALSE(SavePicksCommand(empty, frame));
    EXPECT_EQ(frame.status[0], "At first, a file must be opened...");
    EXPECT_TRUE(frame.savePicksSuggested.empty());
}

TEST_F(SavePicks, StoreSettingsOverrideNetworkAndUncertainties) {
    settings.store.SetText(RegKey::Picks, "Network", "GR");
    settings.store.SetNumber(RegKey::Picks, "Weight2", 250);
    const PickFileSettings read = ReadPickFileSettings();
    EXPECT_EQ(read.szNetwork, "GR");
    EXPECT_DOUBLE_EQ(read.aUncertainty[2], 0.25);
    EXPECT_DOUBLE_EQ(read.aUncertainty[0], 0.05);
    SetPhaseCode(state.handoff, Phase::P, "IPU2");
    const std::string xml = PickFileText(state, PickFileFormat::QuakeMl, 0);
    EXPECT_NE(xml.find("networkCode=\"GR\""), std::string::npos);
    EXPECT_NE(xml.find("<uncertainty>0.25</uncertainty>"), std::string::npos);
}

}  // namespace

namespace {

// A new recording, opened or appended, starts without steps and with nothing unsaved; a file
// that is refused keeps both.
class PickHistoryOnLoad : public PipelineTest {};

TEST_F(PickHistoryOnLoad, LoadingStartsAfreshAndARefusedFileKeepsTheSteps) {
    NativeFileFields fields;
    fields.nInstants = 3000;
    const std::string first = WriteNative("a.r01", fields);
    Load(first, LoadMode::Open);
    ASSERT_TRUE(state.bRecordingLoaded);
    PlaceAt(state, frame, Phase::Coda, 10, 30, 20, 0.0);
    ASSERT_TRUE(HasUnsavedPicks(state));

    const std::string refused = dir.Write("bad.r01", {'n', 'o', 'p', 'e'});
    Load(refused, LoadMode::Open);
    EXPECT_EQ(state.picks[Phase::Coda].bSet, 1);
    EXPECT_EQ(state.pickHistory.undo.size(), 1u);
    EXPECT_TRUE(frame.enabled[Cmd::Undo]);

    for (LoadMode mode : {LoadMode::Open, LoadMode::Append}) {
        SCOPED_TRACE(mode == LoadMode::Open ? "open" : "append");
        if (mode == LoadMode::Append)
            PlaceAt(state, frame, Phase::Coda, 10, 30, 20, 0.0);
        Load(first, mode);
        ASSERT_TRUE(state.bRecordingLoaded);
        EXPECT_EQ(state.picks[Phase::Coda].bSet, 0);
        EXPECT_TRUE(state.pickHistory.undo.empty());
        EXPECT_TRUE(state.pickHistory.redo.empty());
        EXPECT_FALSE(frame.enabled[Cmd::Undo]);
        EXPECT_FALSE(HasUnsavedPicks(state));
        EXPECT_FALSE(frame.bUnsavedMark);
    }
}

}  // namespace
