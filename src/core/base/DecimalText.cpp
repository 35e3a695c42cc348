// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/base/DecimalText.h"

#include <locale.h>
#include <algorithm>
#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <system_error>

namespace tremvik {

namespace {

// Converts number texts to values and values to two-decimal texts. The integer readers walk the
// digits by hand: AtoiText clamps what does not fit, WholeDecimalText refuses it. The writers
// build on each other, from rounded digits to full text to shortened label. Calls share nothing
// but one locale object, created on first use.
bool IsCSpace(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

std::string_view SkipSpace(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i])) ++i;
    return text.substr(i);
}

// Digits of |dValue| rounded to two decimals, as "<integer digits>.<two digits>".
std::string RoundedTwoDecimals(double dValue) {
    double dAbs = std::fabs(dValue);
    if (!std::isfinite(dAbs))
        return std::isnan(dAbs) ? "0.00" : "inf";
    // The largest double has 309 integer digits, so the point and three decimals still fit.
    char buf[400];
    // Three decimals tell an exact half: a binary fraction that ends in 5 at the third decimal
    // is exactly representable only when the three-decimal text reads back as the value.
    auto [end3, ec3] = std::to_chars(buf, buf + sizeof buf, dAbs, std::chars_format::fixed, 3);
    if (ec3 == std::errc()) {
        std::string_view s3(buf, static_cast<std::size_t>(end3 - buf));
        double dBack = 0.0;
        std::from_chars(s3.data(), s3.data() + s3.size(), dBack);
        // 0.125 takes this branch and gives "0.13"; to_chars with two decimals would round the tie
        // to even, "0.12".
        if (s3.back() == '5' && dBack == dAbs) {
            std::string s(s3.substr(0, s3.size() - 1));
            // Round the last kept digit up, carrying through the point.
            int i = static_cast<int>(s.size()) - 1;
            for (; i >= 0; --i) {
                if (s[i] == '.')
                    continue;
                if (s[i] == '9') {
                    s[i] = '0';
                } else {
                    ++s[i];
                    break;
                }
            }
            // Carrying through "9.99" leaves "0.00" and i at -1; the inserted 1 makes it "10.00".
            if (i < 0)
                s.insert(s.begin(), '1');
            return s;
        }
    }
    auto [end2, ec2] = std::to_chars(buf, buf + sizeof buf, dAbs, std::chars_format::fixed, 2);
    if (ec2 != std::errc())
        return "0.00";
    return std::string(buf, static_cast<std::size_t>(end2 - buf));
}

}  // namespace

double AtofText(std::string_view text) {
    // strtod in the "C" locale is atof without the process locale's decimal mark.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    // A string_view need not end in a NUL, which strtod_l and atof both require.
    const std::string copy(text);
    if (cLocale == locale_t(0))
        return std::atof(copy.c_str());
    return strtod_l(copy.c_str(), nullptr, cLocale);
}

int AtoiText(std::string_view text) {
    std::string_view s = SkipSpace(text);
    bool bNegative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        bNegative = s.front() == '-';
        s.remove_prefix(1);
    }
    // The magnitude of INT_MIN, one above INT_MAX. Clamping to it after each digit keeps the next
    // nValue * 10 + 9 far inside 64 bits.
    constexpr std::int64_t kLimit = std::int64_t(INT_MAX) + 1;
    std::int64_t nValue = 0;
    for (char ch : s) {
        if (ch < '0' || ch > '9')
            break;
        nValue = std::min(nValue * 10 + (ch - '0'), kLimit);
    }
    if (bNegative)
        return static_cast<int>(-nValue);
    return static_cast<int>(std::min(nValue, kLimit - 1));
}

bool FixedDigits(std::string_view text, std::size_t nAt, std::size_t nCount, int& nValue) {
    if (nAt + nCount > text.size())
        return false;
    // Reset here, since the caller's variable may hold an earlier value and the loop builds on it.
    nValue = 0;
    for (std::size_t i = nAt; i < nAt + nCount; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        nValue = nValue * 10 + (text[i] - '0');
    }
    return true;
}

std::optional<std::int64_t> WholeDecimalText(std::string_view text) {
    const bool bNegative = !text.empty() && text.front() == '-';
    if (bNegative)
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    // Accumulated as a negative number: its range reaches INT64_MIN.
    std::int64_t nValue = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9')
            return std::nullopt;
        const int nDigit = ch - '0';
        // Division truncates toward zero, so this bound is the smallest nValue that still takes
        // the digit: -922337203685477580 for an 8, -922337203685477579 for a 9.
        if (nValue < (INT64_MIN + nDigit) / 10)
            return std::nullopt;
        nValue = nValue * 10 - nDigit;
    }
    if (!bNegative) {
        // 9223372036854775808 has no positive 64-bit value, and negating INT64_MIN would overflow.
        if (nValue == INT64_MIN)
            return std::nullopt;
        nValue = -nValue;
    }
    return nValue;
}

std::string TwoDecimalText(double dValue) {
    std::string s = RoundedTwoDecimals(dValue);
    if (s.find('.') == std::string::npos)
        s += ".00";
    return s;
}

std::string TwoDecimalLabel(double dValue) {
    std::string s = TwoDecimalText(dValue);
    // The size test keeps the subtraction from wrapping below zero. "7.00" becomes "7", "7.50"
    // stays.
    if (s.size() >= 3 && s.compare(s.size() - 3, 3, ".00") == 0)
        s.resize(s.size() - 3);
    return s;
}

}  // namespace tremvik
