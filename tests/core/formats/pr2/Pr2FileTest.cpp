// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/formats/KindReader.h"
#include "core/formats/pr2/Pr2File.h"
#include "support/MiniSeedRecordBuilder.h"
#include "support/Pr2FileBuilder.h"

using namespace tremvik;

namespace {

// Checks how Pr2File turns a 456-byte header and the interleaved samples after it into
// EarthDataHeader fields and channel arrays. The header and frame tests build a file image with
// MakePr2, patch bytes at fixed offsets and pass it on through SlotWith. ReadData takes the header
// that ReadHeader decoded, so the header is read first. ConvertEarthDataSample is tested alone,
// and the frame test expects the same scale from whole files. Refusals are checked twice, on
// Pr2File for the verdict and on Pr2KindReader for the kind of refusal.
TEST(EarthDataHeader, DecodesEveryField) {
    auto b = MakePr2(3, 12);
    // Offsets 42 and 50 begin the first and the fifth abVerify pair, as 42 + 2 * 4 = 50. Each pair
    // comes out swapped: 0x34, 0x12 in the file must read as {0x12, 0x34}.
    b[42] = 0x34;
    b[43] = 0x12;
    b[50] = 0xAB;
    b[51] = 0xCD;
    // Unlike the pairs, these bytes keep their file order, and the 0x00 in second place must not
    // end the copy as it would end a text.
    const std::uint8_t spare[8] = {0x9A, 0x00, 0x01, 0xFF, 0x10, 0x20, 0x30, 0x40};
    std::memcpy(&b[60], spare, 8);

    EarthDataHeader h;
    ASSERT_TRUE(Pr2File().ReadHeader(SlotWith(b), h));
    EXPECT_EQ(h.pr2Text, "PR2");
    EXPECT_EQ(h.nSizeofPR2, 456u);
    EXPECT_EQ(h.nBufVersion, 3);
    EXPECT_EQ(h.nAcqVersion, 7);
    EXPECT_EQ(h.nTimeStandard, 2);
    EXPECT_EQ(h.diskId, "DISK-0042");
    EXPECT_EQ(h.nDay, 5);
    EXPECT_EQ(h.nMonth, 3);
    EXPECT_EQ(h.nYear, 14);
    EXPECT_EQ(h.nHour, 10);
    EXPECT_EQ(h.nMinute, 30);
    EXPECT_EQ(h.nSecond, 0);
    EXPECT_EQ(h.abVerify[0], (std::array<std::uint8_t, 2>{0x12, 0x34}));
    EXPECT_EQ(h.abVerify[4], (std::array<std::uint8_t, 2>{0xCD, 0xAB}));
    EXPECT_EQ(h.nDigitisers, 1);
    EXPECT_EQ(h.nComps, 3);
    EXPECT_EQ(h.nSampleRate, 100);
    EXPECT_EQ(h.nFileDuration, 600);
    EXPECT_EQ(h.abSpare,
              (std::array<std::uint8_t, 8>{0x9A, 0x00, 0x01, 0xFF, 0x10, 0x20, 0x30, 0x40}));
    EXPECT_EQ(h.userText, "ST1");
    EXPECT_EQ(h.chaText, "CHA");
    EXPECT_EQ(h.nSizeofCHA, 5);
    EXPECT_EQ(h.modText, "MOD");
    EXPECT_EQ(h.nSizeofMOD, 0x2A);
    EXPECT_EQ(h.nBlockCount, 12);
    EXPECT_EQ(h.nGpsFlags, 3);
    EXPECT_EQ(h.nGpsBlock, -1);
    EXPECT_EQ(h.gpsMessage, "$GPRMC,fix");
    EXPECT_EQ(h.datText, "DAT");
    EXPECT_EQ(h.nSizeofDAT, 12);
}

// One file image and the verdict expected of both readers. An accepted case leaves kind at None,
// which the report must still hold after a successful read.
struct TagCase {
    const char* name;
    std::vector<std::uint8_t> file;
    bool bAccepted;
    RefusalKind kind = RefusalKind::None;  // of a refused one, as the pipeline's reader says
};

class EarthDataAcceptance : public testing::TestWithParam<TagCase> {};

TEST_P(EarthDataAcceptance, AcceptsTaggedWholeHeadersOfOneToThreeChannels) {
    EarthDataHeader h;
    // The accepted images carry a rate of 100, so -7 is still there afterwards only if a refused
    // file leaves the caller's header alone.
    h.nSampleRate = -7;
    EXPECT_EQ(Pr2File().ReadHeader(SlotWith(GetParam().file), h), GetParam().bAccepted);
    EXPECT_EQ(h.nSampleRate, GetParam().bAccepted ? 100 : -7) << "refused: header untouched";

    // ReadHeader gives only true or false. The same bytes therefore go through the kind reader as
    // well, in slot 0, whose report tells a foreign file from a damaged or unsupported one.
    FileSlots slots;
    slots[0] = SlotWith(GetParam().file);
    HeaderRecords headers;
    ReadReport report;
    EXPECT_EQ(Pr2KindReader().ReadHeaders(slots, {}, headers, report), GetParam().bAccepted);
    EXPECT_EQ(report.kind, GetParam().kind) << report.strReason;
}

// A file too short for the header counts as Damaged, even an empty one that has no tag to compare.
// A whole header with another tag is NotThisFormat, and a known tag with a channel count outside 1
// to 3 is Unsupported. The count 0xFFFF would be -1 as a signed 16-bit number, so a check of the
// upper limit alone would then miss it.
std::vector<TagCase> TagCases() {
    auto shortFile = MakePr2(3, 0);
    // MakePr2(3, 0) is the bare header of 456 bytes. One byte less is refused, while HeaderOnly
    // shows that exactly 456 bytes without samples are accepted.
    shortFile.resize(455);
    auto ssm = MakePr2(1, 4, "SSM");
    auto pr2x = MakePr2(1, 4);
    // Byte 3 follows the three letters, so a reader that compared only "PR2" would accept this
    // file.
    pr2x[3] = 'X';
    return {{.name = "Pr2", .file = MakePr2(3, 12), .bAccepted = true},
            {.name = "Ssm", .file = ssm, .bAccepted = true},
            {.name = "Pr2X", .file = pr2x, .bAccepted = false, .kind = RefusalKind::NotThisFormat},
            {.name = "Pr2Lowercase",
             .file = MakePr2(1, 4, "pr2"),
             .bAccepted = false,
             .kind = RefusalKind::NotThisFormat},
            {.name = "HeaderOnly", .file = MakePr2(2, 0), .bAccepted = true},
            {.name = "ShorterThanTheHeader",
             .file = shortFile,
             .bAccepted = false,
             .kind = RefusalKind::Damaged},
            {.name = "Empty", .file = {}, .bAccepted = false, .kind = RefusalKind::Damaged},
            {.name = "NoChannels",
             .file = MakePr2(0, 12),
             .bAccepted = false,
             .kind = RefusalKind::Unsupported},
            {.name = "FourChannels",
             .file = MakePr2(4, 16),
             .bAccepted = false,
             .kind = RefusalKind::Unsupported},
            {.name = "HugeChannelCount",
             .file = MakePr2(0xFFFF, 16),
             .bAccepted = false,
             .kind = RefusalKind::Unsupported}};
}

INSTANTIATE_TEST_SUITE_P(Cases, EarthDataAcceptance, testing::ValuesIn(TagCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EarthDataHeader, DateDigitsReadAsAtoiDoes) {
    auto b = MakePr2(1, 0);
    // Day, month and year take two characters each: "1a" stops at the letter and gives 1, " 7"
    // skips the blank and gives 7, and "-1" keeps its sign.
    std::memcpy(&b[26], "1a 7-1", 6);
    EarthDataHeader h;
    ASSERT_TRUE(Pr2File().ReadHeader(SlotWith(b), h));
    EXPECT_EQ(h.nDay, 1);
    EXPECT_EQ(h.nMonth, 7);
    EXPECT_EQ(h.nYear, -1);
}

TEST(EarthDataHeader, TextsAreCutAtTheirFieldWidths) {
    auto b = MakePr2(1, 0);
    // The twelve letters fill bytes 14 to 25, right up to the date at 26, so the field width has
    // to end the text.
    std::memcpy(&b[14], "ABCDEFGHIJKLMN", 12);  // Disk_ID without a NUL
    std::memcpy(&b[110], "STATION1", 8);        // UserText: 6
    std::memcpy(&b[128], "CHAN", 4);            // 3 characters, no NUL
    std::memcpy(&b[256], "MODE", 4);
    // The field is 72 bytes wide, from 377 to 448, and its last byte is also the first of the DAT
    // tag. The message therefore ends in the D of "DATA", and the tag must still read whole.
    std::memset(&b[377], 'G', 71);  // GpsMessage of full length takes in byte 448
    std::memcpy(&b[448], "DATA", 4);
    EarthDataHeader h;
    ASSERT_TRUE(Pr2File().ReadHeader(SlotWith(b), h));
    EXPECT_EQ(h.diskId, "ABCDEFGHIJKL");
    EXPECT_EQ(h.userText, "STATIO");
    EXPECT_EQ(h.chaText, "CHA");
    EXPECT_EQ(h.modText, "MOD");
    EXPECT_EQ(h.gpsMessage, std::string(71, 'G') + "D");
    EXPECT_EQ(h.datText, "DAT");
}

struct SampleCase {
    const char* name;
    std::uint8_t b[4];
    std::int32_t nExpected;
};

class EarthDataSample : public testing::TestWithParam<SampleCase> {};

// The bytes form a signed 32-bit value in an unusual order: b[0] is bits 24 to 31, b[1] bits 0 to
// 7, b[2] bits 8 to 15 and b[3] bits 16 to 23. The value is divided by 1.19209 and raised by
// 8388608, so 16 gives 13.42 and then 8388621. The fraction is cut after the shift: -1 becomes
// 8388607.16 and so 8388607, where cutting first would give 8388608.
TEST_P(EarthDataSample, ConvertsToTheOffsetBinaryScale) {
    EXPECT_EQ(ConvertEarthDataSample(GetParam().b), GetParam().nExpected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EarthDataSample,
    testing::Values(
        SampleCase{.name = "Sixteen", .b = {0x00, 0x10, 0x00, 0x00}, .nExpected = 8388621},
        SampleCase{.name = "MinusOne", .b = {0xFF, 0xFF, 0xFF, 0xFF}, .nExpected = 8388607},
        SampleCase{.name = "Bit16", .b = {0x00, 0x00, 0x00, 0x01}, .nExpected = 8443583},
        SampleCase{.name = "Zero", .b = {0x00, 0x00, 0x00, 0x00}, .nExpected = 8388608},
        SampleCase{.name = "Largest", .b = {0x7F, 0xFF, 0xFF, 0xFF}, .nExpected = 1809832833},
        SampleCase{.name = "Smallest", .b = {0x80, 0x00, 0x00, 0x00}, .nExpected = -1793055618}),
    [](const auto& info) { return std::string(info.param.name); });

// nDataBytes counts the bytes after the header and nCapacity the samples each channel array can
// take. nFrames is the smaller of nDataBytes / (4 * nComps), rounded down, and nCapacity.
struct FrameCase {
    const char* name;
    std::uint16_t nComps;
    std::size_t nDataBytes;
    std::size_t nCapacity;
    std::uint32_t nFrames;
};

class EarthDataFrames : public testing::TestWithParam<FrameCase> {};

TEST_P(EarthDataFrames, ReadsWholeFramesIntoTheChannelsInUse) {
    const FrameCase& c = GetParam();
    auto b = MakePr2(c.nComps, c.nDataBytes);
    // Sample n of channel k holds V = 1000 * k + n in b1 (low byte) and b2.
    const std::size_t nStride = 4u * c.nComps;
    // Only whole frames are filled. In the partial case 12008 bytes hold 1000 frames of 12 bytes,
    // and the 8 left over must not count as a frame.
    for (std::size_t n = 0; (n + 1) * nStride <= c.nDataBytes; ++n)
        for (std::size_t k = 0; k < c.nComps; ++k) {
            // n stays below 1000, so no value occurs in two channels and a mix-up of channels
            // shows. The largest value, 2999, fits in the two bytes written. For k = 1 and n = 5
            // the value 1005 is 0x03ED, stored as 0xED, 0x03, and is expected as 8389451.
            const std::uint32_t v = static_cast<std::uint32_t>(1000 * k + n);
            b[456 + n * nStride + 4 * k + 1] = static_cast<std::uint8_t>(v);
            b[456 + n * nStride + 4 * k + 2] = static_cast<std::uint8_t>(v >> 8);
        }
    const RecordingInfo info = SlotWith(b);
    Pr2File reader;
    EarthDataHeader h;
    ASSERT_TRUE(reader.ReadHeader(info, h));
    std::array<SampleArray, 3> raw;
    for (auto& a : raw) {
        a.Allocate(c.nCapacity);
        // The scaled values are all positive here, so a -1 marks a sample that was not written.
        // Channels beyond nComps must keep it.
        std::fill(a.begin(), a.end(), -1);
    }
    const std::uint32_t n = reader.ReadData(info, h, raw);
    EXPECT_EQ(n, c.nFrames);
    for (std::size_t k = 0; k < 3; ++k) {
        for (std::size_t i = 0; i < n; ++i) {
            const std::int32_t nExpected =
                k < c.nComps ? static_cast<std::int32_t>((1000.0 * k + i) / 1.19209 + 8388608.0)
                             : -1;
            ASSERT_EQ(raw[k][i], nExpected) << "channel " << k + 1 << " sample " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EarthDataFrames,
    testing::Values(
        FrameCase{.name = "ThreeChannels",
                  .nComps = 3,
                  .nDataBytes = 12 * 1000,
                  .nCapacity = 5000,
                  .nFrames = 1000},
        FrameCase{.name = "TwoChannels",
                  .nComps = 2,
                  .nDataBytes = 8 * 1000,
                  .nCapacity = 5000,
                  .nFrames = 1000},
        FrameCase{.name = "OneChannel",
                  .nComps = 1,
                  .nDataBytes = 4 * 1000,
                  .nCapacity = 5000,
                  .nFrames = 1000},
        FrameCase{.name = "PartialLastFrameDropped",
                  .nComps = 3,
                  .nDataBytes = 12 * 1000 + 8,
                  .nCapacity = 5000,
                  .nFrames = 1000},
        FrameCase{.name = "NoData", .nComps = 3, .nDataBytes = 0, .nCapacity = 5000, .nFrames = 0},
        FrameCase{.name = "CutAtTheCapacity",
                  .nComps = 3,
                  .nDataBytes = 12 * 1000,
                  .nCapacity = 600,
                  .nFrames = 600}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
