// SPDX-License-Identifier: GPL-3.0-or-later
// The saved time of a pick is start + n / rate, whatever the rate, the length of the recording
// or the dates it crosses. The expected texts are built here with the standard library's
// calendar, not with the program's own.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/commands/SavePicksCommand.h"
#include "core/model/TremvikState.h"
#include "core/picking/Picks.h"
#include "core/startup/Startup.h"
#include "core/view/ViewOperations.h"
#include "support/EventFileBuilder.h"
#include "support/FakeFrame.h"
#include "support/MemoryStore.h"
#include "support/MiniSeedRecordBuilder.h"
#include "support/NativeFile.h"

using namespace tremvik;
namespace chr = std::chrono;

namespace {

using Micros = chr::sys_time<chr::microseconds>;

// The fraction of a second is kept in ten-thousandths, the unit of the miniSEED start time, so a
// case can give it without conversion.
struct Start {
    int nYear, nMonth, nDay, nHour, nMinute, nSecond, nTenThousandths = 0;
};

// One ten-thousandth is 100 microseconds, so 8380 becomes 838000 microseconds. The date goes
// through sys_days, which makes the additions carry over midnight, month and year without further
// code.
Micros StartOf(const Start& s) {
    return Micros{chr::sys_days{chr::year{s.nYear} / s.nMonth / s.nDay}} + chr::hours{s.nHour} +
           chr::minutes{s.nMinute} + chr::seconds{s.nSecond} +
           chr::microseconds{s.nTenThousandths * 100LL};
}

// "YYYY-MM-DDThh:mm:ss.mmmZ", rounded down to the millisecond.
std::string Iso(Micros t) {
    // A start of 0.1234 s plus 5 samples at 100 per second is 0.1734 s and is written as .173. The
    // date is taken from the same rounded value, so the parts of the text agree.
    const auto ms = chr::floor<chr::milliseconds>(t);
    const auto day = chr::floor<chr::days>(ms);
    const chr::year_month_day ymd{day};
    const chr::hh_mm_ss hms{ms - day};
    char sz[40];
    std::snprintf(sz, sizeof sz, "%04d-%02u-%02uT%02lld:%02lld:%02lld.%03lldZ",
                  static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<long long>(hms.hours().count()),
                  static_cast<long long>(hms.minutes().count()),
                  static_cast<long long>(hms.seconds().count()),
                  static_cast<long long>(hms.subseconds().count()));
    return sz;
}

// HYPO71 columns 10-24 of a P: yymmddhhmm and the seconds F5.2, rounded to the hundredth
// before the minute is taken.
std::string Hypo71Time(Micros t) {
    // The time is cut to milliseconds first, as in the QuakeML text, and then rounded half up to
    // hundredths: 59.996 s gives (59996 + 5) / 10 = 6000 hundredths.
    const auto ms = chr::floor<chr::milliseconds>(t);
    const chr::sys_time<chr::duration<long long, std::centi>> cs{
        chr::duration<long long, std::centi>{(ms.time_since_epoch().count() + 5) / 10}};
    // The minute comes from the rounded time, so those 6000 hundredths become 0.00 of the next
    // minute and the seconds field cannot show 60.00. The date is derived from this minute for the
    // same reason.
    const auto minute = chr::floor<chr::minutes>(cs);
    const auto day = chr::floor<chr::days>(minute);
    const chr::year_month_day ymd{day};
    const chr::hh_mm_ss hm{minute - day};
    const long long nCs = (cs - minute).count();
    char sz[40];
    // The seconds are padded with a blank and the hundredths with a zero, so 5.07 s is written
    // with one leading blank and the text keeps its 15 characters.
    std::snprintf(sz, sizeof sz, "%02d%02u%02u%02lld%02lld%2lld.%02lld",
                  static_cast<int>(ymd.year()) % 100, static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<long long>(hm.hours().count()),
                  static_cast<long long>(hm.minutes().count()), nCs / 100, nCs % 100);
    return sz;
}

// The same expectations serve two kinds of file. A day file is picked with clicks. An event file
// is picked from the command line, where P and S count from the companion's first sample: number
// 2500 with offset 2000 is sample 500 of the block.
struct PickCase {
    const char* name;
    Start start;
    std::uint16_t nRate;
    std::size_t nSamples;
    std::int64_t nP, nS;  // sample numbers in the file (the companion's numbering)
    bool bEventFile = false;
    std::int32_t nOffset = 0;  // event file: the companion's number of the block's first sample
};

void PrintTo(const PickCase& c, std::ostream* os) {
    *os << c.name;
}

// The settings store is installed by pointer for the whole program. TearDown takes it out before
// the members are destroyed, so no later test is left with a dangling pointer.
class PickTimes : public ::testing::TestWithParam<PickCase> {
protected:
    void SetUp() override { InstallSettingsStore(&store); }
    void TearDown() override { InstallSettingsStore(nullptr); }
    MemoryStore store;
    TremvikState state;
    FakeFrame frame;
    TempFolder dir;
};

TEST_P(PickTimes, QuakeMlAndHypo71GiveStartPlusNOverRate) {
    const PickCase& c = GetParam();
    std::string path;
    std::string kind = "dat";
    if (c.bEventFile) {
        EventFileBuilder file;
        // The event file keeps the year as two digits in a signed byte, which holds 0 to 99.
        file.nYear = static_cast<std::int8_t>(c.start.nYear % 100);
        file.nMonth = static_cast<std::uint8_t>(c.start.nMonth);
        file.nDay = static_cast<std::uint8_t>(c.start.nDay);
        file.nHour = static_cast<std::uint8_t>(c.start.nHour);
        file.nMinute = static_cast<std::uint8_t>(c.start.nMinute);
        file.nSecond = static_cast<std::uint8_t>(c.start.nSecond);
        file.nRate = c.nRate;
        file.nOffset = c.nOffset;
        file.AddBlock("EVT", EventSamples(c.nSamples, 3));
        path = dir.Write("e.evn", file.Bytes());
        kind = "evn";
    } else {
        MiniSeedRecordFields s;
        s.station = "KRV  ";
        s.network = "GR";
        s.nYear = static_cast<std::uint16_t>(c.start.nYear);
        // The miniSEED start is a day of the year counted from 1, hence the + 1: 17 March 2024 is
        // 76 days after 1 January and is day 77.
        const chr::sys_days day{chr::year{c.start.nYear} / c.start.nMonth / c.start.nDay};
        const chr::sys_days jan1{chr::year{c.start.nYear} / 1 / 1};
        s.nDayOfYear = static_cast<std::uint16_t>((day - jan1).count() + 1);
        s.nHour = static_cast<std::uint8_t>(c.start.nHour);
        s.nMinute = static_cast<std::uint8_t>(c.start.nMinute);
        s.nSecond = static_cast<std::uint8_t>(c.start.nSecond);
        s.nTenThousandths = static_cast<std::uint16_t>(c.start.nTenThousandths);
        // The sampling rate is the product of factor and multiplier, so a multiplier of 1 leaves
        // the rate as given.
        s.nFactor = c.nRate;
        s.nMultiplier = 1;
        path = dir.Write("d.mseed", MakeMiniSeedChannel(s, c.nSamples, 0));
    }
    // Both routes must lead to the same state, two picks on the given samples, so that the checks
    // below need not know how the picks were made.
    if (c.bEventFile) {
        // The companion's command line, as --save-picks takes it.
        ServeCompanionCommandLine(state, frame,
                                  {kind, "0", path, "", "0", "1", std::to_string(c.nP), "IPU0",
                                   std::to_string(c.nS), "ESD2", "-1"});
    } else {
        // Opened as from the window, and picked with clicks on those samples.
        ASSERT_TRUE(OpenCommandLineFiles(state, frame, {path}))
            << ::testing::PrintToString(frame.messages);
        // PlacePick takes its time from the cursor, so the cursor is moved after arming and before
        // placing. The sample number thereby goes through a time and back, which tests that
        // conversion at the odd rates as well.
        for (const auto& [phase, n] : {std::pair{Phase::P, c.nP}, std::pair{Phase::S, c.nS}}) {
            ArmPick(state, frame, phase);
            state.view.cursorTime = TimeOfSample(state, static_cast<int>(n));
            PlacePick(state, frame, phase);
        }
    }
    // Without a recording and both picks the texts below would be empty or partial, so the test
    // stops here and shows the messages.
    ASSERT_TRUE(state.bRecordingLoaded) << ::testing::PrintToString(frame.messages);
    ASSERT_EQ(state.picks[Phase::P].bSet, 1);
    ASSERT_EQ(state.picks[Phase::S].bSet, 1);

    // Sample n of the file is n / rate after the file's start, exactly.
    auto at = [&](std::int64_t n) {
        // The product needs 64 bits: sample 86399 times a million is over 86 thousand million. The
        // division drops fractions of a microsecond, which does not alter the millisecond because
        // the start is a whole number of microseconds. For 1221 samples at 122 per second it gives
        // 10.008196 s.
        return StartOf(c.start) + chr::microseconds{n * 1'000'000 / c.nRate};
    };
    const std::string xml = PickFileText(state, PickFileFormat::QuakeMl, Instant{});
    // The tags are part of the search text, so the time must be the whole content of a value
    // element.
    EXPECT_NE(xml.find("<value>" + Iso(at(c.nP)) + "</value>"), std::string::npos)
        << Iso(at(c.nP)) << "\n"
        << xml;
    EXPECT_NE(xml.find("<value>" + Iso(at(c.nS)) + "</value>"), std::string::npos)
        << Iso(at(c.nS)) << "\n"
        << xml;
    EXPECT_EQ(xml.find("stationCode=\"\""), std::string::npos) << xml;

    const std::string line = PickFileText(state, PickFileFormat::Hypo71, Instant{});
    // Columns 10 to 24 are the 15 characters from index 9, so the line must have at least 24 for
    // them to be compared in full.
    ASSERT_GE(line.size(), 24u) << line;
    EXPECT_EQ(line.substr(9, 15), Hypo71Time(at(c.nP))) << line;
    // The first four columns hold the station and must not be blank.
    EXPECT_NE(line.substr(0, 4), "    ") << line;
}

// At one sample per second the sample number is the second of the day, so 43140 and 43260 are
// 11:59 and 12:01, either side of noon. Sample 46803 from 23:59:57.838 falls at 13:00:00.838 on
// the next date. Ten seconds from 23:59:50 reach the new year exactly, and one second from
// 23:59:59 on 28 February reaches the 29th. At rates such as 38 or 485 the sample interval is no
// whole number of microseconds, so adding up a rounded interval would drift.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickTimes,
    ::testing::Values(
        // A day file at 1 sample per second, from midnight.
        PickCase{"DayFileOneSecondIn", {2024, 3, 17, 0, 0, 0}, 1, 86400, 1, 2},
        PickCase{"DayFile11h59", {2024, 3, 17, 0, 0, 0}, 1, 86400, 43140, 43170},
        PickCase{"DayFile12h01", {2024, 3, 17, 0, 0, 0}, 1, 86400, 43260, 43290},
        PickCase{"DayFile23h59", {2024, 3, 17, 0, 0, 0}, 1, 86400, 86340, 86399},
        // Starts 2.162 s before midnight: the next afternoon keeps its date.
        PickCase{
            "DayFileFromTheDayBefore", {2024, 3, 16, 23, 59, 57, 8380}, 1, 86400, 46803, 46900},
        PickCase{"MidnightAndNewYear", {2023, 12, 31, 23, 59, 50}, 100, 3000, 1000, 1250},
        PickCase{"LeapDay", {2024, 2, 28, 23, 59, 59}, 100, 1000, 100, 150},
        PickCase{"EventOffsetPastMidnight",
                 {2023, 12, 31, 23, 59, 50},
                 100,
                 3000,
                 2500,
                 3100,
                 true,
                 2000},
        PickCase{"Rate38", {2024, 3, 17, 10, 0, 0}, 38, 2000, 19, 100},
        PickCase{"Rate76", {2024, 3, 17, 10, 0, 0}, 76, 2000, 57, 1001},
        PickCase{"Rate122", {2024, 3, 17, 10, 0, 0}, 122, 2000, 61, 1221},
        PickCase{"Rate485", {2024, 3, 17, 10, 0, 0}, 485, 4000, 97, 3999},
        PickCase{"StartWithMicroseconds", {2024, 3, 17, 10, 0, 0, 1234}, 100, 2000, 5, 1999},
        PickCase{
            "P59996RoundsIntoTheNextMinute", {2024, 3, 17, 10, 0, 59, 9960}, 100, 2000, 0, 500}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
