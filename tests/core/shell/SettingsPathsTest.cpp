// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/shell/SettingsPaths.h"
#include "support/MemoryStore.h"

using namespace tremvik;

// Exercises numbers and texts kept under a key and a value name, and what happens at the edges of
// their size. A ScopedMemoryStore stands behind SettingsPaths while it is in scope, so it has to
// be created before the first read or write. Tests either go through both directions or put raw
// bytes into the store and read them back. A failed read returns false and leaves the caller's
// variable alone, which lets callers preset a default.
TEST(SettingsPaths, NumbersAndTextsRoundTrip) {
    ScopedMemoryStore s;
    SettingsPaths reg;
    ASSERT_TRUE(reg.WriteNumber(RegKey::Colors, "Background", 0x00FF8040));
    ASSERT_TRUE(reg.WriteText(RegKey::Labels, "Label1", "Vertical"));
    std::uint32_t n = 0;
    ASSERT_TRUE(reg.ReadNumber(RegKey::Colors, "Background", n));
    EXPECT_EQ(n, 0x00FF8040u);
    std::string text;
    ASSERT_TRUE(reg.ReadText(RegKey::Labels, "Label1", text));
    EXPECT_EQ(text, "Vertical");
    // The number is stored lowest byte first, so 0x00FF8040 becomes 40 80 FF 00.
    EXPECT_EQ(s.store.values.at({std::string(RegKey::Colors), "Background"}),
              (std::vector<std::uint8_t>{0x40, 0x80, 0xFF, 0x00}));
}

TEST(SettingsPaths, AbsentValuesLeaveTheOutputUntouched) {
    ScopedMemoryStore s;
    SettingsPaths reg;
    std::uint32_t n = 77;
    std::string text = "kept";
    EXPECT_FALSE(reg.ReadNumber(RegKey::Colors, "Waveform", n));
    EXPECT_FALSE(reg.ReadText(RegKey::Labels, "Label2", text));
    EXPECT_EQ(n, 77u);
    EXPECT_EQ(text, "kept");
}

// There is no ScopedMemoryStore here, so both calls report failure instead of crashing, and the
// preset 5 survives.
TEST(SettingsPaths, WithoutAStoreReadsFailAndWritesAreIgnored) {
    SettingsPaths reg;
    std::uint32_t n = 5;
    EXPECT_FALSE(reg.WriteNumber(RegKey::Colors, "Waveform", 1));
    EXPECT_FALSE(reg.ReadNumber(RegKey::Colors, "Waveform", n));
    EXPECT_EQ(n, 5u);
}

// Raw bytes in the store and the number they must read as; nValue has no meaning where bRead is
// false.
struct NumberFromBytesCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool bRead;
    std::uint32_t nValue;
};

class SettingsPathsNumberBytes : public ::testing::TestWithParam<NumberFromBytesCase> {};

// A value is read into a 4-byte buffer whatever its type.
TEST_P(SettingsPathsNumberBytes, AreReadIntoFourBytes) {
    ScopedMemoryStore s;
    s.store.values[{std::string(RegKey::Colors), "Background"}] = GetParam().bytes;
    // The preset is a value none of the cases produce, so a failed read that wrote anything would
    // be noticed.
    std::uint32_t n = 0xDEADBEEF;
    EXPECT_EQ(SettingsPaths().ReadNumber(RegKey::Colors, "Background", n), GetParam().bRead);
    EXPECT_EQ(n, GetParam().bRead ? GetParam().nValue : 0xDEADBEEF);
}

// Missing upper bytes read as zero: 'A' and its NUL give 0x41. Three characters with their NUL
// fill the four bytes exactly, while four characters need a fifth and the read is refused, not
// cut.
INSTANTIATE_TEST_SUITE_P(
    Values, SettingsPathsNumberBytes,
    ::testing::Values(
        NumberFromBytesCase{.name = "Number",
                            .bytes = {0x01, 0x02, 0x03, 0x04},
                            .bRead = true,
                            .nValue = 0x04030201},
        NumberFromBytesCase{.name = "TextOfThreeCharacters",
                            .bytes = {'a', 'b', 'c', 0},
                            .bRead = true,
                            .nValue = 0x00636261},
        NumberFromBytesCase{
            .name = "TextOfOneCharacter", .bytes = {'A', 0}, .bRead = true, .nValue = 0x41},
        NumberFromBytesCase{.name = "EmptyText", .bytes = {0}, .bRead = true, .nValue = 0},
        NumberFromBytesCase{.name = "TextOfFourCharacters",
                            .bytes = {'a', 'b', 'c', 'd', 0},
                            .bRead = false,
                            .nValue = 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The limit is tested from both sides, 99 characters and 100. The second read must fail and leave
// the 99 x's of the first in place, with no part of the longer text.
TEST(SettingsPaths, TextsLongerThan99CharactersCannotBeRead) {
    ScopedMemoryStore s;
    SettingsPaths reg;
    std::string text = "kept";
    s.store.SetText(RegKey::Labels, "Label1", std::string(99, 'x'));
    ASSERT_TRUE(reg.ReadText(RegKey::Labels, "Label1", text));
    EXPECT_EQ(text.size(), 99u);
    s.store.SetText(RegKey::Labels, "Label1", std::string(100, 'y'));
    EXPECT_FALSE(reg.ReadText(RegKey::Labels, "Label1", text));
    EXPECT_EQ(text, std::string(99, 'x'));
}

// The write succeeds but shortens 150 characters to 99, the longest text that can be read back.
TEST(SettingsPaths, WritesAtMost99Characters) {
    ScopedMemoryStore s;
    SettingsPaths reg;
    ASSERT_TRUE(reg.WriteText(RegKey::Labels, "Label3", std::string(150, 'z')));
    std::string text;
    ASSERT_TRUE(reg.ReadText(RegKey::Labels, "Label3", text));
    EXPECT_EQ(text, std::string(99, 'z'));
}

// 0x00004241 is stored as 41 42 00 00, so reading it as text gives "AB" and stops at the third
// byte.
TEST(SettingsPaths, ANumberReadAsTextEndsAtItsFirstNul) {
    ScopedMemoryStore s;
    SettingsPaths reg;
    reg.WriteNumber(RegKey::Labels, "Label1", 0x00004241);
    std::string text;
    ASSERT_TRUE(reg.ReadText(RegKey::Labels, "Label1", text));
    EXPECT_EQ(text, "AB");
}
