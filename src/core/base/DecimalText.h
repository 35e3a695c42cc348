// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tremvik {

// Number texts of the filter settings and the spectrum labels. Independent of the process
// locale: the window system may set a locale whose decimal mark is a comma, while the stored
// texts and the labels always use a point.

// The C library's atof: leading white space, an optional sign, the longest decimal (or "inf",
// "nan") prefix; 0 when there is none. The whole text is converted, however long.
double AtofText(std::string_view text);

// The C library's atoi, as the file formats and the companion's arguments expect it: leading
// white space, an optional sign, digits up to the first non-digit (a NUL included); no digit
// gives 0. The whole text is read however long; beyond the int range the value saturates
// ("2147483648" -> INT_MAX, "-2147483649" -> INT_MIN) instead of turning into another number.
int AtoiText(std::string_view text);

// A whole text that is a decimal integer and nothing else: an optional '-', then one or more
// digits. No value for any other text, nor for a number beyond the 64-bit range.
std::optional<std::int64_t> WholeDecimalText(std::string_view text);

// Exactly nCount decimal digits at nAt of the text (no sign, no space) as nValue; false where
// the text ends before them or one is not a digit (nValue is then unspecified).
bool FixedDigits(std::string_view text, std::size_t nAt, std::size_t nCount, int& nValue);

// The value rounded to two decimals (exact halves away from zero), without its sign:
// "<integer part>.<two digits>", the integer part "0" below 1. 0.5 -> "0.50", 8 -> "8.00".
std::string TwoDecimalText(double dValue);

// As TwoDecimalText, but the integer part alone when both decimals are zero: 7.0 -> "7".
std::string TwoDecimalLabel(double dValue);

}  // namespace tremvik
