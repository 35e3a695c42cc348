#pragma once

#include <string>
#include <string_view>

namespace tremvik {

// Number texts of the filter settings and the spectrum labels. Independent of the process
// locale: the window system may set a locale whose decimal mark is a comma, while the stored
// texts and the labels always use a point.

// The C library's atof: leading white space, an optional sign, the longest decimal (or "inf",
// "nan") prefix; 0 when there is none. The whole text is converted, however long.
double AtofText(std::string_view text);

// The C library's atoi, saturated to the int range instead of undefined beyond it.
int AtoiText(std::string_view text);

// The value rounded to two decimals (exact halves away from zero), without its sign:
// "<integer part>.<two digits>", the integer part "0" below 1. 0.5 -> "0.50", 8 -> "8.00".
std::string TwoDecimalText(double dValue);

// As TwoDecimalText, but the integer part alone when both decimals are zero: 7.0 -> "7".
std::string TwoDecimalLabel(double dValue);

}  // namespace tremvik
