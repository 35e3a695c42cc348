// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/stationxml/StationXmlTime.h"

#include <cstdio>

namespace tremvik {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as months 10 and 11 of the year before, which puts a leap day at
    // the very end of its counted year, where it shifts no other month.
    y -= m <= 2;
    // Rounds down for negative years as well, so that yoe stays within 0 to 399: y = -1 gives era
    // -1 and yoe 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the counted year, with March 1 as day 0. The -3 is added to an unsigned m and wraps
    // around to m - 3, as intended.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01: y = 1969, era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 + 135080 -
    // 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Reading position in the text. Take moves on only when the character matches, so it also serves
// to test for optional parts. Digits may have moved past some digits when it fails, so a caller
// has to give up then.
struct Cursor {
    std::string_view text;
    std::size_t i = 0;
    bool AtEnd() const { return i >= text.size(); }
    bool Take(char c) {
        if (AtEnd() || text[i] != c)
            return false;
        ++i;
        return true;
    }
    // Exactly nDigits digits.
    std::optional<int> Digits(int nDigits) {
        int value = 0;
        for (int k = 0; k < nDigits; ++k) {
            if (AtEnd() || text[i] < '0' || text[i] > '9')
                return std::nullopt;
            value = value * 10 + (text[i++] - '0');
        }
        return value;
    }
};

bool IsLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// m must be 1 to 12, as it indexes the table; the parser checks the month before it asks.
int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

}  // namespace

std::optional<std::int64_t> ParseIsoTimeMicros(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' ||
                             text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' ||
                             text.back() == '\r'))
        text.remove_suffix(1);
    Cursor c{text};
    const auto year = c.Digits(4);
    if (!year || !c.Take('-'))
        return std::nullopt;
    const auto month = c.Digits(2);
    if (!month || *month < 1 || *month > 12 || !c.Take('-'))
        return std::nullopt;
    const auto day = c.Digits(2);
    if (!day || *day < 1 || *day > DaysInMonth(*year, *month))
        return std::nullopt;
    int hour = 0, minute = 0, second = 0;
    std::int64_t micros = 0;
    if (c.Take('T')) {
        const auto h = c.Digits(2);
        // Hour 24 and second 60 are let through and simply carry over in the sum below:
        // 2020-12-31T24:00 gives the same result as 2021-01-01T00:00.
        if (!h || *h > 24 || !c.Take(':'))
            return std::nullopt;
        const auto mi = c.Digits(2);
        if (!mi || *mi > 59)
            return std::nullopt;
        hour = *h;
        minute = *mi;
        if (c.Take(':')) {
            const auto s = c.Digits(2);
            if (!s || *s > 60)
                return std::nullopt;
            second = *s;
            if (c.Take('.')) {
                int nDigits = 0;
                while (!c.AtEnd() && c.text[c.i] >= '0' && c.text[c.i] <= '9') {
                    if (nDigits < 6)
                        micros = micros * 10 + (c.text[c.i] - '0');
                    ++nDigits;
                    ++c.i;
                }
                if (nDigits == 0)
                    return std::nullopt;
                // Scales a short fraction up to microseconds: ".25" leaves micros = 25 after two
                // digits, and four more steps make it 250000.
                for (int k = nDigits; k < 6; ++k) micros *= 10;
            }
        }
    }
    int offsetMinutes = 0;
    if (c.Take('Z')) {
    } else if (!c.AtEnd() && (c.text[c.i] == '+' || c.text[c.i] == '-')) {
        // A local time ahead of UTC has a positive offset, which is subtracted below: 12:00+02:00
        // becomes 10:00 UTC. The colon may be missing, as in +0200.
        const int sign = c.text[c.i++] == '-' ? -1 : 1;
        const auto oh = c.Digits(2);
        if (!oh)
            return std::nullopt;
        c.Take(':');
        const auto om = c.Digits(2);
        if (!om || *oh > 23 || *om > 59)
            return std::nullopt;
        offsetMinutes = sign * (*oh * 60 + *om);
    }
    // Anything left over makes the whole text invalid, rather than being ignored.
    if (!c.AtEnd())
        return std::nullopt;
    const std::int64_t seconds =
        DaysFromCivil(*year, static_cast<unsigned>(*month), static_cast<unsigned>(*day)) * 86400 +
        hour * 3600 + minute * 60 + second - offsetMinutes * 60;
    return seconds * 1000000 + micros;
}

std::string FormatIsoTimeMicros(std::int64_t nMicros) {
    // Division truncates toward zero, so negative remainders are moved up and one is borrowed from
    // the next unit. For nMicros = -1 this gives micros 999999, rest 86399 and days -1, printed as
    // 1969-12-31T23:59:59.999999Z.
    std::int64_t seconds = nMicros / 1000000;
    std::int64_t micros = nMicros % 1000000;
    if (micros < 0) {
        micros += 1000000;
        --seconds;
    }
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Civil date from days since 1970 (the inverse of DaysFromCivil).
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days already passed out of doe, so that the division by 365 gives the year
    // within the era.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the counted year before, so the calendar year is one higher
    // for them.
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02uT%02d:%02d:%02d.%06lldZ",
                  static_cast<long long>(y), m, d, static_cast<int>(rest / 3600),
                  static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60),
                  static_cast<long long>(micros));
    return buffer;
}

}  // namespace tremvik
