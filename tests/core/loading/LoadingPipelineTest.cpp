// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PipelineFixture.h"

#include "core/shell/CommandIds.h"

using namespace tremvik;

namespace {

// Expected value of sample i on channel ch when a test leaves the `sample` field of
// NativeFileFields unset, so it must stay in step with the pattern WriteNative puts in the file.
// Sample 999 of channel 2 is 8388608 + 999 + 2000 = 8391607. The 1000 step between channels makes
// swapped channels show up. The sum is formed in unsigned arithmetic because i is unsigned, and it
// fits the signed result for the indices used here.
std::int32_t Ramp(std::uint32_t i, int ch) {
    return 8388608 + i + 1000 * ch;
}

}  // namespace

// Follows one open from the file to the screen state: recording fields, header, sample arrays,
// view, then status and menu. The fields not set here come from the defaults of NativeFileFields:
// 3 channels, 100 samples per second and a start of 5 March 2014, 10:30:15.
TEST_F(PipelineTest, OpenMakesTheFileTheRecording) {
    NativeFileFields fields;
    fields.station = "SKAR";
    fields.nInstants = 1000;
    Load(WriteNative("a.r01", fields), LoadMode::Open);

    EXPECT_TRUE(frame.messages.empty());
    EXPECT_EQ(frame.caption, "[SKAR]");
    const RecordingInfo& r = state.Recording();
    EXPECT_TRUE(state.bRecordingLoaded);
    EXPECT_EQ(r.nSamples, 1000u);
    EXPECT_EQ(r.nChannels, 3);
    EXPECT_EQ(r.nSamplingRate, 100u);
    EXPECT_EQ(r.station, "SKAR");
    // The header keeps a two-digit year, 14, while the start time derived from it is in 2014.
    EXPECT_EQ(r.nStartDay, 5);
    EXPECT_EQ(r.nStartMonth, 3);
    EXPECT_EQ(r.nStartYear, 14);
    EXPECT_EQ(IsoText(r.start), "2014-03-05T10:30:15.000Z");
    EXPECT_EQ(r.bAppendAllowed, 1);
    EXPECT_EQ(r.nSampleOffset, 0);
    EXPECT_TRUE(r.fileBytes.empty()) << "the file bytes are released after the load";
    EXPECT_EQ(state.headers.native.stationId, "SKAR");

    const ChannelBuffers& b = state.buffers;
    for (int ch = 0; ch < 3; ++ch) {
        EXPECT_TRUE(b.raw[ch].empty());
        // The loaded and working arrays are sized by the rate, not by the 1000 samples read: 2 *
        // 180000 = 360000 entries. The scaled array follows the sample count, and the plotted
        // array has one entry more.
        EXPECT_EQ(b.loaded[ch].size(), 360000u);
        EXPECT_EQ(b.working[ch].size(), 360000u);
        EXPECT_EQ(b.scaled[ch].size(), 1000u);
        EXPECT_EQ(b.plotted[ch].size(), 1001u);
        // The first two samples and the last one are enough to catch a shifted start, a wrong step
        // between instants or a short read.
        for (std::uint32_t i : {0u, 1u, 999u}) {
            EXPECT_EQ(b.loaded[ch][i], Ramp(i, ch));
            EXPECT_EQ(b.working[ch][i], Ramp(i, ch));
        }
    }
    EXPECT_TRUE(state.view.bViewReady);
    EXPECT_EQ(state.view.dYZoom, 1.0);
    EXPECT_EQ(state.view.nDecimation, 1);
    EXPECT_EQ(frame.status[1], " NORMAL");
    EXPECT_EQ(frame.status[0], "Ready");
    EXPECT_TRUE(frame.IsCommandChecked(Cmd::Normal));
    EXPECT_FALSE(frame.IsCommandChecked(Cmd::Filter));
    EXPECT_GT(frame.nPlotInvalidations, 0);
}

// One sampling rate and the room expected for a single file at that rate. The arrays hold twice
// nCapacity, which leaves room for an append of the same size.
struct CapacityCase {
    const char* name;
    std::uint16_t nRate;
    std::uint32_t nCapacity;
};

class PipelineCapacity : public PipelineTest, public ::testing::WithParamInterface<CapacityCase> {};

