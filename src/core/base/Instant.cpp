// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/base/Instant.h"

#include <cstdio>

#include "core/base/DecimalText.h"

namespace tremvik {

// Converts between microsecond counts, calendar fields, sample numbers and ISO text in integer
// arithmetic. InstantOf and CalendarOf are the centre: the text and stored-start functions go
// through them, and they use the day-count pair. Quotients of times before 1970 are rounded down,
// not toward zero, so that they fall in the right day or millisecond: FloorDiv(-1, 1000) is -1.
// Its divisor must not be zero.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

std::int64_t DaysFromCivil(std::int64_t y, int nMonth, int nDay) {
    const auto m = static_cast<std::int64_t>(nMonth);
    // The year is taken to start in March, which puts the leap day last; January and February
    // belong to the year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + nDay - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 gives era 4 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& nYear, int& nMonth, int& nDay) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last term counts on the era's final day
    // only: doe 146096 gives 399 instead of 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    nDay = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    nMonth = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Needs nMonth from the line above: January and February belong to the next calendar year.
    nYear = static_cast<int>(yoe + era * 400 + (nMonth <= 2));
}

Instant InstantOf(const CalendarTime& t) {
    // Months out of 1..12 carry into the year, so that the day count stays defined.
    const std::int64_t nMonths = std::int64_t{t.nMonth} - 1;
    // Month 13 gives January of the next year, month 0 December of the year before.
    const std::int64_t nYear = t.nYear + FloorDiv(nMonths, 12);
    const int nMonth = static_cast<int>(nMonths - FloorDiv(nMonths, 12) * 12) + 1;
    const std::int64_t nDays = DaysFromCivil(nYear, nMonth, 1) + t.nDay - 1;
    const std::int64_t nSeconds = nDays * 86400 + t.nHour * 3600LL + t.nMinute * 60LL + t.nSecond;
    return Instant{nSeconds * kMicrosecondsPerSecond + t.nMicrosecond};
}

CalendarTime CalendarOf(Instant t) {
    CalendarTime c;
    const std::int64_t nDays = FloorDiv(t.nMicroseconds, kMicrosecondsPerDay);
    // Not negative, because the day was floored: -1 microsecond is day -1 with 86399999999 left,
    // 23:59:59.999999.
    std::int64_t nUs = t.nMicroseconds - nDays * kMicrosecondsPerDay;
    CivilFromDays(nDays, c.nYear, c.nMonth, c.nDay);
    c.nMicrosecond = static_cast<int>(nUs % kMicrosecondsPerSecond);
    const std::int64_t nSeconds = nUs / kMicrosecondsPerSecond;
    c.nSecond = static_cast<int>(nSeconds % 60);
    c.nMinute = static_cast<int>(nSeconds / 60 % 60);
    c.nHour = static_cast<int>(nSeconds / 3600);
    return c;
}

Instant InstantOfSample(Instant start, std::int64_t nSample, std::uint32_t nRate) {
    if (nRate == 0)
        return start;
    // A 64-bit product would overflow beyond about 9.2e12 samples.
    const __int128 nProduct = static_cast<__int128>(nSample) * kMicrosecondsPerSecond;
    __int128 nUs = nProduct / nRate;
    if (nProduct % nRate != 0 && nProduct < 0)
        --nUs;
    return Instant{start.nMicroseconds + static_cast<std::int64_t>(nUs)};
}

// Estimates n by division, then corrects it against InstantOfSample, whose flooring can put a
// sample slightly earlier. At rate 44100 and 22 microseconds the estimate is 0, yet sample 1 has
// instant 22, so n becomes 1.
std::int64_t SampleAtInstant(Instant start, Instant t, std::uint32_t nRate) {
    const __int128 nProduct = static_cast<__int128>(t.nMicroseconds - start.nMicroseconds) * nRate;
    // The smallest n whose instant is after t, less one: ceil-safe for rates not dividing 10^6.
    __int128 n = nProduct / kMicrosecondsPerSecond;
    if (nProduct % kMicrosecondsPerSecond != 0 && nProduct < 0)
        --n;
    while (InstantOfSample(start, static_cast<std::int64_t>(n + 1), nRate) <= t) ++n;
    while (n > 0 && InstantOfSample(start, static_cast<std::int64_t>(n), nRate) > t) --n;
    return static_cast<std::int64_t>(n);
}

std::int64_t MillisecondsOf(Instant t) {
    return FloorDiv(t.nMicroseconds, 1000);
}

std::string IsoText(Instant t) {
    const CalendarTime c = CalendarOf(t);
    char szText[48];
    std::snprintf(szText, sizeof szText, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", c.nYear, c.nMonth,
                  c.nDay, c.nHour, c.nMinute, c.nSecond, c.Millisecond());
    return szText;
}

std::optional<Instant> InstantFromIso(std::string_view text) {
    CalendarTime c;
    // The length is tested first: it makes the fixed indexes here, and text[19] below, valid.
    if (text.size() < 20 || !FixedDigits(text, 0, 4, c.nYear) || text[4] != '-' ||
        !FixedDigits(text, 5, 2, c.nMonth) || text[7] != '-' || !FixedDigits(text, 8, 2, c.nDay) ||
        text[10] != 'T' || !FixedDigits(text, 11, 2, c.nHour) || text[13] != ':' ||
        !FixedDigits(text, 14, 2, c.nMinute) || text[16] != ':' ||
        !FixedDigits(text, 17, 2, c.nSecond))
        return std::nullopt;
    std::size_t nAt = 19;
    if (text[nAt] == '.') {
        // Weight of the first decimal: ".25" adds 200000 and 50000. It reaches 0 after six digits,
        // so a seventh is refused.
        int nScale = 100000;
        ++nAt;
        const std::size_t nFirst = nAt;
        while (nAt < text.size() && text[nAt] >= '0' && text[nAt] <= '9') {
            if (nScale == 0)
                return std::nullopt;
            c.nMicrosecond += (text[nAt] - '0') * nScale;
            nScale /= 10;
            ++nAt;
        }
        if (nAt == nFirst)
            return std::nullopt;
    }
    if (nAt + 1 != text.size() || text[nAt] != 'Z')
        return std::nullopt;
    if (c.nMonth < 1 || c.nMonth > 12 || c.nDay < 1 || c.nDay > 31 || c.nHour > 23 ||
        c.nMinute > 59 || c.nSecond > 59)
        return std::nullopt;
    // InstantOf carries a day the month lacks into the next month, so the day read back differs.
    const Instant t = InstantOf(c);
    const CalendarTime back = CalendarOf(t);
    if (back.nDay != c.nDay)
        return std::nullopt;  // 31 April and the like
    return t;
}

int FullYear(int nStoredYear) {
    if (nStoredYear >= 0 && nStoredYear < 70)
        return 2000 + nStoredYear;
    if (nStoredYear >= 70 && nStoredYear < 100)
        return 1900 + nStoredYear;
    return nStoredYear;
}

Instant InstantOfStoredStart(int nStoredYear, int nMonth, int nDay, int nHour, int nMinute,
                             int nSecond, int nMicrosecond) {
    // Fields out of range carry over here instead of being refused.
    return InstantOf(
        CalendarTime{FullYear(nStoredYear), nMonth, nDay, nHour, nMinute, nSecond, nMicrosecond});
}

}  // namespace tremvik
