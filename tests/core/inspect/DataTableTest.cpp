// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/inspect/DataTable.h"
#include "core/model/TremvikState.h"

using namespace tremvik;

namespace {

// Checks how sample values and row indexes become zero-padded cell text, and which rows and
// channels a table taken from the program state holds. Fixed and random values go straight to the
// formatters, with snprintf as the reference for the random ones. The fixture then fills three
// channels with values that reveal their channel and position, takes a table over the range the
// state yields, and compares the joined cells. Column 0 is the row's index in the recording and
// columns 1 to 3 are the channels.
struct CellCase {
    const char* name;
    std::int32_t nValue;
    const char* szDecimal;
    const char* szHex;
};

class DataTableSample : public testing::TestWithParam<CellCase> {};

// Each string is built from the buffer and the returned value, so no terminating zero in ab is
// relied on. The width of eight counts the sign: -5 gives a minus and seven digits in decimal, and
// its two's complement FFFFFFFB in hexadecimal.
TEST_P(DataTableSample, DecimalAndHexadecimalTexts) {
    char ab[kCellChars];
    const CellCase& c = GetParam();
    EXPECT_EQ(std::string(ab, FormatSampleCell(c.nValue, DataTableMode::Decimal, ab)), c.szDecimal);
    EXPECT_EQ(std::string(ab, FormatSampleCell(c.nValue, DataTableMode::Hexadecimal, ab)), c.szHex);
}

// Eight characters is a minimum, not a limit: 123456789 takes nine and INT32_MIN eleven, so
// kCellChars must hold at least eleven. GoogleTest takes the test names from the lambda, so they
// must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataTableSample,
    testing::Values(
        CellCase{.name = "MinusFive", .nValue = -5, .szDecimal = "-0000005", .szHex = "FFFFFFFB"},
        CellCase{
            .name = "TwoFiftyFive", .nValue = 255, .szDecimal = "00000255", .szHex = "000000FF"},
        CellCase{.name = "Zero", .nValue = 0, .szDecimal = "00000000", .szHex = "00000000"},
        CellCase{.name = "OffsetBinaryZero",
                 .nValue = 8388608,
                 .szDecimal = "08388608",
                 .szHex = "00800000"},
        CellCase{.name = "NineDigits",
                 .nValue = 123456789,
                 .szDecimal = "123456789",
                 .szHex = "075BCD15"},
        CellCase{
            .name = "Largest", .nValue = INT32_MAX, .szDecimal = "2147483647", .szHex = "7FFFFFFF"},
        CellCase{.name = "Smallest",
                 .nValue = INT32_MIN,
                 .szDecimal = "-2147483648",
                 .szHex = "80000000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataTable, TextsAreThoseOfPrintf) {
    // The fixed seed repeats the same sequence on every run with a given standard library, so a
    // mismatch can be reproduced.
    std::mt19937 rng(5);
    std::uniform_int_distribution<std::int32_t> any(INT32_MIN, INT32_MAX);
    std::uniform_int_distribution<std::int32_t> small(-200000, 200000);
    char ab[kCellChars], abPrintf[32];
    for (int i = 0; i < 20000; ++i) {
        // Values drawn from the full range nearly always fill the width, so every other one comes
        // from the small range, where padding matters.
        const std::int32_t v = i % 2 ? any(rng) : small(rng);
        std::snprintf(abPrintf, sizeof abPrintf, "%08d", v);
        ASSERT_EQ(std::string(ab, FormatSampleCell(v, DataTableMode::Decimal, ab)), abPrintf);
        std::snprintf(abPrintf, sizeof abPrintf, "%08X", static_cast<unsigned>(v));
        ASSERT_EQ(std::string(ab, FormatSampleCell(v, DataTableMode::Hexadecimal, ab)), abPrintf);
        // The cast comes before the shift so that zeros move in from the left. A value of -1
        // shifted by 12 becomes 1048575, and unshifted it is 4294967295, so both moderate and
        // ten-digit indexes occur.
        const auto n = static_cast<std::uint32_t>(v) >> (i % 3 ? 12 : 0);
        std::snprintf(abPrintf, sizeof abPrintf, "%05u", n);
        ASSERT_EQ(std::string(ab, FormatIndexCell(n, ab)), abPrintf);
    }
}

TEST(DataTable, IndexTexts) {
    char ab[kCellChars];
    // Indexes are padded to five digits and grow beyond that: 99999 just fits, 123456 takes six.
    // The first entry spells out std::pair because the type of the list is deduced from it.
    for (auto [n, text] : {std::pair{7u, "00007"},
                           {0u, "00000"},
                           {123456u, "123456"},
                           {99999u, "99999"},
                           {1799999u, "1799999"}}) {
        EXPECT_EQ(std::string(ab, FormatIndexCell(n, ab)), text);
    }
}

class DataTableState : public testing::Test {
protected:
    TremvikState state;
    // Sample i of channel c is 1000 * c + i - 5, so a wrong row or column shows in the text;
    // sample 199 of the third channel is 2194. The buffers hold 400 values but the recording
    // claims 200, so a table sized by the buffer would have too many rows.
    DataTableState() {
        state.bRecordingLoaded = true;
        state.Recording().nSamples = 200;
        state.Recording().nChannels = 3;
        for (std::size_t c = 0; c < 3; ++c) {
            state.buffers.working[c].Allocate(400);
            for (std::size_t i = 0; i < 400; ++i)
                state.buffers.working[c][i] = static_cast<std::int32_t>(1000 * c + i) - 5;
        }
    }
    // The range is worked out anew from the state on each call, so a preceding Select takes effect
    // here.
    std::vector<std::string> Rows(DataTableMode mode = DataTableMode::Decimal) const {
        const DataTable t = TakeDataTable(state, mode, DataTableRange(state));
        std::vector<std::string> rows;
        for (std::uint32_t r = 0; r < t.nRows; ++r) {
            std::string line;
            for (int c = 0; c < 4; ++c) line += (c ? "|" : "") + DataTableCellText(t, r, c);
            rows.push_back(line);
        }
        return rows;
    }
    // Stores the ends as given, unordered and unclamped, so that DataTableRange has to deal with
    // odd pairs.
    void Select(int nStart, int nEnd) {
        state.view.bSelection = true;
        state.view.nSelStart = nStart;
        state.view.nSelEnd = nEnd;
    }
};

TEST_F(DataTableState, WholeRecordWithoutASelection) {
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 200u);
    EXPECT_EQ(rows[0], "00000|-0000005|00000995|00001995");
    EXPECT_EQ(rows[199], "00199|00000194|00001194|00002194");
    EXPECT_EQ(Rows(DataTableMode::Hexadecimal)[0], "00000|FFFFFFFB|000003E3|000007CB");
}

TEST_F(DataTableState, SelectionRanges) {
    struct Case {
        int nStart, nEnd;
        std::size_t nRows;
        const char* szFirst;  // index text of the first row
    };
    const Case cases[] = {
        {.nStart = 100, .nEnd = 100, .nRows = 0, .szFirst = ""},        // empty selection
        {.nStart = 100, .nEnd = 103, .nRows = 3, .szFirst = "00100"},   // 00100, 00101, 00102
        {.nStart = 103, .nEnd = 100, .nRows = 0, .szFirst = ""},        // start beyond the end
        {.nStart = 198, .nEnd = 5000, .nRows = 2, .szFirst = "00198"},  // clamped to the recording
        {.nStart = -1,
         .nEnd = 150,
         .nRows = 0,
         .szFirst = ""},  // compared unsigned, a negative start lies beyond the end
        {.nStart = 0,
         .nEnd = -1,
         .nRows = 200,
         .szFirst = "00000"},  // and a negative end clamps to the recording
    };
    for (const Case& c : cases) {
        Select(c.nStart, c.nEnd);
        const auto rows = Rows();
        EXPECT_EQ(rows.size(), c.nRows) << c.nStart << ".." << c.nEnd;
        if (!rows.empty()) {
            EXPECT_EQ(rows[0].substr(0, 5), c.szFirst) << c.nStart << ".." << c.nEnd;
        }
    }
    // Row 2 of the table is sample 102 of the recording: the index column counts from the start of
    // the recording, and the value is 102 - 5 = 97.
    Select(100, 103);
    EXPECT_EQ(Rows()[2], "00102|00000097|00001097|00002097");
}

// The other two buffers still hold samples, so it is the channel count that blanks their cells.
TEST_F(DataTableState, MissingChannelsAreEmpty) {
    state.Recording().nChannels = 1;
    EXPECT_EQ(Rows()[3], "00003|-0000002||");
}

// The table must hold its own values, since the buffer is both overwritten and released before the
// cell is read.
TEST_F(DataTableState, TakenOnceAndKept) {
    const DataTable t = TakeDataTable(state, DataTableMode::Decimal, DataTableRange(state));
    state.buffers.working[0][0] = 77;
    state.buffers.working[0].Release();
    EXPECT_EQ(DataTableCellText(t, 0, 1), "-0000005");
}

TEST_F(DataTableState, NothingBeforeTheFirstLoadOrOutsideTheTable) {
    const DataTable t = TakeDataTable(state, DataTableMode::Decimal, {0, 200});
    // Rows run from 0 to 199 and columns from 0 to 3, so these probe just past each end and below
    // zero.
    EXPECT_EQ(DataTableCellText(t, 200, 0), "");
    EXPECT_EQ(DataTableCellText(t, 0, 4), "");
    EXPECT_EQ(DataTableCellText(t, 0, -1), "");
    // Arrays shorter than nSamples claims are not read beyond.
    state.buffers.working[2].Allocate(10);
    // The column keeps the full 200 entries although its buffer has only 10, so rows stay aligned
    // across channels.
    const DataTable cut = TakeDataTable(state, DataTableMode::Decimal, {0, 200});
    EXPECT_EQ(cut.values[2].size(), 200u);
    state.bRecordingLoaded = false;
    EXPECT_EQ(TakeDataTable(state, DataTableMode::Decimal, DataTableRange(state)).nRows, 0u);
}

}  // namespace
