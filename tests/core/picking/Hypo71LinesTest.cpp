// SPDX-License-Identifier: GPL-3.0-or-later
// HYPO71 phase lines against lines built column by column by hand, from the phase-card format
// of the HYPO71 manual (Lee and Lahr, USGS Open-File Report 75-311): columns 1-4 station (a
// blank station ends the phase list), 5 P onset, 6 "P", 7 P first motion, 8 P weight (blank is
// full weight, 4 no weight), 10-19 year, month, day, hour and minute (5I2), 20-24 P seconds
// (F5.2), 32-36 S seconds from the same minute (F5.2), 37-40 S onset, "S", first motion and
// weight, 71-75 duration F-P (F5.0). HYPO71 takes 60 x minute + seconds, and it deletes a card
// whose date and hour differ from the event's first card.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/model/TremvikState.h"
#include "core/picking/PickFileWriters.h"
#include "core/picking/PickHandoff.h"
#include "core/picking/SavedPicks.h"
#include "support/PickFixture.h"

using namespace tremvik;

namespace {

// A line of blanks with each text at its 1-based column, trailing blanks cut, newline ended.
std::string Columns(const std::vector<std::pair<int, std::string>>& fields) {
    std::string line(80, ' ');
    for (const auto& [nColumn, text] : fields) line.replace(nColumn - 1, text.size(), text);
    line.erase(line.find_last_not_of(' ') + 1);
    return line + "\n";
}

SavedPick At(CalendarTime t, const char* szCode = "    ") {
    SavedPick pick;
    t.nMicrosecond *= 1000;  // the rows give milliseconds
    pick.time = InstantOf(t);
    pick.chArrival = szCode[0];
    pick.chFirstMotion = szCode[2];
    pick.chWeight = szCode[3];
    return pick;
}

TEST(Hypo71Lines, ColumnByColumn) {
    struct Row {
        const char* name;
        const char* station;
        std::optional<SavedPick> p = std::nullopt, s = std::nullopt, coda = std::nullopt;
        std::string expected;
    };
    const Row rows[] = {
        {.name = "P, S and coda",
         .station = "KRVA7",
         .p = At({2014, 3, 17, 10, 30, 27, 250}, "IPU0"),
         .s = At({2014, 3, 17, 10, 30, 41, 504}, "ESD2"),
         .coda = At({2014, 3, 17, 10, 31, 32, 749}),
         .expected = Columns({{1, "KRVA"},
                              {5, "IPU0"},
                              {10, "1403171030"},
                              {20, "27.25"},
                              {32, "41.50"},
                              {37, "ESD2"},
                              {71, "  65."}})},
        {.name = "S in the next minute counts past 60",
         .station = "KRV",
         .p = At({2014, 3, 17, 10, 30, 5, 0}, "EP 1"),
         .s = At({2014, 3, 17, 10, 31, 12, 345}, "IS 3"),
         .expected = Columns({{1, "KRV "},
                              {5, "EP 1"},
                              {10, "1403171030"},
                              {20, " 5.00"},
                              {32, "72.35"},
                              {37, "IS 3"}})},
        {.name = "P at 59.996 s rounds into the next minute",
         .station = "AB",
         .p = At({2015, 1, 2, 3, 4, 59, 996}, " P  "),
         .expected = Columns({{1, "AB"}, {6, "P"}, {10, "1501020305"}, {20, " 0.00"}})},
        {.name = "P at 59.996 s before midnight rounds into the next day",
         .station = "AB",
         .p = At({2015, 12, 31, 23, 59, 59, 996}, " P  "),
         .s = At({2016, 1, 1, 0, 0, 10, 0}, " S  "),
         .expected = Columns(
             {{1, "AB"}, {6, "P"}, {10, "1601010000"}, {20, " 0.00"}, {32, "10.00"}, {38, "S"}})},
        {.name = "S alone: no P weight, the S's minute",
         .station = "KRV",
         .s = At({2014, 3, 17, 10, 30, 41, 500}, "ESD2"),
         .expected =
             Columns({{1, "KRV"}, {8, "4"}, {10, "1403171030"}, {32, "41.50"}, {37, "ESD2"}})},
        {.name = "S alone at 59.996 s",
         .station = "KRV",
         .s = At({2014, 3, 17, 10, 30, 59, 996}, "ESD2"),
         .expected =
             Columns({{1, "KRV"}, {8, "4"}, {10, "1403171031"}, {32, " 0.00"}, {37, "ESD2"}})},
        {.name = "no station: XXXX",
         .station = "",
         .p = At({2014, 3, 17, 10, 30, 27, 250}, "IPU0"),
         .expected = Columns({{1, "XXXX"}, {5, "IPU0"}, {10, "1403171030"}, {20, "27.25"}})},
        {.name = "blank station: XXXX",
         .station = "    ABC",
         .p = At({2014, 3, 17, 10, 30, 27, 250}, "IPU0"),
         .expected = Columns({{1, "XXXX"}, {5, "IPU0"}, {10, "1403171030"}, {20, "27.25"}})},
        {.name = "S at exactly 99.99 s stays on the P card",
         .station = "KRV",
         .p = At({2014, 3, 17, 10, 30, 27, 250}, "IPU0"),
         .s = At({2014, 3, 17, 10, 31, 39, 994}, "ESD2"),
         .expected = Columns({{1, "KRV"},
                              {5, "IPU0"},
                              {10, "1403171030"},
                              {20, "27.25"},
                              {32, "99.99"},
                              {37, "ESD2"}})},
        {.name = "S beyond 99.99 s: a card of its own, minute past 59 from the P's hour",
         .station = "KRV",
         .p = At({2014, 3, 17, 10, 59, 30, 0}, "IPU0"),
         .s = At({2014, 3, 17, 11, 1, 15, 0}, "ESD2"),
         .expected =
             Columns({{1, "KRV"}, {5, "IPU0"}, {10, "1403171059"}, {20, "30.00"}}) +
             Columns({{1, "KRV"}, {8, "4"}, {10, "1403171061"}, {32, "15.00"}, {37, "ESD2"}})},
        {.name = "codes HYPO71 does not know become blanks",
         .station = "K\tR",
         .p = At({2014, 3, 17, 10, 30, 27, 250}, "XP?9"),
         .s = At({2014, 3, 17, 10, 30, 41, 500}, "iSu5"),
         .expected = Columns(
             {{1, "K R"}, {6, "P"}, {10, "1403171030"}, {20, "27.25"}, {32, "41.50"}, {38, "S"}})},
        {.name = "an S beyond the field gets its own card, a coda before P is left blank",
         .station = "KRV",
         .p = At({2014, 3, 17, 10, 30, 27, 250}, "IPU0"),
         .s = At({2014, 3, 17, 10, 32, 0, 0}, "ESD2"),
         .coda = At({2014, 3, 17, 10, 30, 20, 0}),
         .expected =
             Columns({{1, "KRV"}, {5, "IPU0"}, {10, "1403171030"}, {20, "27.25"}}) +
             Columns({{1, "KRV"}, {8, "4"}, {10, "1403171032"}, {32, " 0.00"}, {37, "ESD2"}})},
        {.name = "no P and no S: no line",
         .station = "KRV",
         .coda = At({2014, 3, 17}),
         .expected = ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SavedPicks picks;
        picks.station = row.station;
        picks.p = row.p;
        picks.s = row.s;
        picks.coda = row.coda;
        EXPECT_EQ(Hypo71PhaseLines(picks), row.expected);
    }
}

// A recording that runs past midnight on New Year's Eve: the picks after midnight are dated
// on the next day, and S keeps counting from P's minute.
TEST(Hypo71Lines, RecordingPastMidnightDatesEachPickOnItsDay) {
    TremvikState state;
    FakeFrame frame;
    LoadRecordingForPicks(state, 100, 23, 59, 30);
    state.Recording().nStartDay = 31;
    state.Recording().nStartMonth = 12;
    state.Recording().start = InstantOf({2014, 12, 31, 23, 59, 30, 0});
    PlaceAt(state, frame, Phase::P, 23, 59, 50, 250.0);
    PlaceAt(state, frame, Phase::S, 0, 0, 5, 500.0);
    PlaceAt(state, frame, Phase::Coda, 0, 1, 10, 0.0);
    SetPhaseCode(state.handoff, Phase::P, "IPU0");
    SetPhaseCode(state.handoff, Phase::S, "ESD2");

    SavedPicks picks = SavedPicksOf(state, PickFileSettings{});
    EXPECT_EQ(IsoText(picks.s->time), "2015-01-01T00:00:05.500Z");
    EXPECT_EQ(Hypo71PhaseLines(picks), Columns({{1, "KRV"},
                                                {5, "IPU0"},
                                                {10, "1412312359"},
                                                {20, "50.25"},
                                                {32, "65.50"},
                                                {37, "ESD2"},
                                                {71, "  80."}}));

    // P after midnight too: the line's date is the next day's.
    PlaceAt(state, frame, Phase::P, 0, 0, 1, 0.0);
    picks = SavedPicksOf(state, PickFileSettings{});
    EXPECT_EQ(Hypo71PhaseLines(picks), Columns({{1, "KRV"},
                                                {5, "IPU0"},
                                                {10, "1501010000"},
                                                {20, " 1.00"},
                                                {32, " 5.50"},
                                                {37, "ESD2"},
                                                {71, "  69."}}));
}

}  // namespace