// Ten instants are far below each capacity in the table, so the array size can come only from the
// rate and not from the length of the file.
TEST_P(PipelineCapacity, ArraysAreSizedByTheSamplingRate) {
    NativeFileFields fields;
    fields.nSamplingRate = GetParam().nRate;
    fields.nInstants = 10;
    Load(WriteNative("a.r01", fields), LoadMode::Open);
    ASSERT_TRUE(frame.messages.empty());
    EXPECT_EQ(state.buffers.loaded[1].size(), 2 * GetParam().nCapacity);
    EXPECT_EQ(state.buffers.working[2].size(), 2 * GetParam().nCapacity);
}

// The capacity is not simply proportional to the rate. At 100, 250 and 1000 samples per second it
// is 1800 seconds of data, such as 250 * 1800 = 450000, but rates 125 and 1 both get 900000
// entries, which is 7200 seconds at rate 125.
INSTANTIATE_TEST_SUITE_P(
    Rates, PipelineCapacity,
    ::testing::Values(CapacityCase{.name = "Rate100", .nRate = 100, .nCapacity = 180000},
                      CapacityCase{.name = "Rate250", .nRate = 250, .nCapacity = 450000},
                      CapacityCase{.name = "Rate125", .nRate = 125, .nCapacity = 900000},
                      CapacityCase{.name = "Rate1", .nRate = 1, .nCapacity = 900000},
                      CapacityCase{.name = "Rate1000", .nRate = 1000, .nCapacity = 1800000}),
    [](const auto& info) { return std::string(info.param.name); });

// One header the checks must refuse, with the exact message shown. The date is written as day,
// month, year and the time as hour, minute, second, two digits each: "320314" is reported as
// 32/03/14.
struct RefusalCase {
    const char* name;
    std::uint16_t nRate;
    const char* date;
    const char* time;
    const char* message;
    bool bAppendToo = true;  // date and time are checked only when opening
};

class PipelineRefusal : public PipelineTest, public ::testing::WithParamInterface<RefusalCase> {};

// A refused file must leave no trace. A good recording is loaded and its snapshot taken, then the
// bad file is tried as an open and, where the case allows it, as an append, with the snapshot
// compared after each try.
TEST_P(PipelineRefusal, ShowsTheCheckMessageAndKeepsTheRecording) {
    NativeFileFields good;
    good.nInstants = 300;
    Load(WriteNative("good.r01", good), LoadMode::Open);
    ASSERT_TRUE(frame.messages.empty());
    const Snapshot before = Take();

    const RefusalCase& tc = GetParam();
    NativeFileFields bad;
    // Station, channel count, length and samples all differ from the good file, so a value
    // committed before the check fails would show in the snapshot comparison.
    bad.station = "OTHER";
    bad.nSamplingRate = tc.nRate;
    bad.date = tc.date;
    bad.time = tc.time;
    bad.nChannels = 1;
    bad.nInstants = 50;
    bad.sample = [](std::uint32_t, int) { return 5u; };
    // Open comes first, and the append then relies on the good recording having survived it. If
    // the refused open changed the recording, the assertions below would already have reported it.
    for (LoadMode mode : {LoadMode::Open, LoadMode::Append}) {
        if (mode == LoadMode::Append && !tc.bAppendToo)
            continue;
        // Messages pile up in the frame over several loads. Without the clear, the second pass
        // would count two messages instead of one.
        frame.messages.clear();
        Load(WriteNative("bad.r01", bad), mode);
        ASSERT_EQ(frame.messages.size(), 1u);
        EXPECT_EQ(frame.messages[0], tc.message);
        EXPECT_TRUE(Take() == before) << "the refused file changed the recording in memory";
        EXPECT_TRUE(state.Recording().fileBytes.empty());
    }
}

// Date and time are valid in these cases, so the rate is the sole cause of the refusal. bAppendToo
// keeps its default of true, so each case runs for both modes.
INSTANTIATE_TEST_SUITE_P(
    Checks, PipelineRefusal,
    ::testing::Values(
        RefusalCase{.name = "Rate128",
                    .nRate = 128,
                    .date = "050314",
                    .time = "103015",
                    .message = "Invalid sampling rate (128)!\r\nThe file may be corrupted!"},
        RefusalCase{.name = "Rate0",
                    .nRate = 0,
                    .date = "050314",
                    .time = "103015",
                    .message = "Invalid sampling rate (0)!\r\nThe file may be corrupted!"}),
    [](const auto& info) { return std::string(info.param.name); });

