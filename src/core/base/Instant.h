// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tremvik {

// A moment in UTC: microseconds since 1970-01-01T00:00:00 (no leap seconds).
struct Instant {
    std::int64_t nMicroseconds = 0;
    auto operator<=>(const Instant&) const = default;
};

// Calendar fields of an instant, proleptic Gregorian calendar.
struct CalendarTime {
    int nYear = 1970, nMonth = 1, nDay = 1;
    int nHour = 0, nMinute = 0, nSecond = 0;
    int nMicrosecond = 0;  // 0..999999
    int Millisecond() const { return nMicrosecond / 1000; }
};

inline constexpr std::int64_t kMicrosecondsPerSecond = 1'000'000;
inline constexpr std::int64_t kMicrosecondsPerDay = 86'400 * kMicrosecondsPerSecond;

// Days since 1970-01-01 of a date, and back.
std::int64_t DaysFromCivil(std::int64_t nYear, int nMonth, int nDay);
void CivilFromDays(std::int64_t nDays, int& nYear, int& nMonth, int& nDay);

// Exact both ways for every valid date; fields out of range carry over (minute 61 is the next
// hour's first minute).
Instant InstantOf(const CalendarTime& t);
CalendarTime CalendarOf(Instant t);

// The instant of sample n of a recording that starts at start with rate samples per second:
// start + n / rate, floored to the microsecond, in integers.
Instant InstantOfSample(Instant start, std::int64_t nSample, std::uint32_t nRate);

// The sample whose instant is the last not after t (floor), for a rate above 0.
std::int64_t SampleAtInstant(Instant start, Instant t, std::uint32_t nRate);

// Floor division of the instant by a millisecond: the millisecond the program shows.
std::int64_t MillisecondsOf(Instant t);
std::int64_t FloorDiv(std::int64_t a, std::int64_t b);

// "2014-03-17T10:30:27.250Z", milliseconds rounded down.
std::string IsoText(Instant t);
// Reads "YYYY-MM-DDThh:mm:ss[.f...]Z" (up to six decimals); nothing when it is not one.
std::optional<Instant> InstantFromIso(std::string_view text);

// The year of a stored year value: two digits pivot at 70 (70..99 are 19yy, 0..69 are 20yy);
// other values are full years already.
int FullYear(int nStoredYear);

// The instant of a recorder's start fields, with the stored year pivoted.
Instant InstantOfStoredStart(int nStoredYear, int nMonth, int nDay, int nHour, int nMinute,
                             int nSecond, int nMicrosecond);

}  // namespace tremvik
