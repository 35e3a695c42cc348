// SPDX-License-Identifier: GPL-3.0-or-later
// File > Save Picks...: the format by extension, and writes that fail leave what was there.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "core/base/WriteFileAtomically.h"
#include "core/commands/SavePicksCommand.h"
#include "core/picking/PickHandoff.h"
#include "core/picking/UndoPicks.h"
#include "core/shell/CommandIds.h"
#include "core/shell/SettingsPaths.h"
#include "support/FileContents.h"
#include "support/MemoryStore.h"
#include "support/NativeFile.h"
#include "support/PickFixture.h"
#include "support/PipelineFixture.h"

using namespace tremvik;

namespace {

// Saves picks to real files in a temporary folder and checks what is left there, what the user is
// told and whether the picks still count as unsaved. The command tests run SavePicksCommand with a
// fake frame that supplies the chosen path and collects messages and enabled commands. The
// overwrite tests call WriteFileAtomically directly and compare a file's status from before and
// after. The last tests load recordings through the pipeline and follow the undo steps and the
// menu entry. Counting the entries of a folder, without going into its subfolders, is how a
// temporary file left behind is noticed.
std::size_t FilesIn(const std::filesystem::path& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

// SetUp forgets the history first and places the P pick after it, so the pick is a change still to
// be saved when a test begins. The tests of refused saves rely on that.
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

// Case does not matter, but the dot does: a bare "xml" is a name without an extension. For an
// ending that stands for no format the command refuses the path, and the pick stays unsaved.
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
    // The suggestion is the station name with .xml, whatever is chosen afterwards. The format then
    // follows the chosen path, here .txt and so HYPO71.
    EXPECT_EQ(frame.savePicksSuggested.at(0), "KRV.xml");
    // These 19 characters are the station padded to four, the four-character P code, a blank, and
    // year, month, day, hour and minute with two digits each: 14 03 17 10 15. The seconds follow
    // after them.
    EXPECT_EQ(FileContents(path).substr(0, 19), "KRV  P   1403171015");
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
        // The frame is shared by the rows, so without this the second row would find two messages.
        frame.messages.clear();
        frame.savePicksChoices = {row.path};
        EXPECT_FALSE(SavePicksCommand(state, frame));
        ASSERT_EQ(frame.messages.size(), 1u);
        // Searching backwards from position 0 can match only at the very start, so this checks how
        // the message begins.
        EXPECT_EQ(frame.messages[0].rfind("Cannot save the picks to \"" + row.path + "\":\r\n", 0),
                  0u)
            << frame.messages[0];
        // An empty reason is found at position 0 of any text, so the second row checks only the
        // beginning of the message.
        EXPECT_NE(frame.messages[0].find(row.szReason), std::string::npos);
        EXPECT_TRUE(HasUnsavedPicks(state));
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("taken.xml")));
    // The one entry is the directory taken.xml. The folder "missing" must not have been created
    // for the sake of the save.
    EXPECT_EQ(FilesIn(dir.Path()), 1u) << "no temporary file is left";
}

TEST_F(SavePicks, NothingToSaveWithoutARecording) {
    TremvikState empty;
    EXPECT_FALSE(SavePicksCommand(empty, frame));
    EXPECT_EQ(frame.status[0], "At first, a file must be opened...");
    // No name was suggested, so the command gave up before it asked for a path.
    EXPECT_TRUE(frame.savePicksSuggested.empty());
}

TEST_F(SavePicks, StoreSettingsOverrideNetworkAndUncertainties) {
    settings.store.SetText(RegKey::Picks, "Network", "GR");
    // The setting is in milliseconds and is read in seconds: 250 becomes 0.25. Weight 0 is not set
    // here and keeps its default of 0.05 s.
    settings.store.SetNumber(RegKey::Picks, "Weight2", 250);
    const PickFileSettings read = ReadPickFileSettings();
    EXPECT_EQ(read.network, "GR");
    EXPECT_DOUBLE_EQ(read.aUncertainty[2], 0.25);
    EXPECT_DOUBLE_EQ(read.aUncertainty[0], 0.05);
    // The final digit of the code is the weight, so this pick takes aUncertainty[2], the value
    // overridden above, and 0.25 must turn up in the XML.
    SetPhaseCode(state.handoff, Phase::P, "IPU2");
    const std::string xml = PickFileText(state, PickFileFormat::QuakeMl, Instant{});
    EXPECT_NE(xml.find("networkCode=\"GR\""), std::string::npos);
    EXPECT_NE(xml.find("<uncertainty>0.25</uncertainty>"), std::string::npos);
}

// Saving over a file keeps what the file is: its mode, owner, links, and a name near the limit.
class SaveOverAFile : public ::testing::Test {
protected:
    // Uses lstat, which reports on a symbolic link itself and not on the file it names. If the
    // call fails, the test is marked as failed and goes on with a zeroed result.
    static struct stat StatOf(const std::string& path) {
        struct stat st {};
        EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
        return st;
    }
    // A refused write is a non-fatal failure, so the caller's checks of the file still run and
    // show what state it was left in.
    std::string Save(const std::string& path, const std::string& bytes = "new\n") {
        std::string reason;
        EXPECT_TRUE(WriteFileAtomically(path, bytes, reason)) << path << ": " << reason;
        return reason;
    }
    TempFolder dir;
};

