// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tremvik {

// An ISO 8601 time as StationXML writes it: YYYY-MM-DD, optionally THH:MM[:SS[.fraction]],
// optionally Z or +HH:MM / -HH:MM, as UTC microseconds since 1970. Digits of the fraction
// beyond the sixth are cut. Nothing when the text is not such a time.
std::optional<std::int64_t> ParseIsoTimeMicros(std::string_view text);

// "YYYY-MM-DDTHH:MM:SS.ffffffZ".
std::string FormatIsoTimeMicros(std::int64_t nMicros);

}  // namespace tremvik
