// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file when it is damaged, of the wrong types, unreadable or unwritable: start-up
// takes each default it cannot read, writes fail without a word, and a good file is never left
// half-written.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/dsp/FilterSettingsStore.h"
#include "core/model/FilterSettings.h"
#include "core/model/TremvikState.h"
#include "core/picking/Estimation.h"
#include "core/shell/SettingsPaths.h"
#include "core/startup/Startup.h"
#include "support/NativeFile.h"
#include "ui/shell/IniSettingsStore.h"

using namespace tremvik;

namespace {

// Feeds damaged or unwritable settings files to the start-up code and checks which values survive
// and what is left on disk. The fixture makes a settings store on a file in a temporary folder and
// installs it for the whole process, so that start-up and the registry-style writes go through it.
// A parameterised test writes one file text per case and reads the settings back. Two further
// tests put a folder in the file's place and cut a write short with a file size limit.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class SettingsFaults : public ::testing::Test {
protected:
    TempFolder dir;
    // The order of these members matters: the path is built from the folder, and the store from
    // the path.
    std::string path = dir.File("settings.ini");
    IniSettingsStore store{QString::fromStdString(path)};

    SettingsFaults() { InstallSettingsStore(&store); }
    // Runs before the members are destroyed, so the installed pointer is cleared while the store
    // still exists.
    ~SettingsFaults() override { InstallSettingsStore(nullptr); }

    // Binary mode keeps each byte as given, the NULs of the binary case included. The temporary
    // stream closes at the end of the statement, so the file is complete before anything reads it.
    void WriteFile(const std::string& text) const { std::ofstream(path, std::ios::binary) << text; }
    // Starts from a new state each time, so a setting that cannot be read shows its default and
    // not an earlier value.
    TremvikState StartUp() const {
        TremvikState state;
        ReadStartupSettings(state);
        return state;
    }
};

// The expected defaults come from the type itself, so the cases below follow if a default changes.
const ColourSettings kDefaultColours;

// Section names are registry paths with single backslashes once the C++ escapes are resolved. The
// dword digits are hexadecimal, so 00102030 is read as 0x102030.
const char kGoodFile[] =
    "[Software\\Halvern\\Tremvik\\Colors]\n"
    "Background=dword:00102030\n"
    "References=dword:00405060\n"
    "Waveform=dword:00708090\n"
    "[Software\\Halvern\\Tremvik\\Labels]\n"
    "Label1=\"North\"\n"
    "Label2=\"East\"\n"
    "Label3=\"Up\"\n";

struct DamagedCase {
    const char* name;
    std::string text;
    Colour background, references, waveform;
    const char* label1;
};

// SettingsFaults already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class DamagedSettingsFile : public SettingsFaults,
                            public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedSettingsFile, StartUpTakesWhatItCanReadAndDefaultsForTheRest) {
    WriteFile(GetParam().text);
    const TremvikState state = StartUp();
    EXPECT_EQ(state.colours.background, GetParam().background);
    EXPECT_EQ(state.colours.references, GetParam().references);
    EXPECT_EQ(state.colours.waveform, GetParam().waveform);
    EXPECT_EQ(state.view.aStrip[0].label, GetParam().label1);
    // Whether the third label survives depends on the case, so either the default or the file's
    // value passes. Calling rfind with position 0 tests for a prefix.
    EXPECT_EQ(state.view.aStrip[2].label.rfind("[Channel: 3]", 0) == 0 ||
                  state.view.aStrip[2].label == "Up",
              true);
    // The other settings fall back the same way.
    const FilterSettings filter = ReadFilterSettings();
    // None of the files sets these values, so the test only asks for something usable: at least
    // one tap and all four parameters.
    EXPECT_GE(filter.nTaps, 1u);
    EXPECT_EQ(LoadEstimationParameters().size(), 4u);
}

