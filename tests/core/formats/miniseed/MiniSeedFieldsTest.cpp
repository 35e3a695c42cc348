// SPDX-License-Identifier: GPL-3.0-or-later
// The header fields, dates and Steim1 edge cases of the MiniSEED reader the program uses
// (ParseMiniSeedRecord, MonthAndDayOfYear, DecodeMiniSeedData), on records built byte by byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/formats/miniseed/MiniSeedDecode.h"
#include "core/formats/miniseed/MiniSeedRecord.h"
#include "support/MiniSeedRecordBuilder.h"

using namespace tremvik;

namespace {

// Builds records in memory and checks what the reader makes of them. The header tests go through
// this helper, which parses a record and hands back the filled header; its check is an EXPECT, so
// after a failed parse the caller still goes on with whatever the header holds. The date table
// calls the calendar function directly. The Steim1 tests assemble frames word by word, wrap them
// in a record and pass the bytes from the data offset on straight to the decoder, so there the
// sample count comes from the test and not from a parsed header.
MiniSeedRecordHeader Parse(const std::vector<std::uint8_t>& record) {
    MiniSeedRecordHeader h;
    std::string reason;
    EXPECT_TRUE(ParseMiniSeedRecord(record.data(), record.size(), h, reason)) << reason;
    return h;
}

TEST(MiniSeedFields, DecodesEveryFieldOfARecord) {
    MiniSeedRecordFields fields;
    fields.cQuality = 'Q';
    fields.station = "AB12 ";
    fields.location = "  ";
    fields.channel = "EHN";
    fields.network = "GE";
    fields.nYear = 2016;
    fields.nDayOfYear = 60;
    fields.nHour = 12;
    fields.nMinute = 5;
    fields.nSecond = 7;
    fields.nTenThousandths = 59;
    fields.nSamples = 321;
    fields.nFactor = 50;
    fields.nMultiplier = 2;
    fields.nBlockettes = 1;
    // Negative, so that reading the field as unsigned would show.
    fields.nTimeCorrection = -1234;
    fields.nDataOffset = 64;
    const MiniSeedRecordHeader h = Parse(MakeMiniSeedRecord(fields, {}));
    EXPECT_EQ(h.cQuality, 'Q');
    // The raw fields keep their blank padding and the plain ones drop it. A location of two blanks
    // thus becomes empty, which puts two dots in a row into the channel code checked at the end.
    EXPECT_EQ(h.rawStation, "AB12 ");
    EXPECT_EQ(h.station, "AB12");
    EXPECT_EQ(h.rawLocation, "  ");
    EXPECT_EQ(h.location, "");
    EXPECT_EQ(h.channel, "EHN");
    EXPECT_EQ(h.network, "GE");
    EXPECT_EQ(h.nYear, 2016);
    EXPECT_EQ(h.nDayOfYear, 60);
    EXPECT_EQ(h.nHour, 12);
    EXPECT_EQ(h.nMinute, 5);
    EXPECT_EQ(h.nSecond, 7);
    EXPECT_EQ(h.nTenThousandths, 59);
    EXPECT_EQ(h.nSamples, 321);
    EXPECT_EQ(h.nRateFactor, 50);
    EXPECT_EQ(h.nRateMultiplier, 2);
    // Both rate fields are positive, so they multiply: 50 * 2 = 100 samples per second.
    EXPECT_EQ(SeedSamplingRate(h.nRateFactor, h.nRateMultiplier), 100.0);
    EXPECT_EQ(h.nBlockettes, 1);
    EXPECT_EQ(h.nTimeCorrection, -1234);
    EXPECT_EQ(h.nDataOffset, 64);
    EXPECT_EQ(h.nEncoding, MiniSeedEncoding::Steim1);
    EXPECT_EQ(h.nWordOrder, 0);
    EXPECT_EQ(h.nRecordLength, 4096u);
    EXPECT_EQ(ChannelCodeOf(h), "GE.AB12..EHN");
}

// One day of a year and the date it must give. nDay may exceed 31, as the day-400 case needs.
struct DateCase {
    const char* name;
    std::int32_t nYear, nDayOfYear;
    int nDay, nMonth;
};

class MiniSeedDate : public testing::TestWithParam<DateCase> {};

TEST_P(MiniSeedDate, MonthAndDayFromTheDayOfYear) {
    const DateCase& c = GetParam();
    // The month is filled in first and the day second, both of the same type, so swapped arguments
    // would still compile.
    std::uint8_t nMonth = 0, nDay = 0;
    MonthAndDayOfYear(c.nYear, c.nDayOfYear, nMonth, nDay);
    EXPECT_EQ(nDay, c.nDay);
    EXPECT_EQ(nMonth, c.nMonth);
}

// Day 60 tells the leap rule: after the 31 days of January it is 29 February in a leap year,
// otherwise 1 March (60 - 31 - 28 = 1). 2000 divides by 400 and is a leap year; 1900 does not and
// is none. In 2015 December begins after 334 days, so day 400 comes out as 400 - 334 = 66.
INSTANTIATE_TEST_SUITE_P(
    Cases, MiniSeedDate,
    testing::Values(
        DateCase{.name = "Day31", .nYear = 2015, .nDayOfYear = 31, .nDay = 31, .nMonth = 1},
        DateCase{.name = "Day32", .nYear = 2015, .nDayOfYear = 32, .nDay = 1, .nMonth = 2},
        DateCase{.name = "Day0", .nYear = 2015, .nDayOfYear = 0, .nDay = 0, .nMonth = 1},
        DateCase{.name = "Leap2000", .nYear = 2000, .nDayOfYear = 60, .nDay = 29, .nMonth = 2},
        DateCase{.name = "Leap2016", .nYear = 2016, .nDayOfYear = 60, .nDay = 29, .nMonth = 2},
        DateCase{.name = "NoLeap1900", .nYear = 1900, .nDayOfYear = 60, .nDay = 1, .nMonth = 3},
        DateCase{.name = "NoLeap2015", .nYear = 2015, .nDayOfYear = 60, .nDay = 1, .nMonth = 3},
        DateCase{
            .name = "LastOfLeapYear", .nYear = 2016, .nDayOfYear = 366, .nDay = 31, .nMonth = 12},
        DateCase{.name = "LastOfYear", .nYear = 2015, .nDayOfYear = 365, .nDay = 31, .nMonth = 12},
        // Beyond the year the search stops in December; the date check refuses it.
        DateCase{
            .name = "BeyondTheYear", .nYear = 2015, .nDayOfYear = 400, .nDay = 66, .nMonth = 12}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MiniSeedFields, MillisecondsAreTenThousandthsCutBelowTheMillisecond) {
    // 9999 is 999.9 ms: rounding would give 1000 and spill into the next second, cutting keeps
    // 999. 5 is half a millisecond and gives 0.
    for (auto [nTenThousandths, nMs] : {std::pair{9999, 999}, {5, 0}, {10, 1}}) {
        MiniSeedRecordFields fields;
        fields.nTenThousandths = static_cast<std::uint16_t>(nTenThousandths);
        const MiniSeedRecordHeader h = Parse(MakeMiniSeedRecord(fields, {}));
        EXPECT_EQ(CivilTimeOf(h.nStartUs).nMillisecond, nMs) << nTenThousandths;
    }
}

// --- Steim1 ---

// A frame 1 holding X0 and Xn, then the given (code, word) pairs from word 3 on.
Steim1Frame FirstFrame(std::int32_t nX0, std::int32_t nXn,
                       std::vector<std::pair<std::uint8_t, std::uint32_t>> words) {
    // Word 0 of a frame holds the two-bit codes, so X0 and Xn take words 1 and 2 under code 0.
    // With 16 words to a frame, at most 13 pairs fit. The casts keep the bit pattern of negative
    // values.
    Steim1Frame f;
    f.Set(1, 0, static_cast<std::uint32_t>(nX0)).Set(2, 0, static_cast<std::uint32_t>(nXn));
    int w = 3;
    for (auto [code, value] : words) f.Set(w++, code, value);
    return f;
}

// The length of expected is also the sample count the decoder is asked for, so a case sets both at
// once.
struct SteimCase {
    const char* name;
    std::vector<Steim1Frame> frames;
    std::vector<std::int32_t> expected;
};

std::vector<SteimCase> SteimCases() {
    using F = Steim1Frame;
    std::vector<SteimCase> cases;
    // X0 is the first sample; the first difference (word 3) is passed over.
    cases.push_back({.name = "FirstSampleIsX0",
                     .frames = {FirstFrame(1000, 998, {{3, 5}, {1, F::Bytes(1, -2, 3, -4)}})},
                     .expected = {1000, 1001, 999, 1002, 998}});
    // The first difference sits inside a word of four: the other three still count.
    cases.push_back({.name = "FirstDifferenceInsideAByteWord",
                     .frames = {FirstFrame(-50, -44, {{1, F::Bytes(9, 1, 2, 3)}})},
                     .expected = {-50, -49, -47, -44}});
    // -1 and then 1 leads from 7 to 6 and back to 7; the halves in the other order would give 7,
    // 8, 7.
    cases.push_back({.name = "HalfWordsLowHalfFirst",
                     .frames = {FirstFrame(7, 7, {{3, 0}, {2, F::Halves(-1, 1)}})},
                     .expected = {7, 6, 7}});
    // Differences beyond the record's sample count add nothing.
    cases.push_back(
        {.name = "RecordSampleCountBoundsTheOutput",
         .frames = {FirstFrame(10, 12, {{1, F::Bytes(0, 1, 1, 1)}, {1, F::Bytes(1, 1, 1, 1)}})},
         .expected = {10, 11, 12}});
    // Word 3 is the first difference and is passed over. Under code 0 the words 0xFFFFFFFF and 1
    // must not act as differences of -1 and 1, so only 100 and 50 are added.
    cases.push_back(
        {.name = "ZeroCodesAreSkipped",
         .frames = {FirstFrame(0, 150, {{3, 0}, {0, 0xFFFFFFFF}, {3, 100}, {0, 1}, {3, 50}})},
         .expected = {0, 100, 150}});
    // Differences run on from frame 1 into frame 2, where decoding starts at word 1.
    {
        // Words 4 to 15 add twelve ones to X0 = 0, which gives 0 to 12; the two halves in frame 2
        // then add 10 and 20, giving 22 and 42, fifteen samples in all.
        F f1 = FirstFrame(0, 42, {{3, 0}});
        for (int w = 4; w < 16; ++w) f1.Set(w, 3, 1);
        F f2;
        f2.Set(1, 2, F::Halves(10, 20));
        cases.push_back({.name = "AcrossFrames",
                         .frames = {f1, f2},
                         .expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 22, 42}});
    }
    // Sums wrap in 32 bits.
    cases.push_back(
        {.name = "WrapsAt32Bits",
         .frames = {FirstFrame(INT32_MAX, -1, {{3, 0}, {3, 1}, {3, 0xFFFFFFFF}, {3, 0x80000000}})},
         .expected = {INT32_MAX, INT32_MIN, INT32_MAX, -1}});
    // The wrapping case in numbers: INT32_MAX + 1 is INT32_MIN, adding 0xFFFFFFFF (-1) returns to
    // INT32_MAX, and 0x7FFFFFFF + 0x80000000 is 0xFFFFFFFF, which reads as -1.
    return cases;
}

class Steim1Edges : public testing::TestWithParam<SteimCase> {};

TEST_P(Steim1Edges, DecodeAsSeedDefinesThem) {
    const SteimCase& c = GetParam();
    MiniSeedRecordFields fields;
    fields.nSamples = static_cast<std::uint16_t>(c.expected.size());
    const std::vector<std::uint8_t> record = MakeMiniSeedRecord(fields, c.frames);
    // No case expects -999, so a slot the decoder leaves unwritten shows up in the comparison.
    std::vector<std::int32_t> samples(c.expected.size(), -999);
    const RecordDecodeResult r =
        DecodeMiniSeedData(MiniSeedEncoding::Steim1, false, record.data() + fields.nDataOffset,
                           record.size() - fields.nDataOffset, samples.size(), samples.data());
    ASSERT_TRUE(r.bOk) << r.strError;
    // In each case Xn equals the last expected sample, so the decoded run ends where its frame
    // says it does.
    EXPECT_EQ(r.strWarning, "");
    EXPECT_EQ(samples, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Steim1Edges, testing::ValuesIn(SteimCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// More samples announced than the frames hold: refused, and nothing written past the output.
TEST(Steim1Edges, SampleCountBeyondTheFramesIsRefused) {
    MiniSeedRecordFields fields;
    fields.nSamples = 60000;
    // 2^7 = 128 bytes: 64 up to the data and a single frame of 64.
    fields.nExponent = 7;
    const std::vector<std::uint8_t> record =
        MakeMiniSeedRecord(fields, {FirstFrame(4, 6, {{3, 0}, {3, 1}, {3, 1}})});
    // The frame yields three samples (4, 5, 6) and the call asks for six. The two extra slots keep
    // -999 unless the decoder writes past those six; what it leaves in the first six is not
    // checked.
    std::vector<std::int32_t> samples(8, -999);
    const RecordDecodeResult r = DecodeMiniSeedData(
        MiniSeedEncoding::Steim1, false, record.data() + 64, record.size() - 64, 6, samples.data());
    EXPECT_FALSE(r.bOk);
    EXPECT_NE(r.strError, "");
    EXPECT_EQ(samples[6], -999);
    EXPECT_EQ(samples[7], -999);
}

}  // namespace
