// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/base/TimeWindow.h"

#include <string>

#include "core/base/DecimalText.h"

namespace tremvik {

namespace {

// Puts time windows into words, checks their bounds and parses typed dates and times. Both parsers
// trim blanks first and give nullopt for text that doesn't fit. The date parser hands what follows
// its separator to the time-of-day parser and adds the result to the day's midnight. The functions
// share no state, so they may be called in any order.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string WindowText(const TimeWindow& window) {
    // Tested first, so a window open at both ends reads "before ..." with its open end as the
    // time.
    if (window.start <= kOpenStart)
        return "before " + IsoText(window.end);
    if (window.end >= kOpenEnd)
        return "from " + IsoText(window.start) + " on";
    return "from " + IsoText(window.start) + " to " + IsoText(window.end);
}

WindowFault CheckTimeWindow(const TimeWindow& window) {
    if (window.end <= window.start)
        return WindowFault::EndNotAfterStart;
    // Exactly 31 days passes. The open ends are half the int64 range each, so even kOpenEnd minus
    // kOpenStart is INT64_MAX: it doesn't overflow and counts as too long.
    if (window.end.nMicroseconds - window.start.nMicroseconds > kMaxWindowUs)
        return WindowFault::LongerThan31Days;
    return WindowFault::None;
}

std::optional<std::int64_t> TimeOfDayFromText(std::string_view text) {
    text = Trimmed(text);
    int nHour = 0, nMinute = 0, nSecond = 0;
    if (!FixedDigits(text, 0, 2, nHour) || text.size() < 5 || text[2] != ':' ||
        !FixedDigits(text, 3, 2, nMinute))
        return std::nullopt;
    std::int64_t nMicro = 0;
    std::size_t nAt = 5;
    if (nAt < text.size()) {
        if (text[nAt] != ':' || !FixedDigits(text, nAt + 1, 2, nSecond))
            return std::nullopt;
        nAt += 3;
        if (nAt < text.size()) {
            if (text[nAt] != '.' || nAt + 1 == text.size())
                return std::nullopt;
            // The first decimal is worth 100000 microseconds and each further one a tenth of that:
            // ".25" gives 200000 + 50000 = 250000. After six decimals the scale is 0, so a seventh
            // digit is refused rather than dropped.
            std::int64_t nScale = 100000;
            for (++nAt; nAt < text.size(); ++nAt) {
                if (text[nAt] < '0' || text[nAt] > '9' || nScale == 0)
                    return std::nullopt;
                nMicro += (text[nAt] - '0') * nScale;
                nScale /= 10;
            }
        }
    }
    if (nHour > 23 || nMinute > 59 || nSecond > 59)
        return std::nullopt;
    return (nHour * 3600LL + nMinute * 60LL + nSecond) * kMicrosecondsPerSecond + nMicro;
}

std::optional<Instant> InstantFromTypedText(std::string_view text) {
    text = Trimmed(text);
    if (!text.empty() && (text.back() == 'Z' || text.back() == 'z'))
        text.remove_suffix(1);
    CalendarTime c;
    if (text.size() < 10 || !FixedDigits(text, 0, 4, c.nYear) || text[4] != '-' ||
        !FixedDigits(text, 5, 2, c.nMonth) || text[7] != '-' || !FixedDigits(text, 8, 2, c.nDay))
        return std::nullopt;
    std::int64_t nTimeUs = 0;
    if (text.size() > 10) {
        if (text[10] != 'T' && text[10] != 't' && text[10] != ' ')
            return std::nullopt;
        const auto tod = TimeOfDayFromText(text.substr(11));
        // TimeOfDayFromText trims blanks itself, so without this comparison a second blank after
        // the date, or one before the Z as in "2026-05-03T13:40 Z", would be accepted.
        if (!tod || text.substr(11) != Trimmed(text.substr(11)))
            return std::nullopt;
        nTimeUs = *tod;
    }
    if (c.nMonth < 1 || c.nMonth > 12 || c.nDay < 1 || c.nDay > 31)
        return std::nullopt;
    const Instant day = InstantOf(c);
    if (CalendarOf(day).nDay != c.nDay)
        return std::nullopt;  // 31 April and the like
    return Instant{day.nMicroseconds + nTimeUs};
}

}  // namespace tremvik