// Mostly values just outside the valid range: day 0 and 32, month 13, hour 24, second 60. A blank
// date is read as zeros and reported as 00/00/00. The rate is valid throughout, so the message
// comes from the date or time check.
INSTANTIATE_TEST_SUITE_P(
    OpenChecks, PipelineRefusal,
    ::testing::Values(
        RefusalCase{.name = "Day0",
                    .nRate = 100,
                    .date = "000314",
                    .time = "103015",
                    .message = "Invalid date stamp 00/03/14!\r\nThe file may be corrupted!",
                    .bAppendToo = false},
        RefusalCase{.name = "Day32",
                    .nRate = 100,
                    .date = "320314",
                    .time = "103015",
                    .message = "Invalid date stamp 32/03/14!\r\nThe file may be corrupted!",
                    .bAppendToo = false},
        RefusalCase{.name = "Month13",
                    .nRate = 100,
                    .date = "011314",
                    .time = "103015",
                    .message = "Invalid date stamp 01/13/14!\r\nThe file may be corrupted!",
                    .bAppendToo = false},
        RefusalCase{.name = "BlankDate",
                    .nRate = 100,
                    .date = "      ",
                    .time = "103015",
                    .message = "Invalid date stamp 00/00/00!\r\nThe file may be corrupted!",
                    .bAppendToo = false},
        RefusalCase{.name = "Hour24",
                    .nRate = 100,
                    .date = "050314",
                    .time = "240000",
                    .message = "Invalid time stamp 24/00/00!\r\nThe file may be corrupted!",
                    .bAppendToo = false},
        RefusalCase{.name = "Second60",
                    .nRate = 100,
                    .date = "050314",
                    .time = "235960",
                    .message = "Invalid time stamp 23/59/60!\r\nThe file may be corrupted!",
                    .bAppendToo = false}),
    [](const auto& info) { return std::string(info.param.name); });

// The date and time checked when appending are the opened file's, so a bad date in the
// appended file does not refuse it; another rate does, as it would put every later time wrong.
TEST_F(PipelineTest, AppendChecksTheOpenedFilesDateAndRefusesAnotherRate) {
    NativeFileFields a;
    a.nInstants = 100;
    Load(WriteNative("a.r01", a), LoadMode::Open);
    NativeFileFields b;
    // The date and time stay impossible in both appends below. The first append is refused for its
    // rate, and the second succeeds with the same stamps, which shows that they play no part.
    b.date = "000000";
    b.time = "999999";
    b.nSamplingRate = 200;
    b.station = "BBBB";
    b.nInstants = 40;
    b.sample = [](std::uint32_t i, int) { return 7u + i; };
    const std::uint32_t nRate = state.Recording().nSamplingRate;
    // Guards the test itself: if the default rate were ever 200, the append below would no longer
    // present a different rate.
    ASSERT_NE(nRate, 200u);
    const Snapshot before = Take();
    Load(WriteNative("b.r02", b), LoadMode::Append);
    EXPECT_EQ(frame.messages, std::vector<std::string>{"Invalid file!"});
    EXPECT_EQ(frame.reasons, std::vector<std::string>{"the file has 200 samples per second, "
                                                      "the recording " +
                                                      std::to_string(nRate)});
    EXPECT_TRUE(Take() == before);

    // The same file is written again with the recording's own rate, the one field changed between
    // the refusal and the success.
    frame.messages.clear();
    b.nSamplingRate = static_cast<std::uint16_t>(nRate);
    Load(WriteNative("b.r02", b), LoadMode::Append);
    ASSERT_TRUE(frame.messages.empty());
    const RecordingInfo& r = state.Recording();
    // 100 opened plus 40 appended samples. The start time stays that of the opened file, while the
    // station, caption and native header are taken over from the appended one.
    EXPECT_EQ(r.nSamples, 140u);
    EXPECT_EQ(r.nStartDay, 5) << "the opened file's start";
    EXPECT_EQ(CalendarOf(r.start).nHour, 10);
    EXPECT_EQ(frame.caption, "[BBBB]");
    EXPECT_EQ(r.station, "BBBB");
    // The successful append uses up the permission that the open granted, so a further append is
    // turned away until another file is opened.
    EXPECT_EQ(r.bAppendAllowed, 0);
    // Both sides of the seam: index 99 is the last opened sample, and index 100 is appended sample
    // 0 with value 7. Index 139 is appended sample 39, 7 + 39 = 46.
    EXPECT_EQ(state.buffers.working[0][99], Ramp(99, 0));
    EXPECT_EQ(state.buffers.working[0][100], 7);
    EXPECT_EQ(state.buffers.loaded[2][139], 7 + 39);
    EXPECT_EQ(state.headers.native.stationId, "BBBB") << "the header of the appended file";
    EXPECT_EQ(state.buffers.scaled[0].size(), 140u);
    EXPECT_EQ(state.buffers.plotted[0].size(), 141u);
}

