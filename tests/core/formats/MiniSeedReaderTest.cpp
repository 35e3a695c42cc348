/*
 * Checks the MiniSEED reader on records built in memory, first the header and then the Steim1
 * samples. Header tests fill a MiniSeedRecordFields, build a record, wrap it in a slot and compare
 * what ReadHeader extracts or refuses. Decoding tests pass whole files to Decode, which runs
 * ReadHeader and then ReadData with the header just read, since the data step depends on it. Each
 * parameterised suite takes its rows from a table, so a new case is a new row and its name becomes
 * part of the test's name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/formats/CMiniSeed.h"
#include "support/MiniSeedRecordBuilder.h"

using namespace tremvik;

namespace {

// Joins records end to end with nothing between them, the way they lie in a file.
std::vector<std::uint8_t> Concat(std::vector<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Runs the two steps of the reader, header and then data, and returns the samples that ReadData
// reports. An accepted file without samples gives an empty vector, and a refused header gives the
// single value -999, so a test can tell the two apart. The capacity is the size of the output
// array; the tests lower it to see where writing stops.
std::vector<std::int32_t> Decode(const std::vector<std::uint8_t>& file,
                                 std::size_t nCapacity = 1000) {
    const RecordingInfo info = SlotWith(file);
    CMiniSeed reader;
    MiniSeedChannelInfo header;
    if (!reader.ReadHeader(info, header))
        return {-999};
    SampleArray raw;
    // Zeroed, so the array holds known values even where the reader writes nothing.
    raw.AllocateZeroed(nCapacity);
    const std::uint32_t n = reader.ReadData(info, header, raw);
    return std::vector<std::int32_t>(raw.begin(), raw.begin() + n);
}

// A frame 1 holding X0 and Xn, then the given (code, word) pairs from word 3 on.
Steim1Frame FirstFrame(std::int32_t nX0,
                       std::vector<std::pair<std::uint8_t, std::uint32_t>> words) {
    Steim1Frame f;
    // Words 1 and 2 carry code 0 because they hold X0 and Xn and are not differences. Xn is 0 in
    // every frame built here, whatever the samples end with, so the expected results also rely on
    // a reader that does not refuse a record for a last sample that disagrees with Xn.
    f.Set(1, 0, static_cast<std::uint32_t>(nX0)).Set(2, 0, 0);
    int w = 3;
    // Words run from 3 to 15, so a frame has room for at most 13 pairs.
    for (auto [code, value] : words) f.Set(w++, code, value);
    return f;
}

// Gives nearly every field a value of its own, so that a field read from the wrong offset shows up
// as a wrong number. Encoding, byte order and record length are left at the builder's defaults and
// checked at the end.
TEST(MiniSeedHeader, DecodesEveryFieldOfTheFirstRecord) {
    MiniSeedRecordFields s;
    s.cQuality = 'Q';
    // The padding blank is part of the expected result: codes are returned at their full width and
    // not trimmed.
    s.station = "AB12 ";
    s.location = "  ";
    s.channel = "EHN";
    s.network = "GE";
    s.nYear = 2016;
    // Day 60 of a leap year: 60 - 31 = 29, so 29 February.
    s.nDayOfYear = 60;
    s.nHour = 12;
    s.nMinute = 5;
    s.nSecond = 7;
    // In units of 0.0001 s; 59 is 5.9 ms and is cut to 5, not rounded to 6.
    s.nTenThousandths = 59;
    s.nSamples = 321;
    // The rate is the factor times the multiplier, here 50 * 2 = 100.
    s.nFactor = 50;
    s.nMultiplier = 2;
    s.nBlockettes = 2;
    // A negative value shows that the field is read as signed.
    s.nTimeCorrection = -1234;
    s.nDataOffset = 64;
    // Two records, so that the record count checked at the end differs from 1.
    const auto file = Concat({MakeMiniSeedRecord(s, {}), MakeMiniSeedRecord(s, {})});

    MiniSeedChannelInfo h;
    ASSERT_TRUE(CMiniSeed().ReadHeader(SlotWith(file), h));
    EXPECT_EQ(h.cQuality, 'Q');
    EXPECT_EQ(h.szStation, "AB12 ");
    EXPECT_EQ(h.szLocation, "  ");
    EXPECT_EQ(h.szChannel, "EHN");
    EXPECT_EQ(h.szNetwork, "GE");
    EXPECT_EQ(h.nYear, 2016);
    EXPECT_EQ(h.nDayOfYear, 60);
    EXPECT_EQ(h.nDay, 29);
    EXPECT_EQ(h.nMonth, 2);
    EXPECT_EQ(h.nHour, 12);
    EXPECT_EQ(h.nMinute, 5);
    EXPECT_EQ(h.nSecond, 7);
    EXPECT_EQ(h.nMilliseconds, 5);
    EXPECT_EQ(h.nSamples, 321);
    EXPECT_EQ(h.nSamplingRate, 100);
    EXPECT_EQ(h.nSampleRateMultiplier, 2);
    EXPECT_EQ(h.nBlockettes, 2);
    EXPECT_EQ(h.nTimeCorrection, -1234);
    EXPECT_EQ(h.nDataOffset, 64);
    EXPECT_EQ(h.nEncoding, 10);
    EXPECT_EQ(h.nByteOrder, 0);
    EXPECT_EQ(h.nRecordLength, 4096);
    // The count is of whole records, not of 64-byte Steim frames: 8192 bytes / 4096 = 2.
    EXPECT_EQ(h.nFrameCount, 2u);
}

// A year and day of the year as the record stores them, with the calendar day and month expected
// from them.
struct DateCase {
    const char* name;
    std::uint16_t nYear, nDayOfYear;
    int nDay, nMonth;
};

class MiniSeedDate : public testing::TestWithParam<DateCase> {};

// ReadHeader has to accept each of these dates, even day 0 and day 400; it converts them and
// leaves the judgement on the date to another check.
TEST_P(MiniSeedDate, MonthAndDayFromTheDayOfYear) {
    const DateCase& c = GetParam();
    MiniSeedRecordFields s;
    s.nYear = c.nYear;
    s.nDayOfYear = c.nDayOfYear;
    MiniSeedChannelInfo h;
    ASSERT_TRUE(CMiniSeed().ReadHeader(SlotWith(MakeMiniSeedRecord(s, {})), h));
    EXPECT_EQ(h.nDay, c.nDay);
    EXPECT_EQ(h.nMonth, c.nMonth);
}

// The rows sit where the search changes its answer. Day 31 is still January and day 32 is 1
// February. Day 60 is 29 February in a leap year and 1 March otherwise, and 1900 against 2000
// tests the century rule: divisible by 100 is no leap year unless divisible by 400. Day 0 stays in
// January as day 0, and day 400 of 2015 gives 400 - 334 = 66 in December.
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

TEST(MiniSeedHeader, MillisecondsAreTenThousandthsDividedByTen) {
    // The division truncates: 9999 gives 999 and does not reach 1000, which would be a whole
    // second, and 5 gives 0. The first pair is spelled out because the type of the list is deduced
    // from it.
    for (auto [nTenThousandths, nMs] : {std::pair{9999, 999}, {5, 0}, {10, 1}}) {
        MiniSeedRecordFields s;
        s.nTenThousandths = static_cast<std::uint16_t>(nTenThousandths);
        MiniSeedChannelInfo h;
        ASSERT_TRUE(CMiniSeed().ReadHeader(SlotWith(MakeMiniSeedRecord(s, {})), h));
        EXPECT_EQ(h.nMilliseconds, nMs) << nTenThousandths;
    }
}

// One header and the reader's expected answer. The last two fields are separate because a refused
// header may still have been partly decoded.
struct AcceptCase {
    const char* name;
    char cQuality;
    std::uint16_t nBlocketteType;
    std::uint8_t nEncoding, nByteOrder;
    // Signed, as the table also holds a negative exponent.
    std::int8_t nExponent;
    std::size_t nFileBytes;  // 0: one whole record
    bool bAccepted;
    bool bFieldsFilled;  // the fields before the encoding test are set
};

class MiniSeedAcceptance : public testing::TestWithParam<AcceptCase> {};

// Builds a record from the row, cuts it to the wanted file length and checks two things: whether
// ReadHeader accepts it, and how far it got before it refused.
TEST_P(MiniSeedAcceptance, AcceptsOnlyTheSubsetItDecodes) {
    const AcceptCase& c = GetParam();
    MiniSeedRecordFields s;
    s.cQuality = c.cQuality;
    s.nBlocketteType = c.nBlocketteType;
    s.nEncoding = c.nEncoding;
    s.nByteOrder = c.nByteOrder;
    s.nExponent = c.nExponent;
    s.nSamples = 77;
    // A row's own length wins. Otherwise the file is one record of 2^exponent bytes, so exponent 9
    // gives 512. Exponents outside 7 to 16 fall back to 4096 bytes, because a shift by -3 or 100
    // is undefined.
    const std::size_t nBytes =
        c.nFileBytes
            ? c.nFileBytes
            : (c.nExponent >= 7 && c.nExponent <= 16 ? std::size_t{1} << c.nExponent : 4096);
    // The builder is given at least 64 bytes, enough for a whole header, and the result is cut
    // afterwards; this is how files of 63 bytes and of 1 byte come about.
    auto file = MakeMiniSeedRecord(s, {}, std::max<std::size_t>(nBytes, 64));
    file.resize(nBytes);

    MiniSeedChannelInfo h;
    // A mark that no row expects from the file. If it is still there after the call, the reader
    // refused before it filled in the fields; 77 means it got past that point.
    h.nSamples = -1;
    EXPECT_EQ(CMiniSeed().ReadHeader(SlotWith(file), h), c.bAccepted);
    EXPECT_EQ(h.nSamples, c.bFieldsFilled ? 77 : -1);
}

// Apart from the names, the rows vary a valid record: quality D, blockette 1000, Steim1,
// little-endian, 4096 bytes. Refusals come in two stages. Quality M without blockette 1000 and a
// file shorter than 64 bytes leave the fields untouched. A wrong encoding, byte order or record
// length, or a file one byte short of a record, is refused after the fields are set. Exponents 7
// and 16 are the accepted ends, 6 and 17 the first values outside. The smallest file has 1 byte
// because a length of 0 stands for a whole record.
INSTANTIATE_TEST_SUITE_P(Cases, MiniSeedAcceptance,
                         testing::Values(AcceptCase{.name = "QualityD",
                                                    .cQuality = 'D',
                                                    .nBlocketteType = 1000,
                                                    .nEncoding = 10,
                                                    .nByteOrder = 0,
                                                    .nExponent = 12,
                                                    .nFileBytes = 0,
                                                    .bAccepted = true,
                                                    .bFieldsFilled = true},
                                         AcceptCase{.name = "QualityR",
                                                    .cQuality = 'R',
                                                    .nBlocketteType = 1000,
                                                    .nEncoding = 10,
                                                    .nByteOrder = 0,
                                                    .nExponent = 12,
                                                    .nFileBytes = 0,
                                                    .bAccepted = true,
                                                    .bFieldsFilled = true},
                                         AcceptCase{.name = "QualityMWithBlockette1000",
                                                    .cQuality = 'M',
                                                    .nBlocketteType = 1000,
                                                    .nEncoding = 10,
                                                    .nByteOrder = 0,
                                                    .nExponent = 12,
                                                    .nFileBytes = 0,
                                                    .bAccepted = true,
                                                    .bFieldsFilled = true},
                                         AcceptCase{.name = "BlankQualityWithBlockette1000",
                                                    .cQuality = ' ',
                                                    .nBlocketteType = 1000,
                                                    .nEncoding = 10,
                                                    .nByteOrder = 0,
                                                    .nExponent = 12,
                                                    .nFileBytes = 0,
                                                    .bAccepted = true,
                                                    .bFieldsFilled = true},
                                         AcceptCase{.name = "QualityMWithoutBlockette1000",
                                                    .cQuality = 'M',
                                                    .nBlocketteType = 1001,
                                                    .nEncoding = 10,
                                                    .nByteOrder = 0,
                                                    .nExponent = 12,
                                                    .nFileBytes = 0,
                                                    .bAccepted = false,
                                                    .bFieldsFilled = false},
                                         AcceptCase{.name = "Steim2",
                                                    .cQuality = 'D',
                                                    .nBlocketteType = 1000,
                                                    .nEncoding = 11,
                                                    .nByteOrder = 0,
                                                    .nExponent = 12,
                                                    .nFileBytes = 0,
                                                    .bAccepted = false,
                                                    .bFieldsFilled = true},
                                         AcceptCase{.name = "BigEndian",
                                                    .cQuality = 'D',
                                                    .nBlocketteType = 1000,
                                                    .nEncoding = 10,
                                                    .nByteOrder = 1,
                                                    .nExponent = 12,
                                                    .nFileBytes = 0,
                                                    .bAccepted = false,
                                                    .bFieldsFilled = true},
                                         AcceptCase{.name = "Record512",
                                                    .cQuality = 'D',
                                                    .nBlocketteType = 1000,
                                                    .nEncoding = 10,
                                                    .nByteOrder = 0,
                                                    .nExponent = 9,
                                                    .nFileBytes = 0,
                                                    .bAccepted = true,
                                                    .bFieldsFilled = true},
                                         AcceptCase{.name = "Record128",
                                                    .cQuality = 'D',
                                                    .nBlocketteType = 1000,
                                                    .nEncoding = 10,
                                                    .nByteOrder = 0,
                                                    .nExponent = 7,
                                                    .nFileBytes = 0,
                                                    .bAccepted = true,
                                                    .bFieldsFilled = true},
                                         AcceptCase{.name = "Record65536",
                                                    .cQuality = 'D',
                                                    .nBlocketteType = 1000,
                                                    .nEncoding = 10,
                                                    .nByteOrder = 0,
                                                    .nExponent = 16,
                                                    .nFileBytes = 0,
                                                    .bAccepted = true,
                                                    .bFieldsFilled = true},
                                         AcceptCase{.name = "Record64",
                                                    .cQuality = 'D',
                                                    .nBlocketteType = 1000,
                                                    .nEncoding = 10,
                                                    .nByteOrder = 0,
                                                    .nExponent = 6,
                                                    .nFileBytes = 4096,
                                                    .bAccepted = false,
                                                    .bFieldsFilled = true},
                                         AcceptCase{.name = "Record131072",
                                                    .cQuality = 'D',
                                                    .nBlocketteType = 1000,
                                                    .nEncoding = 10,
                                                    .nByteOrder = 0,
                                                    .nExponent = 17,
                                                    .nFileBytes = 4096,
                                                    .bAccepted = false,
                                                    .bFieldsFilled = true},
                                         AcceptCase{.name = "NegativeExponent",
                                                    .cQuality = 'D',
                                                    .nBlocketteType = 1000,
                                                    .nEncoding = 10,
                                                    .nByteOrder = 0,
                                                    .nExponent = -3,
                                                    .nFileBytes = 4096,
                                                    .bAccepted = false,
                                                    .bFieldsFilled = true},
                                         AcceptCase{.name = "HugeExponent",
                                                    .cQuality = 'D',
                                                    .nBlocketteType = 1000,
                                                    .nEncoding = 10,
                                                    .nByteOrder = 0,
                                                    .nExponent = 100,
                                                    .nFileBytes = 4096,
                                                    .bAccepted = false,
                                                    .bFieldsFilled = true},
                                         AcceptCase{.name = "ShorterThanOneRecord",
                                                    .cQuality = 'D',
                                                    .nBlocketteType = 1000,
                                                    .nEncoding = 10,
                                                    .nByteOrder = 0,
                                                    .nExponent = 12,
                                                    .nFileBytes = 4095,
                                                    .bAccepted = false,
                                                    .bFieldsFilled = true},
                                         AcceptCase{.name = "ShorterThanTheHeader",
                                                    .cQuality = 'D',
                                                    .nBlocketteType = 1000,
                                                    .nEncoding = 10,
                                                    .nByteOrder = 0,
                                                    .nExponent = 12,
                                                    .nFileBytes = 63,
                                                    .bAccepted = false,
                                                    .bFieldsFilled = false},
                                         AcceptCase{.name = "Empty",
                                                    .cQuality = 'D',
                                                    .nBlocketteType = 1000,
                                                    .nEncoding = 10,
                                                    .nByteOrder = 0,
                                                    .nExponent = 12,
                                                    .nFileBytes = 1,
                                                    .bAccepted = false,
                                                    .bFieldsFilled = false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MiniSeedHeader, RecordCountIsTheFileLengthOverTheRecordLength) {
    // 40960 bytes: ten 4096-byte records, or eighty 512-byte ones; a partial record is not one.
    struct Row {
        int nExponent;
        int nBytes;
        unsigned nRecords;
    };
    // The third row has 300 bytes after its last whole record: 41260 / 512 is a little over 80 and
    // must come out as 80. The last row is the smallest file that holds a record of its size.
    for (auto [nExponent, nBytes, nRecords] :
         {Row{.nExponent = 12, .nBytes = 40960, .nRecords = 10u},
          Row{.nExponent = 9, .nBytes = 40960, .nRecords = 80u},
          Row{.nExponent = 9, .nBytes = 40960 + 300, .nRecords = 80u},
          Row{.nExponent = 12, .nBytes = 4096, .nRecords = 1u}}) {
        MiniSeedRecordFields s;
        s.nExponent = static_cast<std::int8_t>(nExponent);
        MiniSeedChannelInfo h;
        ASSERT_TRUE(CMiniSeed().ReadHeader(
            SlotWith(MakeMiniSeedRecord(s, {}, static_cast<std::size_t>(nBytes))), h));
        EXPECT_EQ(h.nFrameCount, nRecords) << nExponent << " " << nBytes;
    }
}

// The largest product of two 16-bit fields is 65535 * 65535 = 4294836225, which still fits in
// unsigned 32 bits but not in signed, where the same bits read -131071. The cast compares the
// bits, and the u suffixes keep the expected product itself from overflowing a signed int.
TEST(MiniSeedHeader, SamplingRateIsFactorTimesMultiplierInUnsigned32Bits) {
    MiniSeedRecordFields s;
    s.nFactor = 65535;  // SEED's negative factor reads as a large number
    s.nMultiplier = 65535;
    MiniSeedChannelInfo h;
    ASSERT_TRUE(CMiniSeed().ReadHeader(SlotWith(MakeMiniSeedRecord(s, {})), h));
    EXPECT_EQ(static_cast<std::uint32_t>(h.nSamplingRate), 65535u * 65535u);
}

// --- Steim1 decoding ---

struct SteimCase {
    const char* name;
    // Each element is one complete record; the test joins them in this order into one file.
    std::vector<std::vector<std::uint8_t>> records;
    // The samples of all the records together, in file order.
    std::vector<std::int32_t> expected;
};

// The header for a decoding case. The default exponent of 12 gives 4096-byte records; 9 gives 512
// and 7 gives 128.
MiniSeedRecordFields WithSamples(std::uint16_t n, std::int8_t nExponent = 12) {
    MiniSeedRecordFields s;
    s.nSamples = n;
    s.nExponent = nExponent;
    return s;
}

// Builds the decoding table. Each case isolates one rule, and the samples can be worked out by
// hand: a record starts at X0, its first difference is passed over, and each later difference is
// added to the sample before it until the record's sample count is reached.
std::vector<SteimCase> SteimCases() {
    using F = Steim1Frame;
    std::vector<SteimCase> cases;
    // X0 is the first sample; the first difference (word 3) is passed over.
    cases.push_back(
        {.name = "FirstSampleIsX0",
         .records = {MakeMiniSeedRecord(WithSamples(5),
                                        {FirstFrame(1000, {{3, 5}, {1, F::Bytes(1, -2, 3, -4)}})})},
         .expected = {1000, 1001, 999, 1002, 998}});
    // The first difference sits inside a word of four: the other three still count.
    cases.push_back({.name = "FirstDifferenceInsideAByteWord",
                     .records = {MakeMiniSeedRecord(
                         WithSamples(4), {FirstFrame(-50, {{1, F::Bytes(9, 1, 2, 3)}})})},
                     .expected = {-50, -49, -47, -44}});
    // Code 2 packs two 16-bit differences in a word, and the low half is applied first: 7 - 1 = 6,
    // then 6 + 1 = 7. The other order would give 7, 8, 7.
    cases.push_back({.name = "HalfWordsLowHalfFirst",
                     .records = {MakeMiniSeedRecord(
                         WithSamples(3), {FirstFrame(7, {{3, 0}, {2, F::Halves(-1, 1)}})})},
                     .expected = {7, 6, 7}});
    // Padding words with codes beyond the record's sample count add nothing.
    cases.push_back({.name = "RecordSampleCountBoundsTheOutput",
                     .records = {MakeMiniSeedRecord(
                         WithSamples(3),
                         {FirstFrame(10, {{1, F::Bytes(0, 1, 1, 1)}, {1, F::Bytes(1, 1, 1, 1)}})})},
                     .expected = {10, 11, 12}});
    // A word with code 0 is not data, whatever its bits. Both such words here hold non-zero
    // values, so reading either as a difference would change the sums; without them 0 + 100 = 100
    // and 100 + 50 = 150.
    cases.push_back({.name = "ZeroCodesAreSkipped",
                     .records = {MakeMiniSeedRecord(
                         WithSamples(3),
                         {FirstFrame(0, {{3, 0}, {0, 0xFFFFFFFF}, {3, 100}, {0, 1}, {3, 50}})})},
                     .expected = {0, 100, 150}});
    // Each record starts at its own X0, whatever the previous record ended with.
    {
        auto r1 = MakeMiniSeedRecord(WithSamples(2), {FirstFrame(1, {{3, 0}, {3, 1}})});
        // The first difference of 77 would lead from the sample before this record, and taking it
        // in would give 577. It is passed over, so the record yields 500 and then 500 - 2 = 498.
        auto r2 = MakeMiniSeedRecord(WithSamples(2), {FirstFrame(500, {{3, 77}, {3, -2}})});
        cases.push_back({.name = "EveryRecordStartsAtItsX0",
                         .records = {r1, r2},
                         .expected = {1, 2, 500, 498}});
    }
    // Differences run on from frame 1 into frame 2, where decoding starts at word 1.
    {
        F f1 = FirstFrame(0, {{3, 0}});
        // Words 4 to 15 are twelve differences of 1, which take the samples from 0 to 12 and fill
        // the frame to its end.
        for (int w = 4; w < 16; ++w) f1.Set(w, 3, 1);
        F f2;
        // Later frames have no X0 and Xn, so word 1 already holds differences. They continue from
        // 12: 12 + 10 = 22 and 22 + 20 = 42. Skipping to word 3 here as in the first frame would
        // lose both samples.
        f2.Set(1, 2, F::Halves(10, 20));
        cases.push_back({.name = "AcrossFrames",
                         .records = {MakeMiniSeedRecord(WithSamples(15), {f1, f2})},
                         .expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 22, 42}});
    }
    // Sums wrap in 32 bits.
    cases.push_back(
        {.name = "WrapsAt32Bits",
         .records = {MakeMiniSeedRecord(
             WithSamples(4),
             {FirstFrame(INT32_MAX, {{3, 0}, {3, 1}, {3, 0xFFFFFFFF}, {3, 0x80000000}})})},
         .expected = {INT32_MAX, INT32_MIN, INT32_MAX, -1}});
    // 512-byte records: all of them are decoded, up to their seventh frame.
    {
        std::vector<std::vector<std::uint8_t>> records;
        std::vector<std::int32_t> expected;
        for (int r = 0; r < 12; ++r) {
            F f7;
            // Word 15 of the seventh frame is the last word of the record: 64 bytes of header and
            // 7 * 64 bytes of frames make 512. A decoder that stops a frame early, or at the empty
            // frames before it, would miss this difference.
            f7.Set(15, 3, 5);
            records.push_back(MakeMiniSeedRecord(
                WithSamples(2, 9), {FirstFrame(r * 100, {{3, 0}}), F(), F(), F(), F(), F(), f7}));
            // Record r gives r * 100 and then 5 more, so record 3 gives 300 and 305. The values
            // differ between records, and a record skipped or read twice would show.
            expected.push_back(r * 100);
            expected.push_back(r * 100 + 5);
        }
        cases.push_back({.name = "Records512AllDecoded", .records = records, .expected = expected});
    }
    // A record with no difference at all yields nothing.
    cases.push_back({.name = "RecordWithoutDifferences",
                     .records = {MakeMiniSeedRecord(WithSamples(4), {FirstFrame(3, {})})},
                     .expected = {}});
    return cases;
}

class Steim1Decoding : public testing::TestWithParam<SteimCase> {};

// All cases go through Decode with its default capacity of 1000, far more than any of them
// produces, so the array size plays no part in these results.
TEST_P(Steim1Decoding, DecodesAsSeedDefinesIt) {
    std::vector<std::uint8_t> file;
    for (const auto& r : GetParam().records) file.insert(file.end(), r.begin(), r.end());
    EXPECT_EQ(Decode(file), GetParam().expected);
}

// ValuesIn keeps its own copy of the cases, so the vector returned by SteimCases may go away once
// the suite is registered.
INSTANTIATE_TEST_SUITE_P(Cases, Steim1Decoding, testing::ValuesIn(SteimCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Steim1Decoding, FinalPartialRecordIsNotRead) {
    auto r1 = MakeMiniSeedRecord(WithSamples(2, 9), {FirstFrame(1, {{3, 0}, {3, 1}})});
    auto r2 = MakeMiniSeedRecord(WithSamples(2, 9), {FirstFrame(9, {{3, 0}, {3, 1}})});
    // Cut from 512 to 400 bytes. The frame with its samples 9 and 10 is still complete, so their
    // absence from the result shows that the record is left out for being short, not for want of
    // data.
    r2.resize(400);
    EXPECT_EQ(Decode(Concat({r1, r2})), (std::vector<std::int32_t>{1, 2}));
}

TEST(Steim1Decoding, StopsAtTheArrayCapacity) {
    Steim1Frame f = FirstFrame(0, {});
    // Thirteen words of four differences make 52, all equal to 1. The first is passed over and X0
    // takes its place, so a record gives the 52 samples 0 to 51.
    for (int w = 3; w < 16; ++w) f.Set(w, 1, Steim1Frame::Bytes(1, 1, 1, 1));
    const auto rec = MakeMiniSeedRecord(WithSamples(52), {f});
    const auto file = Concat({rec, rec, rec});
    // Everything fits: 3 * 52 = 156.
    EXPECT_EQ(Decode(file, 1000).size(), 156u);
    // 70 = 52 + 18, so the limit falls inside the second record. Index 51 is the last sample of
    // the first record, index 52 is the X0 of the second, and index 69 is its eighteenth sample,
    // 17.
    const auto cut = Decode(file, 70);
    ASSERT_EQ(cut.size(), 70u);
    EXPECT_EQ(cut[51], 51);
    EXPECT_EQ(cut[52], 0);
    EXPECT_EQ(cut[69], 17);
    // With no room at all the file is still accepted, and nothing is decoded; a refusal would have
    // given -999 and not an empty result.
    EXPECT_TRUE(Decode(file, 0).empty());
}

TEST(Steim1Decoding, SampleCountBeyondTheFramesYieldsWhatIsThere) {
    // Exponent 7 makes a 128-byte record, a header and a single frame, while the header claims
    // 60000 samples. The frame supplies X0 and two usable differences, 4, 5 and 6, and decoding
    // has to end with the frame instead of reading on towards the claimed count.
    const auto rec =
        MakeMiniSeedRecord(WithSamples(60000, 7), {FirstFrame(4, {{3, 0}, {3, 1}, {3, 1}})});
    EXPECT_EQ(Decode(rec), (std::vector<std::int32_t>{4, 5, 6}));
}

}  // namespace