TEST_F(SaveOverAFile, ModeAndWhereAllowedOwnerAndGroupAreKept) {
    struct Row {
        const char* name;
        mode_t mode;
        bool bOtherOwner;
    };
    const Row rows[] = {
        {.name = "user only", .mode = 0600, .bOtherOwner = false},
        {.name = "group readable", .mode = 0640, .bOtherOwner = false},
        {.name = "another user's file", .mode = 0604, .bOtherOwner = true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Only this row is passed over without root, because an ordinary user may not change a
        // file's owner. Skipping with continue keeps the results of the other rows.
        if (row.bOtherOwner && ::geteuid() != 0) {
            std::cout << "[ SKIPPED  ] " << row.name << ": needs root to give a file away\n";
            continue;
        }
        const std::string path = dir.File(std::string(row.name) + ".xml");
        { std::ofstream(path) << "earlier\n"; }
        ASSERT_EQ(::chmod(path.c_str(), row.mode), 0);
        if (row.bOtherOwner) {
            ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);  // nobody, nogroup
        }
        const struct stat before = StatOf(path);
        Save(path);
        const struct stat after = StatOf(path);
        EXPECT_EQ(FileContents(path), "new\n");
        // The mask drops the file type from st_mode and keeps the permissions with the setuid,
        // setgid and sticky bits.
        EXPECT_EQ(after.st_mode & 07777, row.mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
    }
    // One file per row that ran: three as root, two otherwise.
    EXPECT_EQ(FilesIn(dir.Path()), ::geteuid() == 0 ? 3u : 2u) << "no temporary file is left";
}

TEST_F(SaveOverAFile, ANewFileGetsTheUsualModeForTheUmask) {
    // The umask belongs to the whole process, so it is put back right after the save. With 022,
    // the usual 0666 for a new file becomes 0644.
    const mode_t old = ::umask(022);
    Save(dir.File("fresh.xml"));
    ::umask(old);
    EXPECT_EQ(StatOf(dir.File("fresh.xml")).st_mode & 07777, 0644u);
}

TEST_F(SaveOverAFile, ASymlinkWritesThroughToTheFileItNamesAndStaysALink) {
    std::filesystem::create_directory(dir.File("real"));
    const std::string target = dir.File("real/picks.xml");
    { std::ofstream(target) << "earlier\n"; }
    const std::string link = dir.File("link.xml");
    const std::string chain = dir.File("chain.xml");
    std::filesystem::create_symlink("real/picks.xml", link);  // relative to the link's folder
    std::filesystem::create_symlink(link, chain);
    // The path leads from chain.xml to link.xml to real/picks.xml. A rename over either link would
    // put a plain file in its place, so the links must be followed to the end before anything is
    // replaced.
    Save(chain, "through two links\n");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_TRUE(std::filesystem::is_symlink(chain));
    EXPECT_EQ(FileContents(target), "through two links\n");
    // The folder real and the two links.
    EXPECT_EQ(FilesIn(dir.Path()), 3u);
    EXPECT_EQ(FilesIn(dir.File("real")), 1u) << "no temporary file is left beside the target";

    // A link to a file not yet there makes that file.
    std::filesystem::create_symlink("real/later.xml", dir.File("dangling.xml"));
    // The target does not exist yet, so its path has to come from the link's own text, read
    // relative to the link's folder.
    Save(dir.File("dangling.xml"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("dangling.xml")));
    EXPECT_EQ(FileContents(dir.File("real/later.xml")), "new\n");
}

TEST_F(SaveOverAFile, AHardLinkedFileIsWrittenInPlaceAndKeepsItsLinks) {
    const std::string path = dir.File("a.xml");
    const std::string other = dir.File("b.xml");
    { std::ofstream(path) << std::string(5000, 'e'); }
    std::filesystem::create_hard_link(path, other);
    const struct stat before = StatOf(path);
    // A rename would give a.xml a new inode and leave b.xml with the earlier content, so the bytes
    // must go into the existing inode. The new text has 8 bytes against 5000, so the file must
    // also be cut to its new length.
    Save(path, "shorter\n");
    const struct stat after = StatOf(path);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(FileContents(other), "shorter\n") << "no longer content left at the end";
    EXPECT_EQ(FilesIn(dir.Path()), 2u);
}

TEST_F(SaveOverAFile, ANameNearTheFileSystemsLimitIsSaved) {
    // 244 + 4 = 248 bytes leaves only 7 below the usual limit of 255. A temporary name made by
    // adding a longer suffix to this one would be refused, although the name itself is valid.
    const std::string name = std::string(244, 'k') + ".xml";
    ASSERT_EQ(name.size(), 248u);
    const std::string path = dir.File(name);
    { std::ofstream(path) << "earlier\n"; }
    Save(path);
    EXPECT_EQ(FileContents(path), "new\n");
    Save(dir.File(std::string(251, 'n') + ".xml"));  // 255, the longest name there is
    EXPECT_EQ(FilesIn(dir.Path()), 2u);
}

TEST_F(SaveOverAFile, AFileSizeLimitFailsTheSaveWithItsReasonAndLeavesNothingBehind) {
    // Both the replacing write and the one in place of a hard-linked file.
    const std::string path = dir.File("KRV.xml");
    const std::string linked = dir.File("linked.xml");
    { std::ofstream(path) << "earlier\n"; }
    { std::ofstream(linked) << "earlier\n"; }
    std::filesystem::create_hard_link(linked, dir.File("linked-too.xml"));
    for (const std::string& target : {path, linked}) {
        SCOPED_TRACE(target);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        // The limit applies to a whole process, so it is set in a child, and the test's own files
        // are not touched by it. The child reports through the pipe and leaves with _exit, which
        // skips the exit handlers and buffered output it inherited from the test program.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            // 64 KiB are to be written against 1024 bytes allowed, so the write can begin and then
            // fails partway, which is the case that could leave a damaged file.
            const rlimit limit{.rlim_cur = 1024, .rlim_max = RLIM_INFINITY};  // ulimit -f 1
            ::setrlimit(RLIMIT_FSIZE, &limit);
            std::string reason;
            const bool bSaved = WriteFileAtomically(target, std::string(64 * 1024, 'x'), reason);
            const std::string report = (bSaved ? "saved" : "refused: ") + reason;
            [[maybe_unused]] const ssize_t n = ::write(fds[1], report.data(), report.size());
            ::_exit(0);
        }
        ::close(fds[1]);
        std::string report;
        char buffer[256];
        // Reading ends when no write end of the pipe is open, which is why the parent closes its
        // own copy first. Otherwise read would wait forever after the child has gone.
        for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, n);
        ::close(fds[0]);
        int nStatus = 0;
        ASSERT_EQ(::waitpid(child, &nStatus, 0), child);
        // Going over the limit raises SIGXFSZ, which ends a process by default. A normal exit
        // shows that the save got an error to report and was not killed.
        ASSERT_TRUE(WIFEXITED(nStatus)) << "ended by signal " << WTERMSIG(nStatus);
        EXPECT_EQ(report, "refused: File too large");
        // For the hard-linked file there is no rename to hold back, so its earlier content must
        // still be there, or be there again, after the failed write.
        EXPECT_EQ(FileContents(target), "earlier\n");
    }
    // KRV.xml and the two names of the linked file.
    EXPECT_EQ(FilesIn(dir.Path()), 3u) << "no temporary file is left";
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

    // Four bytes that are no recording, so the load is refused and the coda pick with its one undo
    // step must survive.
    const std::string refused = dir.Write("bad.r01", {'n', 'o', 'p', 'e'});
    Load(refused, LoadMode::Open);
    EXPECT_EQ(state.picks[Phase::Coda].bSet, 1);
    EXPECT_EQ(state.pickHistory.undo.size(), 1u);
    EXPECT_TRUE(frame.enabled[Cmd::Undo]);

    for (LoadMode mode : {LoadMode::Open, LoadMode::Append}) {
        SCOPED_TRACE(mode == LoadMode::Open ? "open" : "append");
        // The open pass has just cleared the pick, so the append pass needs a new one to have
        // something to clear. Append comes second and finds a recording already loaded.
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

// File > Save Picks... has something to write only while a pick is set, whichever way the
// picks changed.
TEST_F(PickHistoryOnLoad, SavePicksIsGreyedWhileNoPickIsSet) {
    NativeFileFields fields;
    fields.nInstants = 3000;
    Load(WriteNative("a.r01", fields), LoadMode::Open);
    ASSERT_TRUE(state.bRecordingLoaded);
    // Looking up a missing key with [] would add it as false, and the next check would pass
    // although nobody had set the entry. Hence the count first.
    ASSERT_TRUE(frame.enabled.count(Cmd::SavePicks));
    EXPECT_FALSE(frame.enabled[Cmd::SavePicks]) << "a new recording has no picks";
    PlaceAt(state, frame, Phase::Coda, 10, 30, 20, 0.0);
    EXPECT_TRUE(frame.enabled[Cmd::SavePicks]);
    RemoveCoda(state, frame);
    EXPECT_FALSE(frame.enabled[Cmd::SavePicks]);
    UndoPickChange(state, frame);
    EXPECT_TRUE(frame.enabled[Cmd::SavePicks]) << "the undone removal brings the coda back";
    RemoveAllPicks(state, frame);
    EXPECT_FALSE(frame.enabled[Cmd::SavePicks]);
    // Nothing has been undone since RemoveAllPicks, so this redo must not bring a pick back. The
    // undo after it takes back that removal and restores the coda.
    RedoPickChange(state, frame);
    EXPECT_FALSE(frame.enabled[Cmd::SavePicks]);
    UndoPickChange(state, frame);
    EXPECT_TRUE(frame.enabled[Cmd::SavePicks]);
    Load(WriteNative("b.r01", fields), LoadMode::Open);
    EXPECT_FALSE(frame.enabled[Cmd::SavePicks]) << "the picks go with the recording";
}

}  // namespace