TEST_F(PipelineTest, OnlyOneAppendFollowsAnOpen) {
    NativeFileFields a, b, c;
    a.nInstants = 10;
    b.nInstants = 20;
    c.nInstants = 30;
    // The dialogs hand out these files in order: a for the open, b for the first append, c for the
    // second.
    frame.chosenFiles = {WriteNative("a.r01", a), WriteNative("b.r01", b), WriteNative("c.r01", c)};
    OpenCommand(state, frame, FileKind::Native);
    AppendCommand(state, frame);
    ASSERT_EQ(state.Recording().nSamples, 30u);
    AppendCommand(state, frame);
    EXPECT_EQ(frame.status[0], "A file has already been appended...");
    // Still 10 + 20 samples. The second append shows its dialog and stores the chosen path before
    // it is turned away, but the 30 samples of c are not added.
    EXPECT_EQ(state.Recording().nSamples, 30u);
    EXPECT_EQ(state.Recording().path, dir.File("c.r01")) << "the path chosen last stays";
    // Three dialogs were shown, and both appends ask for the same kind of file as the open did.
    EXPECT_EQ(frame.fileDialogKinds, (std::vector<unsigned char>{1, 1, 1}));
    EXPECT_TRUE(frame.messages.empty());
}

// The open command builds the full interface even though the load itself is refused for its rate
// of 128. An append is therefore possible to ask for with no recording loaded, and it must end in
// a status text instead of joining samples to nothing.
TEST_F(PipelineTest, AppendAfterARefusedFirstOpenAsksForAnOpen) {
    NativeFileFields bad;
    bad.nSamplingRate = 128;
    frame.bStatusBar = false;
    frame.chosenFiles = {WriteNative("bad.r01", bad), WriteNative("b.r01", {})};
    OpenCommand(state, frame, FileKind::Native);
    EXPECT_EQ(frame.nFullInterfaceBuilds, 1);
    EXPECT_TRUE(state.bFullInterface);
    ASSERT_EQ(frame.messages.size(), 1u);
    AppendCommand(state, frame);
    EXPECT_EQ(frame.status[0], "At first, a file must be opened...");
    EXPECT_FALSE(state.bRecordingLoaded);
}

// No file is queued in chosenFiles, which stands for a cancelled dialog. The recording state is
// untouched, but the insert mode and the armed cursor are reset by the command all the same.
TEST_F(PipelineTest, CancelledDialogChangesNothing) {
    // Marks the interface as already built, so the build count below must stay 0.
    state.bFullInterface = true;
    state.view.nMode = ModeInsertP;
    state.view.bCursorArmed = true;
    OpenCommand(state, frame, FileKind::Native);
    EXPECT_EQ(frame.status[0], "Select a file...");
    EXPECT_EQ(frame.nFullInterfaceBuilds, 0);
    EXPECT_EQ(state.view.nMode, ModeNone);
    EXPECT_FALSE(state.view.bCursorArmed);
    EXPECT_FALSE(state.bRecordingLoaded);
}

TEST_F(PipelineTest, SecondOpenDoesNotRebuildTheInterface) {
    frame.chosenFiles = {WriteNative("a.r01", {}), WriteNative("b.r01", {})};
    OpenCommand(state, frame, FileKind::Native);
    OpenCommand(state, frame, FileKind::Native);
    EXPECT_EQ(frame.nFullInterfaceBuilds, 1);
}

TEST_F(PipelineTest, AFileLongerThanTheCapacityIsKeptWhole) {
    NativeFileFields fields;
    fields.nChannels = 1;
    // 182345 samples on one channel, 2345 more than the single-file capacity at 100 samples per
    // second.
    fields.nInstants = 180000 + 2345;
    Load(WriteNative("long.r01", fields), LoadMode::Open);
    ASSERT_TRUE(frame.messages.empty());
    const std::uint32_t n = fields.nInstants;
    EXPECT_EQ(state.Recording().nSamples, n);
    // Room for the file, not twice over: an append grows the arrays when it comes.
    EXPECT_GE(state.buffers.loaded[0].size(), n);
    EXPECT_LT(state.buffers.loaded[0].size(), 2u * n);
    EXPECT_EQ(state.buffers.loaded[0][n - 1], Ramp(n - 1, 0));
    EXPECT_TRUE(state.buffers.working[0].SharesWith(state.buffers.loaded[0]))
        << "unfiltered, the recording is held once";
}

