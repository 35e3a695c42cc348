/*
 * Reads a decimal integer from a fixed-width field that needs no terminating NUL, skipping leading
 * blanks and stopping at the first character that is not a digit; no digits give 0.
 */
#include "core/formats/FileBytes.h"

namespace tremvik {

int AtoiField(const std::uint8_t* p, std::size_t nWidth) {
    std::size_t i = 0;
    auto isBlank = [](std::uint8_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (i < nWidth && isBlank(p[i])) ++i;
    bool bNegative = false;
    if (i < nWidth && (p[i] == '+' || p[i] == '-')) {
        bNegative = p[i] == '-';
        ++i;
    }
    long long nValue = 0;
    for (; i < nWidth && p[i] >= '0' && p[i] <= '9'; ++i)
        if (nValue < 1000000000LL)
            nValue = nValue * 10 + (p[i] - '0');
    return static_cast<int>(bNegative ? -nValue : nValue);
}

}  // namespace tremvik
