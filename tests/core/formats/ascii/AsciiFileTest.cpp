// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/formats/FormatDetection.h"
#include "core/formats/KindReader.h"
#include "core/formats/ascii/AsciiFile.h"

using namespace tremvik;

namespace {

// Exercises the ASCII recording reader on texts built in memory, from decoding down to the checks
// that recognise a file by its name or content. AsciiSlot wraps a text and a path as a
// RecordingInfo, and Read runs ReadHeader and then ReadData on it, so a test compares one Decoded
// value with literal numbers. The header must come first because ReadData takes it as input. Lines
// supplies regular recordings whose samples can be worked out by hand, while the table-driven
// tests write their odd inputs out in full.
RecordingInfo AsciiSlot(const std::string& path, const std::string& text) {
    RecordingInfo info;
    info.path = path;
    info.fileBytes.assign(text.begin(), text.end());
    info.nFileLength = static_cast<std::uint32_t>(text.size());
    return info;
}

// nLines lines "i v1 v2 v3" with the given number of values, each ended by CR LF.
std::string Lines(int nLines, int nValues) {
    std::string text;
    for (int i = 0; i < nLines; ++i) {
        text += std::to_string(i);
        for (int v = 0; v < nValues; ++v) text += " " + std::to_string((v + 1) * 100000 + i - 50);
        text += "\r\n";
    }
    return text;
}

// Holds what one pass through the reader gave. When the header is refused, nSamples stays 0 and
// the channels stay empty, so a test should assert bAccepted before indexing into them.
struct Decoded {
    bool bAccepted = false;
    AsciiHeader header;
    std::uint32_t nSamples = 0;
    std::array<std::vector<std::int32_t>, 3> channels;
};

// The default capacity of 100000 leaves room for the largest text used here, 60000 lines; a test
// of the capacity limit passes a smaller one.
Decoded Read(const std::string& path, const std::string& text, std::size_t nCapacity = 100000) {
    Decoded d;
    const RecordingInfo info = AsciiSlot(path, text);
    AsciiFile reader;
    d.bAccepted = reader.ReadHeader(info, d.header);
    if (!d.bAccepted)
        return d;
    std::array<SampleArray, 3> raw;
    // All three arrays are allocated whatever the channel count, since the copy below reads
    // nSamples entries from each of them.
    for (auto& a : raw) a.AllocateZeroed(nCapacity);
    d.nSamples = reader.ReadData(info, d.header, raw);
    // The copy trusts nSamples to be no larger than nCapacity. It cuts the zeroed tail off, so
    // whole channels can be compared with short vectors.
    for (std::size_t c = 0; c < 3; ++c)
        d.channels[c].assign(raw[c].begin(), raw[c].begin() + d.nSamples);
    return d;
}

// The last line number is 59999, so the file spans 60000 instants; over ten minutes, or 600
// seconds, that makes 100 samples a second.
TEST(AsciiReader, TenMinutesOfThreeChannels) {
    const Decoded d = Read("data\\ST1_050314_103000.a01", Lines(60000, 3));
    ASSERT_TRUE(d.bAccepted);
    EXPECT_EQ(d.header.station, "ST1");
    EXPECT_EQ(d.header.date, "050314");
    EXPECT_EQ(d.header.time, "103000");
    EXPECT_EQ(d.header.nDay, 5);
    EXPECT_EQ(d.header.nMonth, 3);
    // The year stays as the two digits of the name, with no century added.
    EXPECT_EQ(d.header.nYear, 14);
    EXPECT_EQ(d.header.nHour, 10);
    EXPECT_EQ(d.header.nMinute, 30);
    EXPECT_EQ(d.header.nSecond, 0);
    EXPECT_EQ(d.header.nSamplingRate, 100);
    EXPECT_EQ(d.header.nChannels, 3);
    EXPECT_EQ(d.header.nFileDuration, 10);
    EXPECT_EQ(d.nSamples, 60000u);
    // The three probes take the first, the last and a middle instant, each in another channel:
    // 100000 + 0 - 50, 200000 + 59999 - 50 and 300000 + 12345 - 50.
    EXPECT_EQ(d.channels[0][0], 99950);
    EXPECT_EQ(d.channels[1][59999], 259949);
    EXPECT_EQ(d.channels[2][12345], 312295);
}

// One text and the header values its last line should lead to. The rate follows the number that
// line begins with, not how many lines there are: (number + 1) / 600, so 599 gives 1, 29999 gives
// 50 and 59999 gives 100.
struct LastLineCase {
    const char* name;
    std::string text;
    int nChannels, nRate;
    std::uint32_t nSamples;
};

// Carries the cases in which nSamples and the rate are checked separately, because they can
// disagree: the single line numbered 29999 gives a rate of 50 but one sample.
class AsciiLastLine : public testing::TestWithParam<LastLineCase> {};

TEST_P(AsciiLastLine, GivesChannelsAndRate) {
    const Decoded d = Read("ST1_050314_103000.a01", GetParam().text);
    ASSERT_TRUE(d.bAccepted);
    EXPECT_EQ(d.header.nChannels, GetParam().nChannels);
    EXPECT_EQ(d.header.nSamplingRate, GetParam().nRate);
    EXPECT_EQ(d.nSamples, GetParam().nSamples);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AsciiLastLine,
    testing::Values(
        LastLineCase{.name = "TwoValues",
                     .text = Lines(60000, 2),
                     .nChannels = 2,
                     .nRate = 100,
                     .nSamples = 60000},
        LastLineCase{
            .name = "OneValue", .text = Lines(600, 1), .nChannels = 1, .nRate = 1, .nSamples = 600},
        LastLineCase{.name = "HalfTheLines",
                     .text = Lines(30000, 3),
                     .nChannels = 3,
                     .nRate = 50,
                     .nSamples = 30000},
        // The last line's blanks still count, but without CR LF it is not decoded.
        LastLineCase{.name = "LastLineWithoutCrLf",
                     .text = Lines(59999, 3) + "59999 1 2 3",
                     .nChannels = 3,
                     .nRate = 100,
                     .nSamples = 59999},
        LastLineCase{.name = "LastLineWithoutCrLfOneDigit",
                     .text = Lines(2, 2) + "59999 1 5",
                     .nChannels = 2,
                     .nRate = 100,
                     .nSamples = 2},
        LastLineCase{.name = "OnlyLine",
                     .text = "29999 1 2\r\n",
                     .nChannels = 2,
                     .nRate = 50,
                     .nSamples = 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Signs and leading zeros are part of a number: +7 is 7, -0 is 0, and 00012 is decimal 12, not an
// octal value. 2147483647 is the largest 32-bit value and must come through unchanged.
TEST(AsciiReader, ValuesAreStoredAsTheyStand) {
    const Decoded d = Read("ST1_050314_103000.a01", "0 -120 +7 00012\r\n1 0 -0 2147483647\r\n");
    ASSERT_TRUE(d.bAccepted);
    EXPECT_EQ(d.channels[0], (std::vector<std::int32_t>{-120, 0}));
    EXPECT_EQ(d.channels[1], (std::vector<std::int32_t>{7, 0}));
    EXPECT_EQ(d.channels[2], (std::vector<std::int32_t>{12, 2147483647}));
}

TEST(AsciiReader, LongValuesAndLinesAreReadWhole) {
    // A value of nine or more digits is never cut into a shorter number; beyond 32 bits it
    // saturates. A line far beyond 259 characters is one line.
    const std::string padding(400, '0');
    // The second value is 402 digits long, 400 zeros and then 42, so a limit on digits or on line
    // length would lose the 42. The third is below the 32-bit range and saturates at INT32_MIN.
    const Decoded d =
        Read("ST1_050314_103000.a01", "0 123456789 " + padding + "42 -99999999999\r\n1 1 2 3\r\n");
    ASSERT_TRUE(d.bAccepted);
    ASSERT_EQ(d.nSamples, 2u);
    EXPECT_EQ(d.channels[0][0], 123456789);
    EXPECT_EQ(d.channels[1][0], 42);
    EXPECT_EQ(d.channels[2][0], INT32_MIN);
    // The second line must still be found at its proper start after the long one.
    EXPECT_EQ(d.channels[2][1], 3);
}

// The channel count comes from the last line, here three values, though the lines before it hold
// one and two. A short line fills its channels from the left and leaves zeros in the others.
TEST(AsciiReader, MissingValuesReadAsZero) {
    const Decoded d = Read("ST1_050314_103000.a01", "0 5\r\n1 6 7\r\n2 8 9 10\r\n");
    ASSERT_TRUE(d.bAccepted);
    EXPECT_EQ(d.header.nChannels, 3);
    EXPECT_EQ(d.channels[0], (std::vector<std::int32_t>{5, 6, 8}));
    EXPECT_EQ(d.channels[1], (std::vector<std::int32_t>{0, 7, 9}));
    EXPECT_EQ(d.channels[2], (std::vector<std::int32_t>{0, 0, 10}));
}

// With 1000 lines but room for 250, reading ends at index 249 and keeps the samples before it; the
// last one kept is 100199.
TEST(AsciiReader, StopsAtTheArrayCapacity) {
    const Decoded d = Read("ST1_050314_103000.a01", Lines(1000, 3), 250);
    EXPECT_EQ(d.nSamples, 250u);
    EXPECT_EQ(d.channels[0][249], 100000 + 249 - 50);
}

// A path and the header fields expected from it. The texts are kept as well as the numbers because
// they are cut by different rules: the date text may run to nine characters while day, month and
// year use the first six.
struct NameCase {
    const char* name;
    std::string path;
    std::string station, date, time;
    int nDay, nMonth, nYear, nHour, nMinute, nSecond;
};

// The cases show that the header is accepted even when the name lacks its delimiters; parts that
// are not there become empty texts and zeros.
class AsciiFileName : public testing::TestWithParam<NameCase> {};

TEST_P(AsciiFileName, GivesStationDateAndTime) {
    const NameCase& c = GetParam();
    // The content is the same valid three lines for each case, so a failure here points to the
    // name.
    const Decoded d = Read(c.path, Lines(3, 1));
    ASSERT_TRUE(d.bAccepted);
    EXPECT_EQ(d.header.station, c.station);
    EXPECT_EQ(d.header.date, c.date);
    EXPECT_EQ(d.header.time, c.time);
    EXPECT_EQ(d.header.nDay, c.nDay);
    EXPECT_EQ(d.header.nMonth, c.nMonth);
    EXPECT_EQ(d.header.nYear, c.nYear);
    EXPECT_EQ(d.header.nHour, c.nHour);
    EXPECT_EQ(d.header.nMinute, c.nMinute);
    EXPECT_EQ(d.header.nSecond, c.nSecond);
}

// Each row: name, path; then the station, date and time texts and the day, month, year, hour,
// minute and second read from them.
INSTANTIATE_TEST_SUITE_P(
    Cases, AsciiFileName,
    testing::Values(
        NameCase{"Plain", "ST1_050314_103000.a01", "ST1", "050314", "103000", 5, 3, 14, 10, 30, 0},
        NameCase{"UnixFolders", "/data/2014/ST1_311299_235959.asc", "ST1", "311299", "235959", 31,
                 12, 99, 23, 59, 59},
        NameCase{"WindowsFolders", "C:\\rec\\AB_010100_000000.a", "AB", "010100", "000000", 1, 1, 0,
                 0, 0, 0},
        NameCase{"LongStationCutToFive", "STATION9_050314_103000.a01", "STATI", "050314", "103000",
                 5, 3, 14, 10, 30, 0},
        NameCase{"LongPartsCutToNine", "X_0503141234567_1030001234567.a", "X", "050314123",
                 "103000123", 5, 3, 14, 10, 30, 0},
        NameCase{"ShortDate", "X_0503_10.a", "X", "0503", "10", 5, 3, 0, 10, 0, 0},
        NameCase{"NoDelimiters", "recording.a01", "", "", "", 0, 0, 0, 0, 0, 0},
        NameCase{"NoSecondUnderscore", "ST1_050314.a01", "ST1", "", "", 0, 0, 0, 0, 0, 0},
        NameCase{"NoDot", "ST1_050314_103000", "ST1", "050314", "", 5, 3, 14, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Goes through both entrances, AsciiFile by way of Read and then AsciiKindReader, so that the two
// agree on a refusal and the second also reports a reason.
TEST(AsciiReader, RefusesALastLineWithoutOrWithTooManyChannels) {
    const struct {
        const char* name;
        const char* text;
    } rows[] = {{"no values", "0\r\n1\r\n"},
                {"four channels", "0 1 2 3 4\r\n"},
                {"empty", ""},
                {"one empty line", "\r\n"}};
    for (const auto& row : rows) {
        EXPECT_FALSE(Read("ST1_050314_103000.a01", row.text).bAccepted) << row.name;
        FileSlots slots;
        slots[0] = AsciiSlot("ST1_050314_103000.a01", row.text);
        HeaderRecords headers;
        ReadReport report;
        EXPECT_FALSE(AsciiKindReader().ReadHeaders(slots, {}, headers, report)) << row.name;
        EXPECT_EQ(report.kind, RefusalKind::NotThisFormat) << row.name;
        // Calling rfind with position 0 can match just at the start, so this is a prefix test; the
        // rest of the reason may vary.
        EXPECT_EQ(report.strReason.rfind("the last line is not a sample number", 0), 0u)
            << row.name << ": " << report.strReason;
    }
}

TEST(AsciiReader, FileNameForm) {
    EXPECT_TRUE(HasAsciiFileName("ST1_050314_103000.a01"));
    EXPECT_TRUE(HasAsciiFileName("/x/y/AB_050314_103000.txt"));
    EXPECT_TRUE(HasAsciiFileName("C:\\y\\AB_050314_103000.a"));
    EXPECT_FALSE(HasAsciiFileName("_050314_103000.a01"));
    EXPECT_FALSE(HasAsciiFileName("ST1_05031_103000.a01"));
    EXPECT_FALSE(HasAsciiFileName("ST1_050314_103000a01"));
    EXPECT_FALSE(HasAsciiFileName("ST1_050314_10300x.a01"));
    // Here the last part of the path is "other"; a fitting folder name does not count.
    EXPECT_FALSE(HasAsciiFileName("ST1_050314_103000.a01/other"));
    EXPECT_FALSE(HasAsciiFileName("recording.r01"));
}

}  // namespace

namespace {

// The forms other programs write: any run of blanks or tabs between values, blanks at the
// ends of lines, LF or CR LF line ends, blank lines. Each decodes to the same samples.
TEST(AsciiReader, ToleratesBlanksTabsAndLineEnds) {
    struct Row {
        const char* name;
        const char* szLineForm;  // printf form of one line: number, three values
    };
    for (const Row& row : {
             Row{.name = "single blanks, CR LF", .szLineForm = "%d %d %d %d\r\n"},
             Row{.name = "trailing blank", .szLineForm = "%d %d %d %d \r\n"},
             Row{.name = "tabs", .szLineForm = "%d\t%d\t%d\t%d\r\n"},
             Row{.name = "double blanks and LF", .szLineForm = "%d  %d  %d  %d\n"},
             Row{.name = "leading blanks, mixed, LF", .szLineForm = "  %d \t%d\t %d   %d  \n"},
         }) {
        SCOPED_TRACE(row.name);
        std::string text;
        // Line i holds -i, 2i and 7, so channel 1 at 12345 is 24690 whatever the spacing. The
        // count of 60000 keeps the rate at 100.
        for (int i = 0; i < 60000; ++i) {
            char sz[128];
            std::snprintf(sz, sizeof sz, row.szLineForm, i, -i, i * 2, 7);
            text += sz;
        }
        // If this line counted as the last one, the header would find no values in it and refuse
        // the file.
        text += "\n";  // a blank line at the end holds no instant
        const Decoded d = Read("ST1_050314_103000.a01", text);
        ASSERT_TRUE(d.bAccepted);
        EXPECT_EQ(d.header.nChannels, 3);
        EXPECT_EQ(d.header.nSamplingRate, 100);
        ASSERT_EQ(d.nSamples, 60000u);
        EXPECT_EQ(d.channels[0][59999], -59999);
        EXPECT_EQ(d.channels[1][12345], 24690);
        EXPECT_EQ(d.channels[2][0], 7);
    }
}

// Unlike ReadHeader, this check sees bytes without a name. The good text mixes blanks, tabs and
// both line ends.
TEST(AsciiReader, IsToldByItsContent) {
    const std::string good = "0 1 2 3\r\n1\t4\t5\t6\n";
    EXPECT_TRUE(
        LooksLikeAsciiRecording(reinterpret_cast<const std::uint8_t*>(good.data()), good.size()));
    // The length of 8 keeps the zero byte inside the first string, which a plain literal would
    // drop. The last text, "0 1 2", has fitting values but no line end, and that alone makes it
    // fail.
    for (const std::string& bad :
         {std::string("HEADER1\0", 8), std::string("0 1 x\n"), std::string("17\n"),
          std::string("0 1 2 3 4\n"), std::string("0 1 2")})
        EXPECT_FALSE(
            LooksLikeAsciiRecording(reinterpret_cast<const std::uint8_t*>(bad.data()), bad.size()))
            << bad;
}

// Only what the first bytes settle refuses a longer file: a wrong byte or an ended first line
// that is not two to four values; a first line still going on is for the whole file.
TEST(AsciiReader, FirstBytesRuleOutOnlyWhatTheDetectorRefusesWhole) {
    // text stands for the first bytes read and nFileLength for the size of the whole file, which
    // may be far larger than the text.
    struct Row {
        std::string text;
        std::uint64_t nFileLength;
        bool bRuledOut;
    };
    // The two rows of 4096 sevens differ just in file length. In a longer file the line may still
    // end properly later; at a length of 4096 the bytes are the whole file, so the unended line
    // settles it.
    for (const Row& row : {
             Row{.text = "0 1 2 3\r\n1 4 5 6\r\n", .nFileLength = 1u << 30, .bRuledOut = false},
             Row{.text = std::string(4096, '\0'), .nFileLength = 2500ull << 20, .bRuledOut = true},
             Row{.text = "0 1 2 3 4\r\n", .nFileLength = 1u << 30, .bRuledOut = true},
             Row{.text = "0 1 x", .nFileLength = 1u << 30, .bRuledOut = true},
             Row{.text = std::string(4096, '7'), .nFileLength = 1u << 30, .bRuledOut = false},
             Row{.text = std::string(4096, '7'), .nFileLength = 4096, .bRuledOut = true},
         }) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(row.text.data());
        EXPECT_EQ(FirstBytesRuleOutAscii(p, row.text.size(), row.nFileLength), row.bRuledOut)
            << row.text.substr(0, 20);
    }
}

}  // namespace
