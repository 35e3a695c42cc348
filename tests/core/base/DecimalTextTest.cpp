// SPDX-License-Identifier: GPL-3.0-or-later
// The one decimal parser of the file formats, the companion's arguments and the settings texts.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/base/DecimalText.h"

using namespace tremvik;

namespace {

// One text and the int it must give. szName becomes part of the test's name, so it must be unique
// and hold only letters, digits and underscores.
struct AtoiCase {
    const char* szName;
    // A view instead of a C string, so that a case can carry digits behind a NUL.
    std::string_view text;
    int nValue;
};

class AtoiTextCases : public ::testing::TestWithParam<AtoiCase> {};

// AtoiText cannot refuse a text: one that starts with no number gives 0, and one outside the int
// range gives the nearer limit.
TEST_P(AtoiTextCases, ReadsAsTheCLibraryAndSaturates) {
    EXPECT_EQ(AtoiText(GetParam().text), GetParam().nValue) << GetParam().text;
}

using namespace std::string_view_literals;

// Blanks may come before the one optional sign but not after it. The sv literal keeps the 34
// behind the NUL, which must be ignored. 4294967297 is 2^32 + 1 and would become 1 if cut to 32
// bits, and leading zeros must not count as overflow.
INSTANTIATE_TEST_SUITE_P(
    Texts, AtoiTextCases,
    ::testing::Values(AtoiCase{"Plain", "129", 129}, AtoiCase{"Zero", "0", 0},
                      AtoiCase{"Empty", "", 0}, AtoiCase{"Garbage", "abc", 0},
                      AtoiCase{"LetterFirst", "x1", 0}, AtoiCase{"TrailingGarbage", "42abc", 42},
                      AtoiCase{"LeadingBlanks", " \t\n\v\f\r64x", 64},
                      AtoiCase{"PlusSign", "+17", 17}, AtoiCase{"MinusSign", "-5", -5},
                      AtoiCase{"SignAlone", "-", 0}, AtoiCase{"TwoSigns", "+-3", 0},
                      AtoiCase{"BlankAfterSign", "- 3", 0}, AtoiCase{"BlanksOnly", "   ", 0},
                      AtoiCase{"NulEndsTheText",
                               "12\0"
                               "34"sv,
                               12},
                      AtoiCase{"IntMax", "2147483647", INT_MAX},
                      AtoiCase{"OneBeyondIntMax", "2147483648", INT_MAX},
                      AtoiCase{"FarBeyondIntMax", "99999999999999999999999", INT_MAX},
                      AtoiCase{"IntMin", "-2147483648", INT_MIN},
                      AtoiCase{"OneBelowIntMin", "-2147483649", INT_MIN},
                      AtoiCase{"FarBelowIntMin", "-99999999999999999999999", INT_MIN},
                      AtoiCase{"WouldWrapTo32Bits", "4294967297", INT_MAX},
                      AtoiCase{"LeadingZeros", "000000000000000000000042", 42}),
    [](const auto& info) { return std::string(info.param.szName); });

// One text and its number, or nullopt where the text must be refused.
struct WholeCase {
    const char* szName;
    std::string_view text;
    std::optional<std::int64_t> value;
};

class WholeDecimalCases : public ::testing::TestWithParam<WholeCase> {};

// Here a single stray character refuses the whole text, so 0 and "no number" stay distinct.
TEST_P(WholeDecimalCases, TakesOnlyAWholeNumber) {
    EXPECT_EQ(WholeDecimalText(GetParam().text), GetParam().value) << GetParam().text;
}

// A minus is taken but a plus is not, and "64O" ends in a letter. One step beyond either end of
// the 64-bit range is refused, not saturated.
INSTANTIATE_TEST_SUITE_P(
    Texts, WholeDecimalCases,
    ::testing::Values(WholeCase{"Plain", "640", 640}, WholeCase{"Negative", "-5", -5},
                      WholeCase{"Empty", "", std::nullopt},
                      WholeCase{"SignAlone", "-", std::nullopt},
                      WholeCase{"PlusSign", "+5", std::nullopt},
                      WholeCase{"LeadingBlank", " 5", std::nullopt},
                      WholeCase{"TrailingGarbage", "64O", std::nullopt},
                      WholeCase{"Int64Max", "9223372036854775807", INT64_MAX},
                      WholeCase{"BeyondInt64Max", "9223372036854775808", std::nullopt},
                      WholeCase{"Int64Min", "-9223372036854775808", INT64_MIN},
                      WholeCase{"BelowInt64Min", "-9223372036854775809", std::nullopt}),
    [](const auto& info) { return std::string(info.param.szName); });

}  // namespace