// The first cut keeps 14 characters from "References", ending in "References=dwo", so that number
// is lost while the line before it still counts. The second ends in an unclosed "Nor", and the
// label falls back to its default instead of a part of the text. In the wrong types case "ab" is
// the bytes 61 62 00, low byte first, giving 0x006261, and 0x00434241 gives 41 42 43 00, or "ABC".
// Case names become test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSettingsFile,
    ::testing::Values(
        DamagedCase{.name = "Good",
                    .text = kGoodFile,
                    .background = 0x102030,
                    .references = 0x405060,
                    .waveform = 0x708090,
                    .label1 = "North"},
        DamagedCase{.name = "Empty",
                    .text = "",
                    .background = kDefaultColours.background,
                    .references = kDefaultColours.references,
                    .waveform = kDefaultColours.waveform,
                    .label1 = "[Channel: 1]"},
        DamagedCase{
            .name = "CutInTheMiddleOfALine",
            .text = std::string(kGoodFile).substr(0,
                                                  std::string(kGoodFile).find("References") + 14),
            .background = 0x102030,
            .references = kDefaultColours.references,
            .waveform = kDefaultColours.waveform,
            .label1 = "[Channel: 1]"},
        DamagedCase{
            .name = "CutInsideAText",
            .text = std::string(kGoodFile).substr(0, std::string(kGoodFile).find("North") + 3),
            .background = 0x102030,
            .references = 0x405060,
            .waveform = 0x708090,
            .label1 = "[Channel: 1]"},
        // A text of up to 4 bytes with its NUL reads as a number from its bytes; a longer one
        // cannot be read as a number. A number read as text gives its bytes up to a NUL.
        DamagedCase{.name = "WrongTypes",
                    .text = "[Software\\Halvern\\Tremvik\\Colors]\n"
                            "Background=\"ab\"\n"
                            "References=\"far too long for a number\"\n"
                            "Waveform=dword:zz\n"
                            "[Software\\Halvern\\Tremvik\\Labels]\n"
                            "Label1=dword:00434241\n",
                    .background = 0x006261,
                    .references = kDefaultColours.references,
                    .waveform = kDefaultColours.waveform,
                    .label1 = "ABC"},
        DamagedCase{.name = "Binary",
                    .text = std::string("\x00\xff\x13[\x80\n=\"\\x", 10) + std::string(300, '\xfe'),
                    .background = kDefaultColours.background,
                    .references = kDefaultColours.references,
                    .waveform = kDefaultColours.waveform,
                    .label1 = "[Channel: 1]"},
        DamagedCase{.name = "LabelOver99Characters",
                    .text = "[Software\\Halvern\\Tremvik\\Labels]\nLabel1=\"" +
                            std::string(100, 'x') + "\"\n",
                    .background = kDefaultColours.background,
                    .references = kDefaultColours.references,
                    .waveform = kDefaultColours.waveform,
                    .label1 = "[Channel: 1]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFaults, AFolderWhereTheFileShouldBeGivesDefaultsAndSilentWrites) {
    // A folder cannot be opened as a file even by root, whereas file permissions would not stop a
    // test run as root.
    std::filesystem::create_directory(path);
    const TremvikState state = StartUp();
    EXPECT_EQ(state.colours.background, kDefaultColours.background);
    EXPECT_EQ(state.view.aStrip[1].label, "[Channel: 2]");
    SettingsPaths registry;
    // The false result is how a failed write shows itself here. The folder must still be there
    // afterwards, not replaced by a new file.
    EXPECT_FALSE(registry.WriteNumber(RegKey::Colors, "Background", 5));
    EXPECT_FALSE(registry.WriteText(RegKey::Labels, "Label1", "x"));
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(SettingsFaults, AWriteThatFailsHalfwayLeavesTheGoodFileAsItWas) {
    WriteFile(kGoodFile);
    const std::string before = ReadAll(path);

    // The file system refuses to let any file grow past the good file's size, so the new
    // contents cannot be written whole.
    std::signal(SIGXFSZ, SIG_IGN);
    // Kept so that the old limit can be put back. With SIGXFSZ ignored, a write past the limit
    // fails with an error; the signal's default action would end the process.
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit limit = previous;
    // Only the soft limit is lowered, so the process may raise it again without privileges. Eight
    // spare bytes are far too few for a label of 99 characters in place of 5.
    limit.rlim_cur = before.size() + 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    SettingsPaths registry;
    // The result is stored and checked later, so that the limit is lifted before a failing check
    // could print or leave the test.
    const bool bWritten = registry.WriteText(RegKey::Labels, "Label1", std::string(99, 'y'));
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_FALSE(bWritten);
    EXPECT_EQ(ReadAll(path), before);
    // This process keeps the unsaved value in Qt's cache; a fresh start reads the good file.
    const std::string copy = dir.File("next-start.ini");
    std::filesystem::copy_file(path, copy);
    // QSettings objects on the same file share cached values, so only a copy under another name is
    // sure to be read from disk.
    IniSettingsStore nextStart{QString::fromStdString(copy)};
    InstallSettingsStore(&nextStart);
    EXPECT_EQ(StartUp().view.aStrip[0].label, "North");
    // The local store ends with this test body, before the fixture's destructor runs, so the
    // fixture's store is put back first.
    InstallSettingsStore(&store);
}

}  // namespace
