// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>

#include "core/formats/KindReader.h"
#include "core/formats/native/NativeRecorderFile.h"
#include "support/NativeFile.h"

using namespace tremvik;

namespace {

// Fills a slot as if the bytes had been read from a file. The length is taken before the move,
// because the vector's size is not to be relied on afterwards.
RecordingInfo SlotWith(std::vector<std::uint8_t> bytes) {
    RecordingInfo slot;
    slot.nFileLength = static_cast<std::uint32_t>(bytes.size());
    slot.fileBytes = std::move(bytes);
    return slot;
}

// Zeroed arrays let a test tell a channel that was not written from one that was. Their length n
// is also the most instants ReadData may store.
std::array<SampleArray, 3> RawArrays(std::size_t n) {
    std::array<SampleArray, 3> raw;
    for (auto& a : raw) a.AllocateZeroed(n);
    return raw;
}

}  // namespace

TEST(NativeRecorderFileHeader, DecodesEveryField) {
    NativeFileFields fields;
    fields.station = "BERG";
    fields.nChannels = 2;
    fields.nSamplingRate = 250;
    fields.nInstants = 10;
    const RecordingInfo slot = SlotWith(MakeNativeFile(fields));
    NativeHeader h;
    ASSERT_TRUE(NativeRecorderFile().ReadHeader(slot, h));
    EXPECT_EQ(h.headerId, "HEADER1");
    EXPECT_EQ(h.stationId, "BERG");
    EXPECT_EQ(h.hardwareVersion, "0102");
    EXPECT_EQ(h.softwareVersion, "0304");
    EXPECT_EQ(h.latitude, "N59.9139000");
    EXPECT_EQ(h.longitude, "E010.7522000");
    EXPECT_EQ(h.nChannels, 2);
    EXPECT_EQ(h.nSamplingRate, 250);
    // This 10 does not come from the 10 instants above; the next test shows the same value for
    // another count.
    EXPECT_EQ(h.nFileDuration, 10);
    EXPECT_EQ(h.nSupplyVoltage, 12400);
    EXPECT_EQ(h.nDay, 5);
    EXPECT_EQ(h.nMonth, 3);
    EXPECT_EQ(h.nYear, 14);
    EXPECT_EQ(h.nHour, 10);
    EXPECT_EQ(h.nMinute, 30);
    EXPECT_EQ(h.nSecond, 15);
    // Ten instants of two channels at 3 bytes a sample make 60 bytes.
    EXPECT_EQ(h.nDataSize, 10 * 2 * 3);
}

TEST(NativeRecorderFileHeader, FileDurationIsAlwaysTen) {
    NativeFileFields fields;
    fields.nInstants = 100000;
    NativeHeader h;
    ASSERT_TRUE(NativeRecorderFile().ReadHeader(SlotWith(MakeNativeFile(fields)), h));
    EXPECT_EQ(h.nFileDuration, 10);
}

// Two raw characters for a date field, which need not be digits, and the number they should give.
struct TwoDigitCase {
    const char* name;
    const char* text;
    int nValue;
};

class NativeRecorderFileTwoDigitText : public ::testing::TestWithParam<TwoDigitCase> {};

// The rules are those of atoi: leading blanks are skipped, a sign is taken, reading stops at the
// first other character, and text without digits gives 0. So "1a" is 1, " 7" is 7 and "+4" is 4.
TEST_P(NativeRecorderFileTwoDigitText, ConvertsLikeAtoi) {
    const TwoDigitCase& tc = GetParam();
    NativeFileFields fields;
    // The date is six characters in the order day, month, year, so "05" gives 050314. Only the day
    // varies; the rest stays valid.
    fields.date = std::string(tc.text, 2) + "0314";
    NativeHeader h;
    ASSERT_TRUE(NativeRecorderFile().ReadHeader(SlotWith(MakeNativeFile(fields)), h));
    EXPECT_EQ(h.nDay, static_cast<std::uint8_t>(tc.nValue));
}

