// SPDX-License-Identifier: GPL-3.0-or-later
// Instants against counts worked out independently (Python's datetime, and the standard
// library's calendar), and the exact sample arithmetic.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/base/Instant.h"

using namespace tremvik;

namespace {

// Each row goes from fields to count, back to fields and on to text. The text shows milliseconds,
// cut and not rounded: 999'999 microseconds appear as .999.
TEST(Instant, CalendarFieldsBothWays) {
    struct Row {
        const char* name;
        CalendarTime t;
        std::int64_t nMicroseconds;  // datetime(...) - datetime(1970, 1, 1), in microseconds
        const char* szIso;
    } rows[] = {
        {"epoch", {1970, 1, 1, 0, 0, 0, 0}, 0, "1970-01-01T00:00:00.000Z"},
        {"before the epoch", {1969, 12, 31, 23, 59, 59, 999'999}, -1, "1969-12-31T23:59:59.999Z"},
        {"leap day", {2024, 2, 29, 12, 0, 0, 0}, 1'709'208'000'000'000, "2024-02-29T12:00:00.000Z"},
        {"year 2000", {2000, 3, 1, 0, 0, 0, 0}, 951'868'800'000'000, "2000-03-01T00:00:00.000Z"},
        {"New Year's Eve",
         {2023, 12, 31, 23, 59, 59, 837'999},
         1'704'067'199'837'999,
         "2023-12-31T23:59:59.837Z"},
        {"1900 is no leap year",
         {1900, 3, 1, 0, 0, 0, 0},
         -2'203'891'200'000'000,
         "1900-03-01T00:00:00.000Z"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Instant t = InstantOf(row.t);
        EXPECT_EQ(t.nMicroseconds, row.nMicroseconds);
        // For the count -1 the way back must round down into 31 December 1969, not towards zero.
        const CalendarTime back = CalendarOf(t);
        EXPECT_EQ(back.nYear, row.t.nYear);
        EXPECT_EQ(back.nMonth, row.t.nMonth);
        EXPECT_EQ(back.nDay, row.t.nDay);
        EXPECT_EQ(back.nHour, row.t.nHour);
        EXPECT_EQ(back.nMinute, row.t.nMinute);
        EXPECT_EQ(back.nSecond, row.t.nSecond);
        EXPECT_EQ(back.nMicrosecond, row.t.nMicrosecond);
        EXPECT_EQ(IsoText(t), row.szIso);
    }
}

// Four hundred years are one full cycle of the leap-year rule, with 1800, 1900 and 2100 as common
// years and 2000 as a leap year.
TEST(Instant, EveryDayOfFourHundredYearsMatchesTheStandardCalendar) {
    namespace chr = std::chrono;
    for (chr::sys_days d = chr::sys_days{chr::year{1800} / 1 / 1};
         d < chr::sys_days{chr::year{2200} / 1 / 1}; d += chr::days{1}) {
        const chr::year_month_day ymd{d};
        // The time fields are left out, which means midnight.
        const CalendarTime t{static_cast<int>(ymd.year()), static_cast<int>(unsigned(ymd.month())),
                             static_cast<int>(unsigned(ymd.day()))};
        const std::int64_t nDays = d.time_since_epoch().count();
        // ASSERT stops at the first wrong day, where EXPECT could report thousands.
        ASSERT_EQ(InstantOf(t).nMicroseconds, nDays * kMicrosecondsPerDay) << nDays;
        // One microsecond past midnight: before 1970 the count is negative and must still fall on
        // the day it started.
        const CalendarTime back = CalendarOf(Instant{nDays * kMicrosecondsPerDay + 1});
        // Packs the date into one number, 2024-02-29 as 20240229, so that one comparison covers
        // three fields.
        ASSERT_EQ(back.nYear * 10000 + back.nMonth * 100 + back.nDay,
                  t.nYear * 10000 + t.nMonth * 100 + t.nDay)
            << nDays;
    }
}

// Sample 1 at 150 per second lies at 6666.67 microseconds and gives 6666; sample -1 at 3 per
// second lies at -333333.33 and gives -333334.
TEST(Instant, SampleInstantsAreExactAndRoundDown) {
    const Instant start = InstantOf({2024, 3, 17, 0, 0, 0, 0});
    struct Row {
        std::int64_t n;
        std::uint32_t nRate;
        std::int64_t nAfterStart;  // microseconds, floor(n * 10^6 / rate)
    } rows[] = {
        {19, 38, 500'000},                 // exactly half a second, not .499
        {1, 150, 6'666},                   // shown as .006
        {97, 485, 200'000},                // exactly
        {100, 38, 2'631'578},              // 2.631578947...
        {8'640'000, 100, 86'400'000'000},  // a whole day
        {2'000'000'000, 1000, 2'000'000'000'000},
        {-1, 3, -333'334},  // before the start: floor, not truncation
        {5, 0, 0},          // no rate: the start
    };
    for (const Row& row : rows)
        EXPECT_EQ(InstantOfSample(start, row.n, row.nRate).nMicroseconds - start.nMicroseconds,
                  row.nAfterStart)
            << row.n << " at " << row.nRate;
    // The way back rounds down too: sample 19 at 38 per second starts exactly at 500'000
    // microseconds, so one microsecond earlier is still sample 18.
    EXPECT_EQ(SampleAtInstant(start, Instant{start.nMicroseconds + 500'000}, 38), 19);
    EXPECT_EQ(SampleAtInstant(start, Instant{start.nMicroseconds + 499'999}, 38), 18);
    // Truncation would give 0 and move an instant before the epoch onto it.
    EXPECT_EQ(MillisecondsOf(Instant{-1}), -1);
}

// 0 to 69 belong to the 2000s and 70 to 99 to the 1900s; a year already written in full stays as
// it is.
TEST(Instant, TwoDigitYearsPivotAtSeventy) {
    EXPECT_EQ(FullYear(0), 2000);
    EXPECT_EQ(FullYear(14), 2014);
    EXPECT_EQ(FullYear(69), 2069);
    EXPECT_EQ(FullYear(70), 1970);
    EXPECT_EQ(FullYear(99), 1999);
    EXPECT_EQ(FullYear(2014), 2014);
    // A stored start with a two-digit year goes through the same pivot.
    EXPECT_EQ(IsoText(InstantOfStoredStart(99, 12, 31, 23, 59, 59, 0)), "1999-12-31T23:59:59.000Z");
}

TEST(Instant, IsoTextReadsBackAndRefusesWhatIsNone) {
    const std::optional<Instant> t = InstantFromIso("2014-03-17T10:30:27.250Z");
    // ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(t);
    EXPECT_EQ(IsoText(*t), "2014-03-17T10:30:27.250Z");
    // The remainder leaves the fraction of the second. It may have six digits or be missing
    // altogether.
    EXPECT_EQ(InstantFromIso("2014-03-17T10:30:27.123456Z")->nMicroseconds % 1'000'000, 123'456);
    EXPECT_EQ(InstantFromIso("2014-03-17T10:30:27Z")->nMicroseconds % 1'000'000, 0);
    // Refused in turn: a day that February lacks, hour 24, a blank in place of the T, a point
    // without digits, a seventh fraction digit, and a missing Z.
    for (const char* sz :
         {"2014-02-30T00:00:00Z", "2014-03-17T24:00:00Z", "2014-03-17 10:30:27Z",
          "2014-03-17T10:30:27.Z", "2014-03-17T10:30:27.1234567Z", "2014-03-17T10:30:27.250"})
        EXPECT_FALSE(InstantFromIso(sz)) << sz;
}

}  // namespace