// Growing the arrays must carry the opened samples over and must also leave the working arrays
// showing the grown data. 100 + 400000 samples exceed the 360000 entries made by the open.
TEST_F(PipelineTest, AnAppendedFileLargerThanTheRoomLeftGrowsTheArrays) {
    NativeFileFields a;
    a.nInstants = 100;
    Load(WriteNative("a.r01", a), LoadMode::Open);
    ASSERT_EQ(state.buffers.loaded[0].size(), 360000u);
    NativeFileFields b;
    b.nInstants = 400000;  // more than the opened file's capacity
    // The mask keeps values within 24 bits. The largest here is 399999 * 3 + 2 = 1199999, so the
    // mask changes nothing, and the values lie well below those of Ramp, which sets the two files
    // apart.
    b.sample = [](std::uint32_t i, int ch) { return (i * 3u + ch) & 0xFFFFFFu; };
    Load(WriteNative("b.r01", b), LoadMode::Append);
    ASSERT_TRUE(frame.messages.empty());
    const std::uint32_t n = 400100;
    EXPECT_EQ(state.Recording().nSamples, n);
    for (int ch = 0; ch < 3; ++ch) {
        EXPECT_GE(state.buffers.loaded[ch].size(), n);
        EXPECT_GE(state.buffers.working[ch].size(), n);
        EXPECT_EQ(state.buffers.loaded[ch][99], Ramp(99, ch)) << "the opened file is kept";
        // Index n - 1 = 400099 holds appended sample 399999, after the 100 opened ones: 1199997
        // plus the channel number.
        EXPECT_EQ(state.buffers.loaded[ch][n - 1], std::int32_t((399999u * 3u + ch) & 0xFFFFFF));
        EXPECT_EQ(state.buffers.working[ch][n - 1], state.buffers.loaded[ch][n - 1]);
    }
}

// The arrays exist for three channels whatever the file holds. Code that walks all three can read
// the third one of a two-channel file and finds zeros there.
TEST_F(PipelineTest, ChannelsTheFileLacksHoldZeros) {
    NativeFileFields fields;
    fields.nChannels = 2;
    fields.nInstants = 50;
    Load(WriteNative("two.r01", fields), LoadMode::Open);
    ASSERT_TRUE(frame.messages.empty());
    EXPECT_EQ(state.Recording().nChannels, 2);
    EXPECT_EQ(state.buffers.loaded[1][49], Ramp(49, 1));
    EXPECT_EQ(state.buffers.loaded[2][0], 0);
    EXPECT_EQ(state.buffers.working[2][49], 0);
}

// Covers two failures of the read itself, a missing file and a folder, before any content is
// checked. The message carries the path and the system's own reason.
TEST_F(PipelineTest, AnUnreadableFileIsNamedWithTheReason) {
    Load(WriteNative("a.r01", {}), LoadMode::Open);
    const Snapshot before = Take();
    const std::string missing = dir.File("missing.r01");
    Load(missing, LoadMode::Open);
    ASSERT_EQ(frame.messages.size(), 1u);
    EXPECT_EQ(frame.messages[0],
              "Cannot read the file \"" + missing + "\":\r\nNo such file or directory");
    EXPECT_TRUE(Take() == before);

    frame.messages.clear();
    Load(dir.Path().string(), LoadMode::Append);
    ASSERT_EQ(frame.messages.size(), 1u);
    EXPECT_NE(frame.messages[0].find("It is a folder"), std::string::npos);
    // A failed append does not use up the one append allowed, so the user can choose another file.
    EXPECT_EQ(state.Recording().bAppendAllowed, 1);
}

TEST_F(PipelineTest, APathLongerThanTheRecordHoldsIsRefusedNotCut) {
    // Cutting the path to 259 characters could name another file.
    const std::string longPath = dir.File(std::string(300, 'a') + ".r01");
    // No file is written for this path. The expected reason is the length, not a missing file, so
    // the length has to be checked before the file is looked for.
    Load(longPath, LoadMode::Open);
    ASSERT_EQ(frame.messages.size(), 1u);
    EXPECT_EQ(frame.messages[0],
              CannotReadMessage(longPath, "The path is longer than 259 characters."));
    EXPECT_FALSE(state.bRecordingLoaded);
}