INSTANTIATE_TEST_SUITE_P(
    Day, NativeRecorderFileTwoDigitText,
    ::testing::Values(TwoDigitCase{.name = "Digits", .text = "05", .nValue = 5},
                      TwoDigitCase{.name = "TwoDigits", .text = "31", .nValue = 31},
                      TwoDigitCase{.name = "DigitThenLetter", .text = "1a", .nValue = 1},
                      TwoDigitCase{.name = "TwoBlanks", .text = "  ", .nValue = 0},
                      TwoDigitCase{.name = "BlankThenDigit", .text = " 7", .nValue = 7},
                      TwoDigitCase{.name = "Letters", .text = "xy", .nValue = 0},
                      TwoDigitCase{.name = "Plus", .text = "+4", .nValue = 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NativeRecorderFileHeader, StationIdStopsAtNulOrAfterEightCharacters) {
    NativeFileFields fields;
    // The length of 9 is given because a plain literal would end at the NUL, and the letters
    // behind it would never reach the file.
    fields.station = std::string("ABCD\0XYZW", 9);
    NativeHeader h;
    ASSERT_TRUE(NativeRecorderFile().ReadHeader(SlotWith(MakeNativeFile(fields)), h));
    EXPECT_EQ(h.stationId, "ABCD");

    // Nine characters for a field of eight: the last is cut off, and no NUL is needed to end the
    // name.
    fields.station = "NINECHARS";
    ASSERT_TRUE(NativeRecorderFile().ReadHeader(SlotWith(MakeNativeFile(fields)), h));
    EXPECT_EQ(h.stationId, "NINECHAR");
}

// The function changes a valid file's bytes in place, and kind is the reason the pipeline's reader
// should give for refusing the result.
struct RefusedHeaderCase {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    RefusalKind kind;  // as the pipeline's reader reports it
};

class NativeRecorderFileRefusedHeader : public ::testing::TestWithParam<RefusedHeaderCase> {};

// Tests the same bytes at two levels. ReadHeader only says no and must not touch the header, while
// NativeKindReader also says why: a wrong magic is another format, a file too short for the header
// is damaged, and a channel count outside 1 to 3 is unsupported.
TEST_P(NativeRecorderFileRefusedHeader, LeavesTheHeaderAsItWas) {
    std::vector<std::uint8_t> bytes = MakeNativeFile(NativeFileFields{});
    GetParam().damage(bytes);
    NativeHeader h;
    // Values that a valid file from the helper would not give, so a header filled in part before
    // the refusal would be noticed.
    h.stationId = "KEPT";
    h.nSamplingRate = 77;
    EXPECT_FALSE(NativeRecorderFile().ReadHeader(SlotWith(bytes), h));
    EXPECT_EQ(h.stationId, "KEPT");
    EXPECT_EQ(h.nSamplingRate, 77);

    FileSlots slots;
    slots[0] = SlotWith(bytes);
    HeaderRecords headers;
    ReadReport report;
    EXPECT_FALSE(NativeKindReader().ReadHeaders(slots, {}, headers, report));
    EXPECT_EQ(report.kind, GetParam().kind) << report.strReason;
}

INSTANTIATE_TEST_SUITE_P(Damage, NativeRecorderFileRefusedHeader,
                         ::testing::Values(RefusedHeaderCase{.name = "ByteSevenNotNul",
                                                             .damage = [](auto& b) { b[7] = ' '; },
                                                             .kind = RefusalKind::NotThisFormat},
                                           RefusedHeaderCase{.name = "LowerCaseMagic",
                                                             .damage = [](auto& b) { b[0] = 'h'; },
                                                             .kind = RefusalKind::NotThisFormat},
                                           RefusedHeaderCase{.name = "Empty",
                                                             .damage = [](auto& b) { b.clear(); },
                                                             .kind = RefusalKind::Damaged},
                                           RefusedHeaderCase{.name = "OnlyTheMagic",
                                                             .damage = [](auto& b) { b.resize(8); },
                                                             .kind = RefusalKind::Damaged},
                                           RefusedHeaderCase{
                                               .name = "HeaderCutAt127",
                                               .damage = [](auto& b) { b.resize(127); },
                                               .kind = RefusalKind::Damaged},
                                           RefusedHeaderCase{.name = "NoChannels",
                                                             .damage = [](auto& b) { b[65] = 0; },
                                                             .kind = RefusalKind::Unsupported},
                                           RefusedHeaderCase{.name = "FourChannels",
                                                             .damage = [](auto& b) { b[65] = 4; },
                                                             .kind = RefusalKind::Unsupported},
                                           RefusedHeaderCase{.name = "TwoHundredChannels",
                                                             .damage = [](auto& b) { b[65] = 200; },
                                                             .kind = RefusalKind::Unsupported}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NativeRecorderFileHeader, ReadsOnlyTheBytesTheSlotHolds) {
    // nFileLength says more than the array holds: the header must not be read past it.
    std::vector<std::uint8_t> bytes = MakeNativeFile({});
    // The 100 bytes left keep the magic and the channel count but end before the header's 128
    // bytes do.
    bytes.resize(100);
    RecordingInfo slot = SlotWith(bytes);
    // Set after SlotWith, which writes the true length into this field.
    slot.nFileLength = 100000;
    NativeHeader h;
    EXPECT_FALSE(NativeRecorderFile().ReadHeader(slot, h));
}

// The three bytes of one sample in file order, lowest first, and the count they make.
struct SampleBytesCase {
    const char* name;
    std::uint8_t b0, b1, b2;
    std::int32_t nValue;
};

class NativeRecorderFileSampleBytes : public ::testing::TestWithParam<SampleBytesCase> {};

// The count is b0 + 256 * b1 + 65536 * b2 with no sign: 00 00 80 gives 128 * 65536 = 8388608. The
// zero level stays in the raw value and is not taken off here.
TEST_P(NativeRecorderFileSampleBytes, AreUnsigned24BitLittleEndian) {
    const SampleBytesCase& tc = GetParam();
    NativeFileFields fields;
    fields.nChannels = 1;
    // With no instants the helper writes a header only, so the three bytes added below are the
    // file's single sample.
    fields.nInstants = 0;
    std::vector<std::uint8_t> bytes = MakeNativeFile(fields);
    bytes.insert(bytes.end(), {tc.b0, tc.b1, tc.b2});
    const RecordingInfo slot = SlotWith(bytes);
    NativeHeader h;
    ASSERT_TRUE(NativeRecorderFile().ReadHeader(slot, h));
    auto raw = RawArrays(4);
    // The array has room for 4 instants but the data holds one group, so the count returned must
    // come from the data.
    ASSERT_EQ(NativeRecorderFile().ReadData(slot, h, raw), 1u);
    EXPECT_EQ(raw[0][0], tc.nValue);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, NativeRecorderFileSampleBytes,
    ::testing::Values(
        SampleBytesCase{.name = "ZeroLevel", .b0 = 0x00, .b1 = 0x00, .b2 = 0x80, .nValue = 8388608},
        SampleBytesCase{.name = "Largest", .b0 = 0xFF, .b1 = 0xFF, .b2 = 0xFF, .nValue = 16777215},
        SampleBytesCase{.name = "One", .b0 = 0x01, .b1 = 0x00, .b2 = 0x00, .nValue = 1},
        SampleBytesCase{.name = "Zero", .b0 = 0x00, .b1 = 0x00, .b2 = 0x00, .nValue = 0},
        SampleBytesCase{
            .name = "ByteOrder", .b0 = 0x56, .b1 = 0x34, .b2 = 0x12, .nValue = 0x123456},
        SampleBytesCase{
            .name = "BelowZeroLevel", .b0 = 0xFF, .b1 = 0xFF, .b2 = 0x7F, .nValue = 8388607}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NativeRecorderFileData, TwoChannelsInterleaveInGroupsOfSixBytes) {
    NativeFileFields fields;
    fields.nChannels = 2;
    fields.nInstants = 0;
    std::vector<std::uint8_t> bytes = MakeNativeFile(fields);
    // The 600 bytes make 100 instants of 6 bytes. Steps of 7 repeat only after 256 bytes, so
    // neighbouring bytes differ and a read at a shifted offset gives another value.
    for (int i = 0; i < 600; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 7 + 3));
    const RecordingInfo slot = SlotWith(bytes);
    NativeHeader h;
    ASSERT_TRUE(NativeRecorderFile().ReadHeader(slot, h));
    auto raw = RawArrays(200);
    ASSERT_EQ(NativeRecorderFile().ReadData(slot, h, raw), 100u);
    // Puts the value together from the file's bytes apart from the reader, low byte first.
    auto value = [&](std::size_t at) {
        return std::int32_t(bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16));
    };
    // Instant i starts at 128 + 6 * i, behind the header, with the second channel 3 bytes later:
    // for i = 57 at 470 and 473. The first and last instants are among those checked.
    for (std::size_t i : {0u, 1u, 57u, 99u}) {
        EXPECT_EQ(raw[0][i], value(128 + 6 * i)) << "instant " << i;
        EXPECT_EQ(raw[1][i], value(131 + 6 * i)) << "instant " << i;
    }
    EXPECT_EQ(raw[2][0], 0) << "the third channel is not written";
}

TEST(NativeRecorderFileData, IgnoresAnIncompleteLastGroup) {
    NativeFileFields fields;
    fields.nInstants = 5;
    std::vector<std::uint8_t> bytes = MakeNativeFile(fields);
    bytes.insert(bytes.end(), {1, 2, 3, 4, 5, 6, 7, 8});  // 8 of the 9 bytes of a group
    const RecordingInfo slot = SlotWith(bytes);
    NativeHeader h;
    ASSERT_TRUE(NativeRecorderFile().ReadHeader(slot, h));
    auto raw = RawArrays(10);
    // The file has three channels, so a group takes 9 bytes. The 8 added bytes must not count as a
    // sixth instant, although the arrays have room for it.
    EXPECT_EQ(NativeRecorderFile().ReadData(slot, h, raw), 5u);
    // Index 4 is the last whole instant, so the broken group behind it has not disturbed it.
    EXPECT_EQ(raw[2][4], 8388608 + 4 + 2000);
}

TEST(NativeRecorderFileData, NeverWritesPastTheArrays) {
    NativeFileFields fields;
    fields.nInstants = 50;
    const RecordingInfo slot = SlotWith(MakeNativeFile(fields));
    NativeHeader h;
    ASSERT_TRUE(NativeRecorderFile().ReadHeader(slot, h));
    auto raw = RawArrays(20);
    // The file holds 50 instants and the arrays 20. Reading stops when the arrays are full, and
    // the return value is the number stored, not the number in the file.
    EXPECT_EQ(NativeRecorderFile().ReadData(slot, h, raw), 20u);
}

// A header without data is a valid file: it is read, not refused, and gives a count of 0.
TEST(NativeRecorderFileData, HeaderOnlyFileHasNoSamples) {
    NativeFileFields fields;
    fields.nInstants = 0;
    const RecordingInfo slot = SlotWith(MakeNativeFile(fields));
    NativeHeader h;
    ASSERT_TRUE(NativeRecorderFile().ReadHeader(slot, h));
    EXPECT_EQ(h.nDataSize, 0);
    auto raw = RawArrays(10);
    EXPECT_EQ(NativeRecorderFile().ReadData(slot, h, raw), 0u);
}
