// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "core/picking/PickHandoff.h"
#include "core/picking/PickPopup.h"
#include "core/shell/CommandIds.h"
#include "support/PickFixture.h"

using namespace tremvik;

namespace {

using Bytes = std::array<std::uint8_t, 88>;

// Stores the low byte first. The value is made unsigned so that the shifts act on its bit pattern:
// 3025 is 0x0BD1 and becomes D1 0B 00 00, and -1 becomes four bytes of FF.
void PutLe32(Bytes& b, std::size_t i, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int k = 0; k < 4; ++k) b[i + k] = static_cast<std::uint8_t>(u >> (8 * k));
}

// A missing message throws from at(). One of the wrong size fails the check, and the copy is then
// limited to what fits, leaving zeros in the rest.
Bytes SentRecord(const FakeFrame& frame, std::size_t nIndex = 0) {
    Bytes b{};
    const auto& bytes = frame.companion.sent.at(nIndex).bytes;
    EXPECT_EQ(bytes.size(), 88u);
    std::copy_n(bytes.begin(), std::min<std::size_t>(bytes.size(), 88), b.begin());
    return b;
}

// The recording starts at 10:15:00 with 100 samples per second, and the companion counts as
// linked, so the messages can be read back from the fake frame.
class HandoffTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadRecordingForPicks(state, 100, 10, 15, 0);
        state.bCompanionLinked = true;
    }
    TremvikState state;
    FakeFrame frame;
};

TEST_F(HandoffTest, OnlyPPlacedGivesThisRecordByteForByte) {
    PlaceAt(state, frame, Phase::P, 10, 15, 30, 250.0);  // description dialog: OK as is
    ASSERT_EQ(frame.companion.sent.size(), 1u);

    // Bytes not set below are expected to be zero, which covers the padding and the unused tail of
    // the station field as well.
    Bytes expected{};
    PutLe32(expected, 0, 100);
    expected[4] = 'K';
    expected[5] = 'R';
    expected[6] = 'V';
    PutLe32(expected, 24, 14);
    expected[28] = 3;  // month in the first byte, then three zeros
    PutLe32(expected, 32, 17);
    // The block of a pick starts with its sample number: 30.25 s after the start at 100 per second
    // is 3025. The hour, minute and second follow as single bytes, then a zero, then the
    // milliseconds as 32 bits.
    PutLe32(expected, 36, 3025);
    expected[40] = 10;
    expected[41] = 15;
    expected[42] = 30;
    expected[43] = 0;
    PutLe32(expected, 44, 250);
    // A fresh description confirmed as it opened: blank, P, two blanks, then zeros.
    expected[48] = ' ';
    expected[49] = 'P';
    expected[50] = ' ';
    expected[51] = ' ';
    // A phase without a pick keeps its block, filled with -1 for the numbers, FF for the time
    // bytes and blanks for the code. The byte after the time stays zero here too.
    PutLe32(expected, 56, -1);
    expected[60] = expected[61] = expected[62] = 0xFF;
    PutLe32(expected, 64, -1);
    expected[68] = expected[69] = expected[70] = expected[71] = ' ';
    PutLe32(expected, 76, -1);
    expected[80] = expected[81] = expected[82] = 0xFF;
    PutLe32(expected, 84, -1);
    EXPECT_EQ(SentRecord(frame), expected);
    EXPECT_EQ(frame.companion.sent[0].dwData, 10u);
}

TEST_F(HandoffTest, SampleFieldsCountInTheCompanionsNumbering) {
    state.Recording().nSampleOffset = 12000;
    PlaceAt(state, frame, Phase::Coda, 10, 15, 5, 0.0);
    const Bytes b = SentRecord(frame);
    // The top byte is widened to unsigned before the shift, because 0x80 or more moved up by 24
    // does not fit a signed int.
    auto le32 = [&](std::size_t i) {
        return static_cast<std::int32_t>(b[i] | b[i + 1] << 8 | b[i + 2] << 16 |
                                         static_cast<std::uint32_t>(b[i + 3]) << 24);
    };
    // Five seconds at 100 per second is sample 500 of the recording, and the offset of 12000 is
    // added to it.
    EXPECT_EQ(le32(76), 12500);
    EXPECT_EQ(le32(36), 11999) << "an unset pick sends -1 + the offset";
    EXPECT_EQ(b[80], 10);
    EXPECT_EQ(b[81], 15);
    EXPECT_EQ(b[82], 5);
    EXPECT_EQ(b[83], 0);
}

