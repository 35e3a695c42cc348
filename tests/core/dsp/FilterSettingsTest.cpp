// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/DecimalText.h"
#include "core/dsp/FilterDialogValues.h"
#include "core/dsp/FilterSettingsStore.h"
#include "core/model/FilterSettings.h"
#include "core/shell/SettingsPaths.h"
#include "support/MemoryStore.h"

using namespace tremvik;

namespace {

// Checks how band-pass filter settings travel between the settings store, their text form and the
// dialog fields. Tests that read or write settings first create a ScopedMemoryStore, then go
// through SettingsPaths, ReadFilterSettings or the two dialog functions and compare what comes
// back. The DecimalText tests use no store; they pin the number parsing and formatting behind the
// cutoff and tap texts. Expected values are literals, so a change to a default, a key name or a
// rounding rule shows up here.
TEST(FilterSettings, EmptyStoreGivesTheDefaults) {
    ScopedMemoryStore settings;
    const FilterSettings s = ReadFilterSettings();
    EXPECT_EQ(s.nTaps, 129u);
    EXPECT_EQ(s.dLowerCutoff, 0.5);
    EXPECT_EQ(s.dUpperCutoff, 8.0);
    EXPECT_EQ(s.nWindow, 1);
}

TEST(FilterSettings, EachStoredValueReplacesItsDefaultAlone) {
    ScopedMemoryStore settings;
    SettingsPaths registry;
    // The cutoffs are kept as text and parsed up to the first character that can't belong to a
    // number: leading blanks are skipped and "xyz" is ignored, giving 12.75.
    registry.WriteText(RegKey::Filter, "Fu", "  12.75xyz");
    FilterSettings s = ReadFilterSettings();
    EXPECT_EQ(s.dUpperCutoff, 12.75);
    EXPECT_EQ(s.nTaps, 129u);
    EXPECT_EQ(s.dLowerCutoff, 0.5);
    // The expected window is 0, the low byte of 0xFF00, so higher bits of the stored number must
    // not reach nWindow.
    registry.WriteNumber(RegKey::Filter, "Window", 0xFF00);
    registry.WriteText(RegKey::Filter, "Fl", "0.1234567890123");
    registry.WriteNumber(RegKey::Filter, "Taps", 64);
    s = ReadFilterSettings();
    EXPECT_EQ(s.nWindow, 0);
    EXPECT_EQ(s.dLowerCutoff, 0.1234567890123);  // the whole text, not its first 9 characters
    EXPECT_EQ(s.nTaps, 64u);
}

TEST(DecimalText, AtofAndAtoiAsTheCLibraryReadsThem) {
    // Parsing takes the longest numeric prefix and yields 0 when there is none. A comma ends the
    // number, so "4,5" reads as 4.
    const std::vector<std::pair<std::string, double>> reals = {
        {"2.5", 2.5}, {" -0.75", -0.75}, {"+3", 3.0},  {"1e1", 10.0},
        {"abc", 0.0}, {"", 0.0},         {"4,5", 4.0}, {".5Hz", 0.5}};
    for (const auto& [text, value] : reals) EXPECT_EQ(AtofText(text), value) << text;
    // The C standard leaves atoi undefined on overflow; here 99999999999 has to stop at the
    // largest int, 2147483647.
    const std::vector<std::pair<std::string, int>> integers = {
        {"129", 129}, {" 64x", 64}, {"-5", -5}, {"", 0}, {"x1", 0}, {"99999999999", 2147483647}};
    for (const auto& [text, value] : integers) EXPECT_EQ(AtoiText(text), value) << text;
}

TEST(DecimalText, PointEvenUnderALocaleWithADecimalComma) {
    // Where such a locale is installed, the texts must not follow it.
    const char* pLocale = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(AtofText("2.5"), 2.5);
    EXPECT_EQ(TwoDecimalText(2.5), "2.50");
    // The locale belongs to the whole process, so later tests would inherit it if it stayed. A
    // null pLocale means setlocale changed nothing and there is nothing to put back.
    if (pLocale)
        std::setlocale(LC_NUMERIC, "C");
}

TEST(DecimalText, TwoDecimalTexts) {
    struct Case {
        double value;
        std::string fieldText;
        // Same two decimals as the field text, but a value that rounds to a whole number drops the
        // ".00".
        std::string labelText;
    };
    // Exact halves go away from zero: 0.125 becomes 0.13, where rounding half to even would give
    // 0.12. The label tests for a whole number after rounding, so 99.999 becomes "100". The sign
    // is dropped: -2.5 gives "2.50".
    const std::vector<Case> cases = {
        {.value = 0.5, .fieldText = "0.50", .labelText = "0.50"},
        {.value = 8.0, .fieldText = "8.00", .labelText = "8"},
        {.value = 12.345, .fieldText = "12.35", .labelText = "12.35"},
        {.value = 0.05, .fieldText = "0.05", .labelText = "0.05"},
        {.value = 12.5, .fieldText = "12.50", .labelText = "12.50"},
        {.value = 7.0, .fieldText = "7.00", .labelText = "7"},
        {.value = 0.25, .fieldText = "0.25", .labelText = "0.25"},
        {.value = 0.0, .fieldText = "0.00", .labelText = "0"},
        {.value = 0.125, .fieldText = "0.13", .labelText = "0.13"},
        {.value = 99.999, .fieldText = "100.00", .labelText = "100"},
        {.value = -2.5, .fieldText = "2.50", .labelText = "2.50"},
        {.value = 1234567.891, .fieldText = "1234567.89", .labelText = "1234567.89"},
    };
    for (const auto& [value, text, label] : cases) {
        EXPECT_EQ(TwoDecimalText(value), text) << value;
        EXPECT_EQ(TwoDecimalLabel(value), label) << value;
    }
}

TEST(FilterDialogValues, FirstUseShowsWhatTheFilterUses) {
    ScopedMemoryStore settings;
    FilterSettings values;
    const FilterDialogFields fields = OpenFilterDialogValues(values);
    EXPECT_EQ(fields.tapsText, "129");
    EXPECT_EQ(fields.lowerText, "0.50");
    EXPECT_EQ(fields.upperText, "8.00");
    EXPECT_EQ(fields.nWindowIndex, 1);
}

TEST(FilterDialogValues, OkStoresTheTextsAsTypedAndTheNumbers) {
    ScopedMemoryStore settings;
    FilterSettings values;
    // The arguments run window, lower cutoff, upper cutoff, taps; the three texts would still
    // compile if swapped.
    StoreFilterDialogValues(values, 2, "2.5", "10", "65");
    EXPECT_EQ(settings.store.values.size(), 4u);
    std::uint32_t n = 0;
    std::string text;
    SettingsPaths registry;
    ASSERT_TRUE(registry.ReadNumber(RegKey::Filter, "Window", n));
    EXPECT_EQ(n, 2u);
    ASSERT_TRUE(registry.ReadText(RegKey::Filter, "Fl", text));
    EXPECT_EQ(text, "2.5");
    ASSERT_TRUE(registry.ReadText(RegKey::Filter, "Fu", text));
    EXPECT_EQ(text, "10");
    ASSERT_TRUE(registry.ReadNumber(RegKey::Filter, "Taps", n));
    EXPECT_EQ(n, 65u);

    // The next opening shows the stored values in their own format.
    FilterSettings next;
    // A fresh FilterSettings makes sure these values come from the store and not from the object
    // filled by the OK above.
    const FilterDialogFields fields = OpenFilterDialogValues(next);
    EXPECT_EQ(fields.lowerText, "2.50");
    EXPECT_EQ(fields.upperText, "10.00");
    EXPECT_EQ(fields.tapsText, "65");
    EXPECT_EQ(fields.nWindowIndex, 2);
}

TEST(FilterDialogValues, UncheckedInputIsStoredAsTheCLibraryConvertsIt) {
    ScopedMemoryStore settings;
    FilterSettings values;
    // Nothing is rejected: index -1 is stored as the byte 255, "low" and "" convert to 0, and "-3"
    // wraps to 4294967293 as an unsigned tap count.
    StoreFilterDialogValues(values, -1, "low", "", "-3");
    SettingsPaths registry;
    std::uint32_t n = 0;
    ASSERT_TRUE(registry.ReadNumber(RegKey::Filter, "Window", n));
    EXPECT_EQ(n, 255u);  // no list selection
    ASSERT_TRUE(registry.ReadNumber(RegKey::Filter, "Taps", n));
    EXPECT_EQ(n, static_cast<std::uint32_t>(-3));
    EXPECT_EQ(values.dLowerCutoff, 0.0);
    const FilterDialogFields fields = OpenFilterDialogValues(values);
    // The way back undoes both wraps: byte 255 is shown as index -1, and the tap count is printed
    // as signed.
    EXPECT_EQ(fields.nWindowIndex, -1);
    EXPECT_EQ(fields.tapsText, "-3");
    EXPECT_EQ(fields.lowerText, "0.00");
}

TEST(FilterDialogValues, ValuesMissingFromTheStoreKeepThoseOfTheLastOk) {
    ScopedMemoryStore settings;
    FilterSettings values;
    settings.store.bWritable = false;  // a store that refuses every write
    // All four values differ from the defaults, so the checks below can pass only if the values
    // object itself supplied them.
    StoreFilterDialogValues(values, 0, "1.25", "20", "257");
    const FilterDialogFields fields = OpenFilterDialogValues(values);
    EXPECT_EQ(fields.tapsText, "257");
    EXPECT_EQ(fields.lowerText, "1.25");
    EXPECT_EQ(fields.upperText, "20.00");
    EXPECT_EQ(fields.nWindowIndex, 0);
}

}  // namespace
