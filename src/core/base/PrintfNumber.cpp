// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/base/PrintfNumber.h"

#include <cstdio>

namespace tremvik {

// Formats into a 64-byte stack buffer first and, when the returned length shows that the text was
// cut, formats again into a string of that length plus the NUL.
std::string PrintfNumber(const char* szFormat, double d) {
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, szFormat, d);
    if (n < 0)
        return {};
    if (static_cast<std::size_t>(n) < sizeof buffer)
        return std::string(buffer, static_cast<std::size_t>(n));
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(text.data(), text.size(), szFormat, d);
    text.resize(static_cast<std::size_t>(n));
    return text;
}

}  // namespace tremvik
