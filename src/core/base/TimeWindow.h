// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/Instant.h"

namespace tremvik {

// A stretch of time: the samples at start and after, before end.
struct TimeWindow {
    Instant start, end;
    bool Overlaps(std::int64_t nFromUs, std::int64_t nToUs) const {
        return nFromUs < end.nMicroseconds && nToUs > start.nMicroseconds;
    }
};

// The ends of a window that the command line leaves open.
inline constexpr Instant kOpenStart{INT64_MIN / 2};
inline constexpr Instant kOpenEnd{INT64_MAX / 2};

// "from 2026-05-03T13:40:00.000Z to 2026-05-03T14:10:00.000Z", "from ... on", "before ...".
std::string WindowText(const TimeWindow& window);

// The longest window an archive or a file is cut to: the longest recording.
inline constexpr std::int64_t kMaxWindowUs = 31 * kMicrosecondsPerDay;

enum class WindowFault { None, EndNotAfterStart, LongerThan31Days };
WindowFault CheckTimeWindow(const TimeWindow& window);

// A time as a person types it: "YYYY-MM-DD", "YYYY-MM-DDThh:mm", "YYYY-MM-DDThh:mm:ss[.f]",
// with T or a blank between date and time, and Z or nothing at the end (UTC either way).
std::optional<Instant> InstantFromTypedText(std::string_view text);

// A time of day, "hh:mm", "hh:mm:ss" or "hh:mm:ss.f" (up to six decimals): microseconds
// since midnight.
std::optional<std::int64_t> TimeOfDayFromText(std::string_view text);

}  // namespace tremvik
