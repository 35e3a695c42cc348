// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace tremvik {

// The C library's printf text of one double, whole however long: PrintfNumber("%.2f", 1.5)
// is "1.50". The format holds one conversion of a double and nothing else to fill.
std::string PrintfNumber(const char* szFormat, double d);

}  // namespace tremvik
