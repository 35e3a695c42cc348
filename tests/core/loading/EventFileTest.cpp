// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "core/formats/eventfile/EventFile.h"
#include "core/loading/LoadEventFile.h"
#include "core/model/TremvikState.h"
#include "support/EventFileBuilder.h"
#include "support/FakeFrame.h"

using namespace tremvik;

namespace {

// Checks how one station block of an event file becomes the current recording. An EventFileBuilder
// assembles the bytes, TakeEventBlock takes the block numbered by state.Recording().nStationBlock,
// and the tests read the result from the recording, the channel buffers and the caption, messages
// and reasons gathered by a FakeFrame. The block number therefore has to be set before the call,
// and builder fields before Bytes(). Further tests send the same bytes through a temporary file
// and LoadEventFile, which also resets the view. Position, station name and start shift are tested
// directly, without a recording being loaded.
TEST(EventFile, BlockPositions) {
    EventFileHeader h;
    // Each block takes 80 bytes more than its samples, so 36000 sample bytes make a stride of
    // 36080. With the 64-byte file header in front, block 2 starts at 64 + 2 * 36080 = 72224.
    h.nBlockSampleBytes = 36000;
    EXPECT_EQ(EventBlockStart(h, 0, 64 + 3 * 36080), 64u);
    EXPECT_EQ(EventBlockStart(h, 2, 64 + 3 * 36080), 72224u);
    EXPECT_FALSE(EventBlockStart(h, 3, 64 + 3 * 36080)) << "beyond the end";
    // The whole block has to fit, not just its start: block 2 still begins inside this file, but
    // its final byte is gone.
    EXPECT_FALSE(EventBlockStart(h, 2, 64 + 3 * 36080 - 1)) << "last byte missing";
    EXPECT_FALSE(EventBlockStart(h, -1, 64 + 3 * 36080));
    // In 32 bits 0xFFFFFFFF + 80 would wrap to 79 and give a small, wrong block size. The position
    // has to be worked out in a wider type for the size check to mean anything.
    h.nBlockSampleBytes = 0xFFFFFFFF;
    EXPECT_FALSE(EventBlockStart(h, 0x7FFFFFFF, 1000)) << "no overflow";
}

// Two separate limits end the name: the first blank, which cuts the 11 characters of the first
// text to 3, and the length of ten, which cuts the 14 of the second. Neither text is terminated
// within the span, so the length passed in is the only other bound.
TEST(EventFile, StationNameEndsBeforeTheBlankAndHasAtMostTenCharacters) {
    const std::string a = "ABC defghij";
    EXPECT_EQ(EventStationName({reinterpret_cast<const std::uint8_t*>(a.data()), a.size()}), "ABC");
    const std::string b = "ABCDEFGHIJKLMN";
    EXPECT_EQ(EventStationName({reinterpret_cast<const std::uint8_t*>(b.data()), b.size()}),
              "ABCDEFGHIJ");
}

// The three blocks differ in name and base value, so taking a neighbouring block would show in the
// caption as well as in the samples. Block numbers count from 0, hence 2 is the last one added.
TEST(EventFile, TakesTheNamedBlockWithItsOffset) {
    EventFileBuilder file;
    file.AddBlock("ONE xx", EventSamples(2000, 3, 1000));
    file.AddBlock("TWO", EventSamples(2000, 3, 5000));
    // The base lies 2000 below 0x800000 so that the values cross that limit within the block:
    // channel index 1 ends at 0x800000 - 2000 + 100 + 1999 = 8388707. A reader that took bit 23
    // for a sign would turn the later samples negative.
    file.AddBlock("ABCDEFGHIJKL", EventSamples(2000, 3, 0x800000 - 2000));
    const std::vector<std::uint8_t> bytes = file.Bytes();
    // 2000 instants of 3 channels at 3 bytes each are 18000 bytes. The expected nSamples of 2000
    // is this division done backwards.
    ASSERT_EQ(file.samples[0].size(), 18000u);

    TremvikState state;
    FakeFrame frame;
    state.Recording().nStationBlock = 2;
    ASSERT_TRUE(TakeEventBlock(state, frame, bytes));
    const RecordingInfo& rec = state.Recording();
    EXPECT_EQ(frame.caption, "[ABCDEFGHIJ]");
    EXPECT_EQ(rec.station, "ABCDEFGHIJ");
    EXPECT_EQ(rec.nSamples, 2000u) << "N 18000 with 3 channels";
    // The offset is only stored at this stage. At 100 samples per second 12000 means 120 s, yet
    // the start checked below is still the unshifted 10:59:30.
    EXPECT_EQ(rec.nSampleOffset, 12000);
    EXPECT_EQ(rec.nSamplingRate, 100u);
    EXPECT_EQ(rec.nChannels, 3);
    EXPECT_EQ(IsoText(rec.start), "2014-12-31T10:59:30.000Z") << "before the start-up shifts it";
    EXPECT_EQ(rec.nStartDay, 31);
    EXPECT_EQ(rec.nStartMonth, 12);
    EXPECT_EQ(rec.nStartYear, 14);
    const ChannelBuffers& buf = state.buffers;
    EXPECT_EQ(buf.working[0][0], 0x800000 - 2000);
    EXPECT_EQ(buf.working[1][1999], 0x800000 - 2000 + 100 + 1999);
    EXPECT_EQ(buf.loaded[2][0], 0x800000 - 2000 + 200);
    // The loaded buffer is sized by rate and not by this block: 180000 samples are 1800 s at 100
    // per second, and the buffer holds double that. The scaled buffer follows the 2000 samples,
    // and the plotted one has a single element more.
    EXPECT_EQ(buf.loaded[0].size(), 2u * 180000) << "twice the capacity of 100 per second";
    EXPECT_EQ(buf.scaled[0].size(), 2000u);
    EXPECT_EQ(buf.plotted[0].size(), 2001u);
    EXPECT_TRUE(frame.messages.empty());
}

TEST(EventFile, SampleBytesAreOffsetBinaryWithoutSignExtension) {
    EventFileBuilder file;
    file.nChannels = 1;
    // The bytes of a sample run from low to high, so 00 00 80 is 0x800000 = 8388608 and 01 00 00
    // is 1. With one channel each group is 3 bytes, and these 9 bytes give 3 samples.
    file.AddBlock("S1 ", {0x00, 0x00, 0x80, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00});
    TremvikState state;
    FakeFrame frame;
    ASSERT_TRUE(TakeEventBlock(state, frame, file.Bytes()));
    EXPECT_EQ(state.buffers.working[0][0], 8388608);
    EXPECT_EQ(state.buffers.working[0][1], 16777215);
    EXPECT_EQ(state.buffers.working[0][2], 1);
    // Channels beyond the file's count still get buffers of usable length, filled with 0, so code
    // that indexes all three needs no special case. The flat value is 0 and not the midpoint
    // 8388608.
    EXPECT_EQ(state.buffers.working[1][0], 0) << "a missing channel is flat";
    EXPECT_EQ(state.buffers.working[2][2], 0);
}

// The sample count is the block's sample bytes divided by the group size, rounded down. Two
// channels of 3 bytes make groups of 6, and the 4 surplus bytes don't complete another one, so the
// count stays at 3.
TEST(EventFile, APartialLastGroupIsNotRead) {
    EventFileBuilder file;
    file.nChannels = 2;
    std::vector<std::uint8_t> bytes = EventSamples(3, 2);
    bytes.resize(bytes.size() + 4, 0x42);  // 40 bytes: three whole groups of 6 and 4 more
    file.AddBlock("LAST", bytes);
    TremvikState state;
    FakeFrame frame;
    ASSERT_TRUE(TakeEventBlock(state, frame, file.Bytes()));
    EXPECT_EQ(state.Recording().nSamples, 3u);
}

// One way to spoil a valid file. The function may change the finished bytes, the block number, or
// the builder; a change to the builder has no effect until the bytes are built again from it. A
// plain function pointer is enough because the lambdas capture nothing.
struct RefusalCase {
    const char* szName;
    void (*modify)(EventFileBuilder&, std::vector<std::uint8_t>&, int& nBlock);
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RefusalCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.szName;
}

class EventFileRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// Starts from a file that would load, so the single change made by the case is what causes the
// refusal. The checks that follow show that validation comes before any write to the recording,
// the buffers or the caption.
TEST_P(EventFileRefusalTest, InvalidFileAndNothingChanges) {
    EventFileBuilder file;
    file.AddBlock("ONE", EventSamples(10, 3));
    std::vector<std::uint8_t> bytes = file.Bytes();
    int nBlock = 0;
    GetParam().modify(file, bytes, nBlock);

    TremvikState state;
    FakeFrame frame;
    state.Recording().nStationBlock = nBlock;
    // A marker from an earlier recording: it survives only if the refused load never reaches the
    // station field.
    state.Recording().station = "OLD";
    EXPECT_FALSE(TakeEventBlock(state, frame, bytes));
    EXPECT_EQ(frame.messages, std::vector<std::string>{"Invalid file!"});
    EXPECT_EQ(frame.caption, "");
    EXPECT_EQ(state.Recording().station, "OLD");
    EXPECT_EQ(state.Recording().nSamples, 0u);
    EXPECT_EQ(state.Recording().nSampleOffset, 0);
    EXPECT_TRUE(state.buffers.working[0].empty());
}

INSTANTIATE_TEST_SUITE_P(
    EventFile, EventFileRefusalTest,
    ::testing::Values(
        RefusalCase{
            .szName = "ShorterThanTheHeader",
            .modify = [](EventFileBuilder&, std::vector<std::uint8_t>& b, int&) { b.resize(63); }},
        RefusalCase{.szName = "BlockBeyondTheEnd",
                    .modify = [](EventFileBuilder&, std::vector<std::uint8_t>&, int& k) { k = 1; }},
        RefusalCase{
            .szName = "NegativeBlock",
            .modify = [](EventFileBuilder&, std::vector<std::uint8_t>&, int& k) { k = -1; }},
        RefusalCase{
            .szName = "SamplesCutShort",
            .modify = [](EventFileBuilder&, std::vector<std::uint8_t>& b, int&) { b.pop_back(); }},
        RefusalCase{.szName = "NLargerThanTheFile",
                    .modify =
                        [](EventFileBuilder& f, std::vector<std::uint8_t>& b, int&) {
                            // Added to the 80 bytes of the block header in 32 bits, this value
                            // would wrap to 64, and a 64-byte block would seem to fit into the
                            // 234-byte file. The bytes are built anew below because they were made
                            // before the field changed.
                            f.nN = 0xFFFFFFF0;
                            b = f.Bytes();
                        }},
        RefusalCase{
            .szName = "NoChannels",
            .modify = [](EventFileBuilder&, std::vector<std::uint8_t>& b, int&) { b[23] = 0; }},
        RefusalCase{
            .szName = "FourChannels",
            .modify = [](EventFileBuilder&, std::vector<std::uint8_t>& b, int&) { b[23] = 4; }},
        RefusalCase{.szName = "Rate128",
                    .modify =
                        [](EventFileBuilder&, std::vector<std::uint8_t>& b, int&) {
                            // The rate is a 16-bit value with its low byte first at offset 21, so
                            // both bytes are written. 128 is an ordinary number but not among the
                            // accepted rates.
                            b[21] = 128;
                            b[22] = 0;
                        }},
        RefusalCase{.szName = "RateZero",
                    .modify =
                        [](EventFileBuilder&, std::vector<std::uint8_t>& b, int&) {
                            b[21] = 0;
                            b[22] = 0;
                        }}),
    [](const auto& info) { return std::string(info.param.szName); });

// The message shown to the user is the same for each refusal, so the cause is in the reason text
// and in the kind. Header values the program doesn't take count as Unsupported, while bytes that
// are missing count as Damaged.
TEST(EventFile, ARefusalSaysWhyInItsReason) {
    // The defaults describe a file that loads, and each row overrides just what it tests.
    // Designated initializers must follow the order of declaration.
    struct Row {
        const char* name;
        std::uint16_t nRate = 100;
        std::uint8_t nChannels = 3;
        int nBlock = 0;
        std::size_t nCut = 0;  // bytes kept, 0: all
        const char* szReason;
        RefusalKind kind;
    };
    // The sizes in the block row come from the file built below: 10 instants of 3 channels are 90
    // bytes, plus 80 makes a block of 170, plus the 64-byte header makes 234. Block 1 would begin
    // exactly at the end.
    const Row rows[] = {
        {.name = "7 per second",
         .nRate = 7,
         .szReason = "the header gives 7 samples per second; the program takes 1, 5, 10,",
         .kind = RefusalKind::Unsupported},
        {.name = "0 per second",
         .nRate = 0,
         .szReason = "gives 0 samples per second",
         .kind = RefusalKind::Unsupported},
        {.name = "four channels",
         .nChannels = 4,
         .szReason = "names 4 channels; 1 to 3",
         .kind = RefusalKind::Unsupported},
        {.name = "block beyond the end",
         .nBlock = 1,
         .szReason = "station block 1 of 170 bytes does not lie within the file of 234 bytes",
         .kind = RefusalKind::Damaged},
        {.name = "no whole header",
         .nCut = 63,
         .szReason = "shorter than the 64-byte header",
         .kind = RefusalKind::Damaged},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EventFileBuilder file;
        // Header fields have to be set before Bytes() is called. The sample data stays at three
        // channels even in the row that names four, so only the header value differs.
        file.nRate = row.nRate;
        file.nChannels = row.nChannels;
        file.AddBlock("ONE", EventSamples(10, 3));
        std::vector<std::uint8_t> bytes = file.Bytes();
        if (row.nCut)
            bytes.resize(row.nCut);
        TremvikState state;
        FakeFrame frame;
        state.Recording().nStationBlock = row.nBlock;
        ReadRefusal refusal;
        EXPECT_FALSE(TakeEventBlock(state, frame, bytes, &refusal));
        EXPECT_EQ(frame.messages, std::vector<std::string>{"Invalid file!"});
        // An assertion that ends the test here, since the lines below index the first reason.
        ASSERT_EQ(frame.reasons.size(), 1u);
        EXPECT_NE(frame.reasons[0].find(row.szReason), std::string::npos) << frame.reasons[0];
        EXPECT_EQ(refusal.kind, row.kind);
        // The caller's refusal and the frame's reason must carry the same text, so neither can
        // drift from the other.
        EXPECT_EQ(refusal.strReason, frame.reasons[0]);
    }
}

TEST(EventFile, AcceptedRatesLoad) {
    for (std::uint16_t nRate : {1, 125, 150, 1000}) {
        EventFileBuilder file;
        file.nRate = nRate;
        file.AddBlock("R", EventSamples(4, 3));
        TremvikState state;
        FakeFrame frame;
        EXPECT_TRUE(TakeEventBlock(state, frame, file.Bytes())) << nRate;
        EXPECT_EQ(state.Recording().nSamplingRate, nRate);
    }
}

// A file in the test's temporary folder, removed at the end.
struct TempFile {
    std::filesystem::path path;
    // The path is made from the run's seed and the name of the current test, so one test can hold
    // only one TempFile at a time: a second would overwrite the first. It needs a running test,
    // because current_test_info() is null outside one. The stream closes when the constructor
    // ends, so the bytes are on disk before a loader opens the path.
    explicit TempFile(const std::vector<std::uint8_t>& bytes) {
        path =
            std::filesystem::temp_directory_path() /
            ("tremvik-event-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".evn");
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    ~TempFile() { std::filesystem::remove(path); }
};

TEST(EventFile, LoadResetsTheViewAndKeepsTheOffset) {
    EventFileBuilder file;
    file.AddBlock("EVS ", EventSamples(3000, 3));
    const TempFile temp(file.Bytes());
    TremvikState state;
    FakeFrame frame;
    // The width must be set before loading because the decimation is derived from it. The view
    // values and the scroll range that follow are deliberately not the defaults, so the checks can
    // tell a reset from a field that was never touched.
    state.nScreenWidth = 1280;
    state.view.nMode = ModeSelect;
    state.view.nScrollPos = 77;
    state.view.dYZoom = 4.0;
    frame.nScrollMax = 99;
    ASSERT_TRUE(LoadEventFile(state, frame, temp.path.string()));
    EXPECT_TRUE(state.bRecordingLoaded);
    EXPECT_TRUE(state.view.bViewReady);
    EXPECT_EQ(state.Recording().bAppendAllowed, 1);
    EXPECT_EQ(state.Recording().nSampleOffset, 12000) << "unlike a load through the pipeline";
    EXPECT_EQ(state.view.nMode, ModeNone);
    EXPECT_EQ(state.view.nScrollPos, 0);
    EXPECT_EQ(state.view.dYZoom, 1.0);
    EXPECT_EQ(frame.nScrollMax, 0);
    // Decimation 4 brings 3000 samples down to 750, which fits 1280 columns; 2 would leave 1500.
    EXPECT_EQ(state.view.nDecimation, 4) << "3000 samples on 1280 columns";
    EXPECT_TRUE(state.Recording().fileBytes.empty()) << "the file bytes are released";
    EXPECT_EQ(frame.caption, "[EVS]");
}

// A file that can't be opened is reported by the return value alone, unlike a file that opens and
// is refused, which produces a message.
TEST(EventFile, UnreadableFileLoadsNothingAndSaysNothing) {
    TremvikState state;
    FakeFrame frame;
    EXPECT_FALSE(LoadEventFile(state, frame, "/nonexistent/folder/event.evn"));
    EXPECT_TRUE(frame.messages.empty());
    EXPECT_FALSE(state.bRecordingLoaded);
}

TEST(EventFile, RefusedFileLeavesTheProgramWithoutARecording) {
    EventFileBuilder file;
    // Only the header claims 7 channels; the block itself is complete, so the refusal comes from
    // the count. It has to pass from the block reader through LoadEventFile with one message and
    // leave both loaded flags false.
    file.nChannels = 7;
    file.AddBlock("BAD", EventSamples(10, 3));
    const TempFile temp(file.Bytes());
    TremvikState state;
    FakeFrame frame;
    EXPECT_FALSE(LoadEventFile(state, frame, temp.path.string()));
    EXPECT_EQ(frame.messages, std::vector<std::string>{"Invalid file!"});
    EXPECT_FALSE(state.bRecordingLoaded);
    EXPECT_FALSE(state.view.bViewReady);
}

// The shift is nOffset / nRate seconds, added to an absolute instant so that carries into hours
// and days need no handling of their own. The fraction must survive: 12050 / 100 is 120.5 s. A
// negative offset moves back: -500 / 100 takes 10:00:00 to 09:59:55.
TEST(EventFile, StartShiftsExactlyByTheOffsetAcrossMidnight) {
    struct Row {
        int h, m, s;
        std::int32_t nOffset;
        std::uint32_t nRate;
        int eh, em, es;
        int ems = 0;  // milliseconds of the shifted start
        int ed = 5;   // its day (the stored day stays 5)
    } rows[] = {
        {.h = 10,
         .m = 59,
         .s = 30,
         .nOffset = 12000,
         .nRate = 100,
         .eh = 11,
         .em = 1,
         .es = 30},  // +120 s
        {.h = 10,
         .m = 59,
         .s = 30,
         .nOffset = 12050,
         .nRate = 100,
         .eh = 11,
         .em = 1,
         .es = 30,
         .ems = 500},  // +120.5 s, exactly
        {.h = 10,
         .m = 59,
         .s = 50,
         .nOffset = 1500,
         .nRate = 100,
         .eh = 11,
         .em = 0,
         .es = 5},  // carries into the hour
        {.h = 23,
         .m = 59,
         .s = 50,
         .nOffset = 2000,
         .nRate = 100,
         .eh = 0,
         .em = 0,
         .es = 10,
         .ed = 6},  // past midnight: the next day
        {.h = 10, .m = 0, .s = 0, .nOffset = -500, .nRate = 100, .eh = 9, .em = 59, .es = 55},
        {.h = 10, .m = 0, .s = 0, .nOffset = 0, .nRate = 100, .eh = 10, .em = 0, .es = 0},
        {.h = 1,
         .m = 0,
         .s = 0,
         .nOffset = 1000000,
         .nRate = 1,
         .eh = 14,
         .em = 46,
         .es = 40,
         .ed = 16},  // +1000000 s, several days
    };
    // The longest row adds 1000000 s, which is 11 days and 13:46:40, so 01:00:00 on day 5 becomes
    // 14:46:40 on day 16.
    for (const Row& row : rows) {
        RecordingInfo rec;
        rec.start = InstantOf({2014, 3, 5, row.h, row.m, row.s, 0});
        // Set apart from the instant, because the two must differ after a shift past midnight:
        // rec.start moves on and this field doesn't.
        rec.nStartDay = 5;
        rec.nSampleOffset = row.nOffset;
        rec.nSamplingRate = row.nRate;
        ShiftStartBySampleOffset(rec);
        const CalendarTime t = CalendarOf(rec.start);
        EXPECT_EQ(t.nDay, row.ed) << row.nOffset;
        EXPECT_EQ(t.nHour, row.eh) << row.nOffset;
        EXPECT_EQ(t.nMinute, row.em) << row.nOffset;
        EXPECT_EQ(t.nSecond, row.es) << row.nOffset;
        EXPECT_EQ(t.nMicrosecond, row.ems * 1000) << row.nOffset;
        EXPECT_EQ(rec.nStartDay, 5) << "the stored date stays for the hand-off record";
    }
}

}  // namespace