// The kind is told by the content where it can be; a file of no known content and a kind
// without a reader is invalid.
TEST_F(PipelineTest, AFileKindWithoutAReaderIsAnInvalidFile) {
    Load(WriteNative("a.r01", {}), LoadMode::Open);
    const Snapshot before = Take();
    // Three bytes that match no known format, so the kind is taken from nFileKind, which the loop
    // sets to values without a reader.
    const std::string junk = dir.Write("junk.r01", {'x', 'y', 'z'});
    for (std::uint8_t kind : {0, 5, 255}) {
        frame.messages.clear();
        state.nFileKind = kind;
        Load(junk, LoadMode::Open);
        EXPECT_EQ(frame.messages, std::vector<std::string>{"Invalid file!"}) << int(kind);
        EXPECT_TRUE(Take() == before);
    }
}

// The preview of a refused file hands on the reader's kind with its reason, so that a caller
// decides by the kind.
TEST_F(PipelineTest, APreviewOfARefusedFileCarriesTheReadersKind) {
    NativeFileFields fields;
    fields.nChannels = 4;
    RecordingInfo& slot = state.Recording();
    // The bytes are put into the slot by hand, as PreviewLoad works on a file already read. The
    // length must be set with them to match.
    slot.fileBytes = MakeNativeFile(fields);
    slot.nFileLength = static_cast<std::uint32_t>(slot.fileBytes.size());
    state.nFileKind = FileKind::Native;
    LoadPreview preview;
    EXPECT_FALSE(PreviewLoad(state, frame, LoadMode::Open, preview));
    // Four channels are reported as unsupported. The same reason text must reach both the report
    // and the frame.
    EXPECT_EQ(preview.report.kind, RefusalKind::Unsupported);
    EXPECT_EQ(frame.reasons, std::vector<std::string>{preview.report.strReason});
    EXPECT_TRUE(slot.fileBytes.empty()) << "the refusal lets go of the bytes";
}

TEST_F(PipelineTest, LoadingInFilterModeShowsTheRecordingUnfiltered) {
    // The mode and its menu check are set directly, so both must be reset by the load. Otherwise
    // the menu would claim a filter that the traces do not show.
    state.filterMode = FilterMode::Filter;
    frame.checked[Cmd::Filter] = true;
    Load(WriteNative("a.r01", {}), LoadMode::Open);
    EXPECT_EQ(state.filterMode, FilterMode::Normal);
    EXPECT_EQ(frame.status[1], " NORMAL");
    EXPECT_TRUE(frame.IsCommandChecked(Cmd::Normal));
    EXPECT_FALSE(frame.IsCommandChecked(Cmd::Filter));
}

TEST_F(PipelineTest, LoadRemovesThePicks) {
    state.bFullInterface = true;
    Load(WriteNative("a.r01", {}), LoadMode::Open);
    // The picks are set after the first load, since a load clears them. The second load must reset
    // the flag, the sample index to -1, the S-P interval to 0, the status text and the remove
    // command.
    state.picks[Phase::P].bSet = true;
    state.picks[Phase::P].nSample = 12;
    state.picks.dIntervalSP = 3.5;
    frame.status[5] = " P = 10:30:15.120";
    Load(WriteNative("b.r01", {}), LoadMode::Open);
    EXPECT_EQ(state.picks[Phase::P].bSet, 0);
    EXPECT_EQ(state.picks[Phase::P].nSample, -1);
    EXPECT_EQ(state.picks.dIntervalSP, 0.0);
    EXPECT_EQ(frame.status[5], "");
    EXPECT_FALSE(frame.enabled[Cmd::RemoveAll]);
}

// At 100 samples per second, 180000 samples are 1800 seconds. Two such files fill the 360000
// entries exactly, the limit case in which the append needs no growth.
TEST_F(PipelineTest, ThirtyMinutesFillHalfTheArraysAndAnAppendFillsThemAll) {
    NativeFileFields fields;
    fields.nChannels = 1;
    fields.nInstants = 180000;
    Load(WriteNative("a.r01", fields), LoadMode::Open);
    Load(WriteNative("b.r01", fields), LoadMode::Append);
    ASSERT_TRUE(frame.messages.empty());
    EXPECT_EQ(state.Recording().nSamples, 360000u);
    EXPECT_EQ(state.buffers.loaded[0].size(), 360000u);
    // The last entry is sample 179999 of the second file, whose own count starts again at 0:
    // 8388608 + 179999 = 8568607.
    EXPECT_EQ(state.buffers.loaded[0][359999], Ramp(179999, 0));
}
