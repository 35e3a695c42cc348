#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace tremvik {

// The decimal number at the start of a text field, as the C library's atoi reads it: leading
// white space skipped, an optional sign, then digits up to the first non-digit; no digit gives 0.
// The whole field is read however long it is; a number beyond 32 bits saturates instead of
// turning into a different one.
inline std::int32_t AtoiText(std::string_view text) {
    std::size_t i = 0;
    auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (i < text.size() && isSpace(text[i])) ++i;
    bool bNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        bNegative = text[i] == '-';
        ++i;
    }
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t nValue = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        nValue = nValue * 10 + (text[i] - '0');
        if (nValue > kLimit)
            nValue = kLimit;
    }
    if (bNegative)
        return static_cast<std::int32_t>(-nValue);
    return static_cast<std::int32_t>(std::min<std::int64_t>(nValue, kLimit - 1));
}

}  // namespace tremvik