TEST(HandoffRecord, RecordTypeMarksTheEndOfTheYearValue14) {
    // The rows enclose the rule from both sides: 27 and 31 December of year value 14 give 110,
    // while the 26th, the neighbouring year 15, January and the full year 2014 give 100. The year
    // is compared as stored, with no century added.
    struct Row {
        int nYear, nMonth, nDay, nType;
    } rows[] = {{.nYear = 14, .nMonth = 12, .nDay = 31, .nType = 110},
                {.nYear = 14, .nMonth = 12, .nDay = 27, .nType = 110},
                {.nYear = 14, .nMonth = 12, .nDay = 26, .nType = 100},
                {.nYear = 2014, .nMonth = 12, .nDay = 31, .nType = 100},
                {.nYear = 15, .nMonth = 12, .nDay = 31, .nType = 100},
                {.nYear = 14, .nMonth = 1, .nDay = 31, .nType = 100}};
    for (const Row& row : rows) {
        RecordingInfo rec;
        rec.nStartYear = row.nYear;
        rec.nStartMonth = static_cast<std::uint8_t>(row.nMonth);
        rec.nStartDay = static_cast<std::uint8_t>(row.nDay);
        PhasePicks picks;
        PickHandoffRecord record;
        FillHandoffRecord(record, rec, picks);
        EXPECT_EQ(record.Int32At(0), row.nType)
            << row.nYear << "-" << row.nMonth << "-" << row.nDay;
    }
}

TEST(HandoffRecord, DayOfYearUsesTheLeapRuleOnTheStoredValue) {
    EXPECT_EQ(DayOfYear(14, 1, 1), 1);
    EXPECT_EQ(DayOfYear(14, 12, 31), 365);
    EXPECT_EQ(DayOfYear(16, 12, 31), 366);
    // January has 31 days and February 29 in a leap year, so 1 March is day 61.
    EXPECT_EQ(DayOfYear(0, 3, 1), 61) << "year value 0 counts as a leap year";
    // Month 13 does not exist and gives 0, a value no real date has.
    EXPECT_EQ(DayOfYear(14, 13, 1), 0);
}

TEST(HandoffRecord, StationIsCutTo19CharactersAndZeroTerminated) {
    RecordingInfo rec;
    rec.station = "ABCDEFGHIJKLMNOPQRSTUVWXY";  // 25 characters
    PhasePicks picks;
    PickHandoffRecord record;
    // The record is filled with a value other than zero, so the zeros checked below must have been
    // written and cannot be left over.
    record.abBytes.fill(0xEE);
    FillHandoffRecord(record, rec, picks);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&record.abBytes[4])),
              "ABCDEFGHIJKLMNOPQRS");
    // The text takes bytes 4 to 22 and its terminator byte 23; the date begins right behind it at
    // 24.
    EXPECT_EQ(record.abBytes[23], 0);
    EXPECT_EQ(record.abBytes[43], 0);
    EXPECT_EQ(record.abBytes[63], 0);
    EXPECT_EQ(record.abBytes[83], 0);
}

TEST(HandoffRecord, ClearPicksResetsDateTimesAndCodes) {
    TremvikState state;
    state.handoff.abBytes.fill(0x11);
    ClearPicks(state);
    const PickHandoffRecord& r = state.handoff;
    EXPECT_EQ(r.Int32At(24), -1);
    // Stored low byte first, FF 00 00 00 reads back as 255.
    EXPECT_EQ(r.Int32At(28), 255) << "month byte 255, the other three 0";
    EXPECT_EQ(r.Int32At(32), -1);
    // The P, S and coda blocks have the same layout 20 bytes apart: the time bytes at + 4 to + 6
    // and the milliseconds at + 8.
    for (std::size_t nBlock : {36u, 56u, 76u}) {
        EXPECT_EQ(r.abBytes[nBlock + 4], 0xFF);
        EXPECT_EQ(r.abBytes[nBlock + 5], 0xFF);
        EXPECT_EQ(r.abBytes[nBlock + 6], 0xFF);
        EXPECT_EQ(r.Int32At(nBlock + 8), -1);
    }
    EXPECT_EQ(PhaseCodeOf(r, Phase::P), "    ");
    EXPECT_EQ(PhaseCodeOf(r, Phase::S), "    ");
    EXPECT_EQ(r.abBytes[52], 0) << "a zero after the four code characters";
}

TEST_F(HandoffTest, PopupRemovalSendsTwiceAndDescriptionOnceWhenConfirmed) {
    PlaceAt(state, frame, Phase::S, 10, 15, 30, 0.0);
    // Placing a pick sends messages too, so the removal is measured from the count after it.
    const std::size_t nBefore = frame.companion.sent.size();
    RunPickPopupCommand(state, frame, Cmd::PopupRemoveS);
    EXPECT_EQ(frame.companion.sent.size(), nBefore + 2);

    PlaceAt(state, frame, Phase::P, 10, 15, 20, 0.0);
    const std::size_t nAfterP = frame.companion.sent.size();
    frame.describe = [](PhaseDescription&) { return false; };
    RunPickPopupCommand(state, frame, Cmd::PopupDescribeP);
    EXPECT_EQ(frame.companion.sent.size(), nAfterP) << "cancelled description";
    // Without a handler the fake dialog confirms again, so this description is sent where the
    // cancelled one was not.
    frame.describe = nullptr;
    RunPickPopupCommand(state, frame, Cmd::PopupDescribeP);
    EXPECT_EQ(frame.companion.sent.size(), nAfterP + 1);
    // S was removed at the start of the test, so the command finds no pick to describe and the
    // count stays.
    RunPickPopupCommand(state, frame, Cmd::PopupDescribeS);
    EXPECT_EQ(frame.companion.sent.size(), nAfterP + 1) << "S is not set";
}

}  // namespace
