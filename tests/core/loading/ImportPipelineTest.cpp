// SPDX-License-Identifier: GPL-3.0-or-later
// The three foreign kinds through the loading pipeline, as their imports reach it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "core/commands/FileCommands.h"
#include "core/formats/FileDetection.h"
#include "core/inspect/InspectViews.h"
#include "core/loading/MiniSeedImport.h"
#include "support/MiniSeedRecordBuilder.h"
#include "support/NativeFile.h"
#include "support/PipelineFixture.h"
#include "support/Pr2FileBuilder.h"

using namespace tremvik;

namespace {

class ImportTest : public PipelineTest {
protected:
    void LoadKind(std::uint8_t nKind, const std::string& path) {
        state.nFileKind = nKind;
        Load(path, LoadMode::Open);
    }
    // Copies just the first nSamples values, so that any part of the buffer beyond the recording
    // doesn't enter a comparison. The buffer must hold at least nSamples elements.
    std::vector<std::int32_t> Working(std::size_t ch) const {
        const auto& w = state.buffers.working[ch];
        return std::vector<std::int32_t>(w.begin(), w.begin() + state.Recording().nSamples);
    }
};

TEST_F(ImportTest, EarthDataOpensWithItsUserTextAsCaption) {
    // Two channels at 4 bytes each make 8 bytes per instant, so 8 * 50 bytes are 50 samples.
    auto pr2 = MakePr2(2, 8 * 50);
    pr2[456 + 1] = 16;  // channel 1, sample 0: V = 16
    LoadKind(FileKind::EarthData, dir.Write("rec.m01", pr2));
    ASSERT_TRUE(frame.messages.empty()) << frame.messages.front();
    const RecordingInfo& r = state.Recording();
    EXPECT_EQ(frame.caption, "[ST1]");
    EXPECT_EQ(r.nSamplingRate, 100u);
    EXPECT_EQ(r.nChannels, 2);
    EXPECT_EQ(r.nSamples, 50u);
    EXPECT_EQ(r.nStartDay, 5);
    EXPECT_EQ(r.nStartMonth, 3);
    EXPECT_EQ(r.nStartYear, 14);
    EXPECT_EQ(CalendarOf(r.start).nYear, 2014) << "two-digit years pivot at 70";
    EXPECT_EQ(CalendarOf(r.start).nHour, 10);
    EXPECT_EQ(state.headers.earthData.diskId, "DISK-0042");
    // V = 16 arrives as 8388608 + 13, so the raw value is scaled as well as moved to the midpoint.
    // An untouched zero sample gives exactly 8388608, while the channel the file lacks is 0; the
    // two kinds of nothing stay distinct.
    EXPECT_EQ(state.buffers.working[0][0], 8388621);
    EXPECT_EQ(state.buffers.working[1][0], 8388608);
    EXPECT_EQ(state.buffers.working[2][0], 0) << "a channel the file lacks";
    EXPECT_TRUE(r.station.empty()) << "EarthData leaves the station as it was";
}

TEST_F(ImportTest, RefusedEarthDataKeepsTheRecording) {
    LoadKind(FileKind::EarthData, dir.Write("good.m01", MakePr2(3, 12 * 10)));
    // The snapshot is taken after a good load, so the comparison at the end covers a recording
    // with content and not just an empty state.
    const auto before = Take();
    auto bad = MakePr2(3, 12 * 10);
    // Byte 54 holds the channel count, and 4 is more than the three the program takes.
    bad[54] = 4;
    LoadKind(FileKind::EarthData, dir.Write("bad.m01", bad));
    ASSERT_EQ(frame.messages.size(), 1u);
    EXPECT_EQ(frame.messages[0], "Invalid file!");
    EXPECT_EQ(Take(), before);
}

// Channels that end at different times are filled to the longest: no sample is lost.
TEST_F(ImportTest, MiniSeedFillsAShorterChannelToTheLongest) {
    MiniSeedRecordFields s;
    s.nFactor = 100;
    // The lengths differ in both directions from the first channel, so neither the first nor the
    // shortest can pass for the longest. The base values 0, 100 and 200 tell the channels apart.
    const std::array<std::size_t, 3> counts = {1000, 998, 1001};
    for (std::size_t k = 0; k < 3; ++k) {
        s.channel = "HH" + std::string(1, "ZNE"[k]);
        state.aSlot[k].path = dir.Write("c" + std::to_string(k) + ".mseed",
                                        MakeMiniSeedChannel(s, counts[k], 100 * k));
        state.aSlot[k].bNotChosen = false;
    }
    state.nFileKind = FileKind::MiniSeed;
    // Called without a path, as the files are named by the slots.
    StartLoad(state, frame, LoadMode::Open);
    ASSERT_TRUE(frame.messages.empty()) << frame.messages.front();
    const RecordingInfo& r = state.Recording();
    EXPECT_EQ(r.nSamples, 1001u);
    EXPECT_EQ(r.nChannels, 3);
    EXPECT_EQ(r.nStartYear, 2014);
    EXPECT_EQ(r.nStartDay, 5);
    EXPECT_EQ(r.nStartMonth, 3);
    EXPECT_EQ(frame.caption, "[ST1  ]");
    EXPECT_EQ(state.buffers.working[1][997], 100 + 997);
    // Channel index 1 has 998 samples, the last being 100 + 997 = 1097 at index 997. Indexes 998
    // to 1000 repeat that value instead of dropping to 0.
    EXPECT_EQ(state.buffers.working[1][1000], 100 + 997) << "filled with the last value";
    EXPECT_EQ(state.buffers.working[0][1000], 999);
    EXPECT_EQ(state.buffers.working[2][1000], 200 + 1000);
    EXPECT_EQ(state.buffers.working[2][0], 200);
    EXPECT_EQ(state.headers.miniSeed[2].channel, "HHE");
    EXPECT_EQ(state.headers.miniSeed[0].nFrameCount, 3u);
}

TEST_F(ImportTest, MiniSeedWithoutChannelOneIsDescribedByTheFirstChosen) {
    MiniSeedRecordFields s;
    s.station = "OTHER";
    // Day 32 of the year is 1 February, one past the 31 days of January, which gives the day and
    // month expected below.
    s.nDayOfYear = 32;
    s.nHour = 7;
    state.aSlot[0].bNotChosen = true;
    state.aSlot[1].bNotChosen = false;
    // The channel starts at -5 and falls by 1 per sample, so index 699 holds -5 - 699 = -704.
    // Negative values pass through without an offset.
    state.aSlot[1].path = dir.Write("n.mseed", MakeMiniSeedChannel(s, 700, -5, -1));
    state.aSlot[2].bNotChosen = true;
    state.nFileKind = FileKind::MiniSeed;
    state.bChannelsBySlot = true;  // as the "Open Channels" dialog hands them over
    StartLoad(state, frame, LoadMode::Open);
    ASSERT_TRUE(frame.messages.empty()) << frame.messages.front();
    const RecordingInfo& r = state.Recording();
    EXPECT_EQ(r.nSamples, 700u);
    EXPECT_EQ(r.nStartDay, 1);
    EXPECT_EQ(r.nStartMonth, 2);
    EXPECT_EQ(CalendarOf(r.start).nHour, 7);
    EXPECT_EQ(r.nSamplingRate, 100u);
    EXPECT_EQ(frame.caption, "[OTHER]");
    // A slot that isn't chosen yields zeros over the full length, and the chosen channel keeps its
    // own position instead of moving up to the first.
    EXPECT_EQ(Working(0), std::vector<std::int32_t>(700, 0));
    EXPECT_EQ(state.buffers.working[1][699], -5 - 699);
    EXPECT_EQ(Working(2), std::vector<std::int32_t>(700, 0));
}

TEST_F(ImportTest, MiniSeedWithOneDamagedChannelIsRefused) {
    MiniSeedRecordFields s;
    state.aSlot[0].path = dir.Write("z.mseed", MakeMiniSeedChannel(s, 500, 0));
    // Changed after the first file is written, so only the second has the encoding that is
    // refused. One bad channel stops the whole import, even though the first could be read; the
    // reason counts files from 1.
    s.nEncoding = 30;
    state.aSlot[1].path = dir.Write("n.mseed", MakeMiniSeedChannel(s, 500, 0));
    for (auto& slot : state.aSlot) slot.bNotChosen = false;
    state.aSlot[2].bNotChosen = true;
    state.nFileKind = FileKind::MiniSeed;
    StartLoad(state, frame, LoadMode::Open);
    EXPECT_EQ(frame.messages, (std::vector<std::string>{"Invalid file!"}));
    EXPECT_EQ(frame.reasons,
              (std::vector<std::string>{"file 2, record 1: encoding 30 (SRO) is not supported"}));
    EXPECT_FALSE(state.bRecordingLoaded);
}

// One file of the given channels, their records interleaved, each channel's samples
// nFirst + 1000 k + i; starting at the fields' time.
std::vector<std::uint8_t> ChannelsInOneFile(const std::vector<std::string>& channels,
                                            std::size_t nSamples, MiniSeedRecordFields s = {}) {
    std::vector<std::vector<std::uint8_t>> parts;
    for (std::size_t k = 0; k < channels.size(); ++k) {
        s.channel = channels[k];
        parts.push_back(MakeMiniSeedChannel(s, nSamples, static_cast<std::int32_t>(1000 * k)));
    }
    std::vector<std::uint8_t> file;
    // Takes one 512-byte record from each channel in turn. The length of the first part bounds the
    // loop for all of them, so the channel list must not be empty and the parts must be equally
    // long, a multiple of 512. Equal sample counts and steps see to that here.
    for (std::size_t at = 0; at < parts[0].size(); at += 512)
        for (const auto& part : parts)
            file.insert(file.end(), part.begin() + static_cast<std::ptrdiff_t>(at),
                        part.begin() + static_cast<std::ptrdiff_t>(at + 512));
    return file;
}

TEST_F(ImportTest, MiniSeedAppendContinuesEachChannelByItsCode) {
    // The kind is set to Native on purpose: the content overrides it, as the check on nFileKind
    // shows.
    LoadKind(FileKind::Native,
             dir.Write("day.mseed", ChannelsInOneFile({"HHE", "HHZ", "HHN"}, 800)));
    ASSERT_TRUE(frame.messages.empty()) << frame.messages.front();
    ASSERT_EQ(state.nFileKind, FileKind::MiniSeed) << "told by the content";
    const RecordingInfo& r = state.Recording();
    EXPECT_EQ(r.aChannelCode[0], "XX.ST1.00.HHZ");
    EXPECT_EQ(r.aChannelCode[2], "XX.ST1.00.HHE");
    // Channels are sorted into Z, N, E whatever their order in the file. HHZ was second, so its
    // samples start at 1000 and index 5 holds 1005.
    EXPECT_EQ(state.buffers.working[0][5], 1005) << "Z was the file's second channel";

    // The next file holds the channels in another order; the import's own file is not read.
    MiniSeedRecordFields later;
    // Moves the start on by the 800 samples already loaded, so the second file follows the first
    // without a gap or overlap.
    AdvanceStart(later, 800);
    const std::string next =
        dir.Write("next.mseed", ChannelsInOneFile({"HHN", "HHZ", "HHE"}, 400, later));
    // With the first file deleted, the append can succeed only if the earlier samples come from
    // memory.
    std::remove(dir.File("day.mseed").c_str());
    Load(next, LoadMode::Append);
    ASSERT_TRUE(frame.messages.empty()) << frame.messages.front();
    EXPECT_EQ(r.nSamples, 1200u);
    // In the second file HHN starts at 0, HHZ at 1000 and HHE at 2000. Joining by position would
    // put the 0 of HHN here; joining by code gives 1000.
    EXPECT_EQ(state.buffers.working[0][800], 1000) << "Z continues with Z";
    EXPECT_EQ(state.buffers.working[1][800], 0) << "N continues with N";
    EXPECT_EQ(state.buffers.working[2][801], 2001) << "E continues with E";
}

// An append is checked in full before it touches the recording, so each refusal must leave the
// snapshot equal. The frame keeps its messages between rows and is cleared for each one.
TEST_F(ImportTest, MiniSeedAppendRefusesOtherChannelsAndOtherKinds) {
    LoadKind(FileKind::Native, dir.Write("z.mseed", ChannelsInOneFile({"HHZ", "HHN"}, 400)));
    ASSERT_TRUE(frame.messages.empty()) << frame.messages.front();
    const auto before = Take();
    struct Row {
        const char* name;
        std::vector<std::uint8_t> file;
        const char* szReason;
    };
    for (const Row& row : {
             // BHN ends in the same letter as the recording's HHN, so this shows that the whole
             // code is compared. The matching HHZ in the same file doesn't rescue the append.
             Row{.name = "another channel",
            .file = ChannelsInOneFile({"HHZ", "BHN"}, 400),
            .szReason = "the file holds channel XX.ST1.00.BHN, which the recording does not have"},
             Row{.name = "a native file",
             .file = MakeNativeFile({}),
             .szReason = "the file to append is a Native file; only a MiniSEED file can "
                         "continue this recording"},
         }) {
        SCOPED_TRACE(row.name);
        frame.messages.clear();
        frame.reasons.clear();
        Load(dir.Write("next", row.file), LoadMode::Append);
        EXPECT_EQ(frame.messages, std::vector<std::string>{"Invalid file!"});
        EXPECT_EQ(frame.reasons, std::vector<std::string>{row.szReason});
        EXPECT_TRUE(Take() == before);
    }
}

// An appended file with fewer channels keeps the recording's channels; the missing one is
// filled and marked as such.
TEST_F(ImportTest, AppendWithFewerChannelsKeepsTheRecordingsChannels) {
    NativeFileFields three;
    three.nInstants = 100;
    Load(WriteNative("a.r01", three), LoadMode::Open);
    NativeFileFields one = three;
    one.nChannels = 1;
    one.nInstants = 50;
    Load(WriteNative("b.r02", one), LoadMode::Append);
    ASSERT_TRUE(frame.messages.empty()) << frame.messages.front();
    const RecordingInfo& r = state.Recording();
    EXPECT_EQ(r.nChannels, 3);
    EXPECT_EQ(r.nSamples, 150u);
    // Index 120 lies in the appended stretch, 100 to 149, where the one-channel file has nothing
    // for this channel; it is filled with 0.
    EXPECT_EQ(state.buffers.working[2][120], 0);
    // One entry for each of the two channels the second file lacks. The range begins at the old
    // length of 100 and spans the 50 appended instants.
    ASSERT_EQ(state.filled.size(), 2u);
    EXPECT_EQ(state.filled[0].nChannel, 2u);
    EXPECT_EQ(state.filled[0].nFirst, 100u);
    EXPECT_EQ(state.filled[0].nCount, 50u);
}

TEST_F(ImportTest, AsciiOpensByItsName) {
    std::string text;
    // Three columns make two channels: the first column is not stored as samples, so working[0]
    // holds the second column and working[1] the constant 7. Values keep their sign, as -29999
    // shows.
    for (int i = 0; i < 30000; ++i) text += std::to_string(i) + " " + std::to_string(-i) + " 7\r\n";
    LoadKind(FileKind::Ascii, dir.Write("STATION_050314_103000.a01",
                                        std::vector<std::uint8_t>(text.begin(), text.end())));
    ASSERT_TRUE(frame.messages.empty()) << frame.messages.front();
    const RecordingInfo& r = state.Recording();
    // The caption takes five characters of the STATION part of the name. At the expected rate of
    // 50 the 30000 lines span 600 s.
    EXPECT_EQ(frame.caption, "[STATI]");
    EXPECT_EQ(r.nSamplingRate, 50u);
    EXPECT_EQ(r.nChannels, 2);
    EXPECT_EQ(r.nSamples, 30000u);
    EXPECT_EQ(state.buffers.working[0][29999], -29999);
    EXPECT_EQ(state.buffers.working[1][5], 7);
}

// The start date of an ASCII file comes from its name. This name has none, so the date stays at
// zeros and the load stops with the date message and not with the general one.
TEST_F(ImportTest, AsciiWithABadNameFailsTheDateCheck) {
    const std::string text = "0 1\r\n59999 1\r\n";
    LoadKind(FileKind::Ascii,
             dir.Write("rec.a01", std::vector<std::uint8_t>(text.begin(), text.end())));
    ASSERT_EQ(frame.messages.size(), 1u);
    EXPECT_EQ(frame.messages[0], "Invalid date stamp 00/00/00!\r\nThe file may be corrupted!");
}

TEST_F(ImportTest, MiniSeedCommandImportsOnlyTheChosenChannels) {
    // The command must rewrite all three slots from the dialog's answer. If it only added the new
    // choice, this leftover would be read as a chosen channel with no path.
    state.aSlot[0].bNotChosen = false;  // left from an earlier import
    frame.miniSeedChoice = {"", dir.Write("n.mseed", MakeMiniSeedChannel({}, 450, 3)), ""};
    frame.bMiniSeedOpen = true;
    ImportMiniSeedCommand(state, frame);
    EXPECT_EQ(frame.nMiniSeedDialogs, 1);
    EXPECT_EQ(state.nFileKind, FileKind::MiniSeed);
    EXPECT_TRUE(state.aSlot[0].bNotChosen);
    EXPECT_FALSE(state.aSlot[1].bNotChosen);
    EXPECT_EQ(state.aSlot[2].bNotChosen, 1);
    EXPECT_TRUE(state.bFullInterface);
    ASSERT_TRUE(state.bRecordingLoaded);
    EXPECT_EQ(state.Recording().nSamples, 450u);
    EXPECT_EQ(frame.status[0], "Ready");
}

TEST_F(ImportTest, MiniSeedCommandCancelledImportsNothing) {
    const std::string path = dir.Write("z.mseed", MakeMiniSeedChannel({}, 450, 3));
    // Paths are filled in although the dialog is cancelled, so only the cancel itself can prevent
    // the import. The interface must not switch to its full form either.
    frame.miniSeedChoice = {path, path, path};
    frame.bMiniSeedOpen = false;
    ImportMiniSeedCommand(state, frame);
    EXPECT_FALSE(state.bRecordingLoaded);
    EXPECT_FALSE(state.bFullInterface);
    EXPECT_TRUE(frame.messages.empty());
    // The next opening starts with no channel chosen.
    frame.miniSeedChoice = {};
    // The second opening is confirmed with three empty paths. That counts as no choice: the slots
    // are all marked not chosen and the command ends without a load or a message.
    frame.bMiniSeedOpen = true;
    ImportMiniSeedCommand(state, frame);
    for (const auto& slot : state.aSlot) EXPECT_EQ(slot.bNotChosen, 1);
    EXPECT_FALSE(state.bRecordingLoaded) << "Open without a file imports nothing";
    EXPECT_TRUE(frame.messages.empty());
}

// Each kind from its command to the header view: the file dialog of its filter (none for
// MiniSEED), then the rows the "Header" window gets.
TEST_F(ImportTest, EachKindByItsCommandThenItsHeaderRows) {
    auto pr2 = MakePr2(3, 12 * 10);
    // The two bytes are read low byte first and appear as 1234 in the Verify1 row. The spare bytes
    // are shown in pairs in file order, so 9A 00 stays 9a00 and isn't swapped.
    pr2[42] = 0x34;
    pr2[43] = 0x12;
    const std::uint8_t abSpare[] = {0x9A, 0x00, 0x01, 0xFF, 0x10, 0x20, 0x30, 0x40};
    std::copy(std::begin(abSpare), std::end(abSpare), pr2.begin() + 60);
    const std::string pr2Path = dir.Write("rec.m01", pr2);
    const std::string text = "0 1 2 3\r\n59999 4 5 6\r\n";
    const std::string asciiPath =
        dir.Write("ST1_050314_103000.a01", std::vector<std::uint8_t>(text.begin(), text.end()));
    MiniSeedRecordFields s;
    // 2016 is a leap year, so day 60 is 29 February (31 + 29); in another year it would be 1
    // March. This makes the date in the header row depend on the year.
    s.nDayOfYear = 60;
    s.nYear = 2016;
    s.nTenThousandths = 57;
    const std::string seedPath = dir.Write("z.mseed", MakeMiniSeedChannel(s, 900, 10));

    struct Case {
        const char* szName;
        std::function<void()> command;
        std::vector<unsigned char> fileDialogKinds;
        // Only the rows named here are compared, by their index; nRows checks the length of the
        // list as a whole, so a row added or dropped still fails the test.
        std::vector<std::pair<std::size_t, HeaderRow>> rows;  // some rows, by number
        std::size_t nRows;
    };
    // The commands capture the local paths, state and frame by reference and run within this test,
    // while those still exist.
    const Case cases[] = {
        {.szName = "EarthData",
         .command =
             [&] {
                 frame.chosenFiles = {pr2Path};
                 OpenCommand(state, frame, FileKind::EarthData);
             },
         .fileDialogKinds = {FileKind::EarthData},
         .rows = {{8, {"Verify1", ": 1234"}},
                  {17, {"Spare", ": 9a00 01ff 1020 3040"}},
                  {20, {"sizeofCHA", ": 5"}},
                  {28, {"sizeofDAT", ": 120"}}},
         .nRows = 29},
        {.szName = "Ascii",
         .command =
             [&] {
                 frame.chosenFiles = {asciiPath};
                 OpenCommand(state, frame, FileKind::Ascii);
             },
         .fileDialogKinds = {FileKind::Ascii},
         .rows = {},
         .nRows = 0},
        {.szName = "MiniSeed",
         .command =
             [&] {
                 frame.miniSeedChoice = {seedPath, "", ""};
                 frame.bMiniSeedOpen = true;
                 ImportMiniSeedCommand(state, frame);
             },
         .fileDialogKinds = {},
         .rows = {{6, {"julian day", ": 60 (29/02/2016)"}},
                  {7, {"start time", ": 10:30:00.5"}},
                  {15, {"encoding", ": STEIM 1 Compression (val:10)"}},
                  {16, {"byte order", ": Little endian (val:0)"}},
                  {17, {"record length", ": 512"}},
                  {18, {"frame count", ": 3"}}},
         .nRows = 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // The cases share one frame, so the recorded dialogs and windows are cleared before each
        // command; otherwise the counts below would include those of the case before.
        frame.fileDialogKinds.clear();
        frame.headerWindows.clear();
        c.command();
        ASSERT_TRUE(frame.messages.empty()) << frame.messages.front();
        ASSERT_TRUE(state.bRecordingLoaded);
        EXPECT_EQ(frame.fileDialogKinds, c.fileDialogKinds);
        ShowHeaderView(state, frame);
        // ASCII has no header rows, yet the view still opens one window, with an empty list.
        ASSERT_EQ(frame.headerWindows.size(), 1u);
        const auto& rows = frame.headerWindows[0];
        ASSERT_EQ(rows.size(), c.nRows);
        for (const auto& [n, row] : c.rows) EXPECT_EQ(rows[n], row) << "row " << n;
    }
}

TEST_F(ImportTest, CommandLineChannelFilesFillTheSlotsInOrder) {
    // No files named a and b are needed, as this step only records the paths and marks the slots;
    // reading comes later. The slot without a path has to be marked not chosen.
    ChooseMiniSeedChannels(state, {"a", "b"});
    EXPECT_EQ(state.nFileKind, FileKind::MiniSeed);
    EXPECT_EQ(state.aSlot[0].path, "a");
    EXPECT_EQ(state.aSlot[1].path, "b");
    EXPECT_EQ(state.aSlot[0].bNotChosen, 0);
    EXPECT_FALSE(state.aSlot[1].bNotChosen);
    EXPECT_EQ(state.aSlot[2].bNotChosen, 1);
}

TEST(ForeignDetection, TellsEachKind) {
    TempFolder dir;
    EXPECT_EQ(DetectFileKindOfFile(dir.Write("a.m01", MakePr2(3, 12))), FileKind::EarthData);
    EXPECT_EQ(DetectFileKindOfFile(dir.Write("b.m01", MakePr2(3, 12, "SSM"))), FileKind::EarthData);
    EXPECT_EQ(DetectFileKindOfFile(dir.Write("c.mseed", MakeMiniSeedChannel({}, 10, 0))),
              FileKind::MiniSeed);
    MiniSeedRecordFields big;
    // The byte order is set twice: once for how the builder writes the fields and once for the
    // value stored in the record. Detection must accept this order as well as the little-endian
    // one.
    big.bBigEndian = true;
    big.nByteOrder = 1;
    EXPECT_EQ(DetectFileKindOfFile(dir.Write("d.mseed", MakeMiniSeedRecord(big, {}))),
              FileKind::MiniSeed);
    MiniSeedRecordFields noB1000;
    noB1000.nBlocketteType = 100;
    // A data record without blockette 1000 is MiniSEED too: its reader says what it makes of it.
    EXPECT_EQ(DetectFileKindOfFile(dir.Write("e.mseed", MakeMiniSeedRecord(noB1000, {}))),
              FileKind::MiniSeed);
    EXPECT_EQ(DetectFileKindOfFile(dir.Write("ST1_050314_103000.a01", {'0', ' ', '1'})),
              FileKind::Ascii);
    // The same three bytes were taken as ASCII under the dated name above, so for this kind the
    // name decides. Without the date and time parts the result is empty.
    EXPECT_FALSE(DetectFileKindOfFile(dir.Write("ST1.a01", {'0', ' ', '1'})));
    // The content comes first: a PR2 file keeps its kind whatever its name.
    EXPECT_EQ(DetectFileKindOfFile(dir.Write("ST1_050314_103000.m01", MakePr2(1, 4))),
              FileKind::EarthData);
}

}  // namespace
