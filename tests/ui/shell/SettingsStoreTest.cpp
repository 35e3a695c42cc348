// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLockFile>

#include <sys/stat.h>

#include <unistd.h>

#include <fstream>

#include "core/commands/SettingsCommands.h"
#include "core/model/ChannelLabels.h"
#include "core/model/TremvikState.h"
#include "core/shell/SettingsPaths.h"
#include "core/startup/Startup.h"
#include "support/FakeFrame.h"
#include "support/FileContents.h"
#include "support/ScopedSettingsFile.h"
#include "support/Watchdog.h"

using namespace tremvik;

namespace {}  // namespace

// ScopedSettingsFile names its path in TREMVIK_SETTINGS, which SettingsFilePath() reads on each
// call, so unsetting the variable shows the default path at once.
TEST(IniSettingsStore, PathComesFromTheEnvironment) {
    ScopedSettingsFile file;
    EXPECT_EQ(IniSettingsStore::SettingsFilePath().toStdString(), file.Path());
    ::unsetenv("TREMVIK_SETTINGS");
    // An EXPECT, not an ASSERT: after a mismatch the test still goes on to put the variable back.
    EXPECT_TRUE(
        IniSettingsStore::SettingsFilePath().endsWith(QStringLiteral("/tremvik/settings.ini")));
    ::setenv("TREMVIK_SETTINGS", file.Path().c_str(), 1);
}

// Checks the text of the file as well as the values read back, so a change of format fails here
// even if writing and reading still agree with each other.
TEST(IniSettingsStore, KeepsEveryKeyPathAsItsOwnSectionWithTypedValues) {
    ScopedSettingsFile file;
    SettingsPaths reg;
    ASSERT_TRUE(reg.WriteNumber(RegKey::Colors, "Background", 0x00332211));
    // Quotes, a backslash and a byte above ASCII: the characters that quoting or a text encoding
    // would damage first.
    ASSERT_TRUE(reg.WriteText(RegKey::Labels, "Label1", "Z \"up\" \\ \xB1"));
    ASSERT_TRUE(reg.WriteText(RegKey::Parameters, "x1", "2.5"));
    ASSERT_TRUE(reg.WriteText(RegKey::Labels, "Label2", "123"));

    const std::string text = FileContents(file.Path());
    // The entry must follow its section line directly, with the number as eight hex digits and its
    // leading zeros kept.
    EXPECT_NE(text.find("[Software\\Halvern\\Tremvik\\Colors]\nBackground=dword:00332211\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("[Software\\Halvern\\Tremvik\\Labels]\n"), std::string::npos) << text;
    // Parameters has another parent key than Colors and Labels, so a section name cannot be built
    // from the last part alone.
    EXPECT_NE(text.find("[Software\\Tremvik\\Parameters]\nx1=\"2.5\"\n"), std::string::npos)
        << text;

    std::uint32_t n = 0;
    ASSERT_TRUE(reg.ReadNumber(RegKey::Colors, "Background", n));
    EXPECT_EQ(n, 0x00332211u);
    std::string label;
    ASSERT_TRUE(reg.ReadText(RegKey::Labels, "Label1", label));
    EXPECT_EQ(label, "Z \"up\" \\ \xB1");
    // A text of digits stays a text: read as a number it is its bytes.
    ASSERT_TRUE(reg.ReadText(RegKey::Labels, "Label2", label));
    EXPECT_EQ(label, "123");
    // The characters 1, 2, 3 are the bytes 0x31, 0x32, 0x33; taken lowest byte first, with a zero
    // on top, they give 0x00333231.
    ASSERT_TRUE(reg.ReadNumber(RegKey::Labels, "Label2", n));
    EXPECT_EQ(n, 0x00333231u);
}

// Two stores share nothing but the file here: what one wrote, a SettingsPaths made afresh for each
// read must find.
TEST(IniSettingsStore, ReadsWhatAnotherStoreWrote) {
    ScopedSettingsFile file;
    IniSettingsStore other(QString::fromStdString(file.Path()));
    ASSERT_TRUE(other.SetNumber(RegKey::Colors, "Waveform", 0xFF));
    ASSERT_TRUE(other.SetText(RegKey::Labels, "Label3", "East"));
    std::uint32_t n = 0;
    ASSERT_TRUE(SettingsPaths().ReadNumber(RegKey::Colors, "Waveform", n));
    EXPECT_EQ(n, 0xFFu);
    std::string label;
    ASSERT_TRUE(SettingsPaths().ReadText(RegKey::Labels, "Label3", label));
    EXPECT_EQ(label, "East");
    // The label still holds "East" from the read above, so only the return value tells that Label1
    // is missing.
    EXPECT_FALSE(SettingsPaths().ReadText(RegKey::Labels, "Label1", label));
}

TEST(IniSettingsStore, AHandEditedFileIsReadAsFarAsItMakesSense) {
    ScopedSettingsFile file;
    {
        std::ofstream out(file.Path(), std::ios::binary);
        // One good and one bad entry in each section, with a stray line between them, to show that
        // a bad line costs no more than itself.
        out << "; edited by hand\n"
               "[Software\\Halvern\\Tremvik\\Colors]\n"
               "References=dword:0000ff00\n"
               "Waveform=dword:zz\n"
               "garbage line\n"
               "[Software\\Halvern\\Tremvik\\Labels]\n"
               "Label1=\"A\\x41\"\n"
               "Label2=\"unterminated\n";
    }
    SettingsPaths reg;
    std::uint32_t n = 0;
    ASSERT_TRUE(reg.ReadNumber(RegKey::Colors, "References", n));
    EXPECT_EQ(n, 0xFF00u);
    // An entry whose digits are not hex counts as missing, not as zero.
    EXPECT_FALSE(reg.ReadNumber(RegKey::Colors, "Waveform", n));
    std::string label;
    ASSERT_TRUE(reg.ReadText(RegKey::Labels, "Label1", label));
    // The file holds A\x41, since the doubled backslash is C++ escaping; 0x41 is "A", hence "AA".
    EXPECT_EQ(label, "AA");
    EXPECT_FALSE(reg.ReadText(RegKey::Labels, "Label2", label));
}

// The test makes neither a nor b, so the first write has to create both.
TEST(IniSettingsStore, MakesTheFoldersOfANewFile) {
    TempFolder dir;
    const std::string path = dir.File("a/b/settings.ini");
    IniSettingsStore store(QString::fromStdString(path));
    ASSERT_TRUE(store.SetNumber(RegKey::Colors, "Background", 7));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path)));
}

TEST(IniSettingsStore, AWriteThatCannotBeMadeFailsAndKeepsTheFile) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    TempFolder dir;
    const std::string path = dir.File("settings.ini");
    IniSettingsStore store(QString::fromStdString(path));
    ASSERT_TRUE(store.SetNumber(RegKey::Colors, "Background", 7));
    // Only the folder loses its write permission, the file keeps its own: a store that wrote
    // straight into the file would get through.
    QFile::setPermissions(QString::fromStdString(dir.Path().string()),
                          QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_FALSE(store.SetNumber(RegKey::Colors, "Background", 8));
    // Given back before the checks that can end the test, so the folder can be cleaned up whatever
    // they find.
    QFile::setPermissions(QString::fromStdString(dir.Path().string()),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const auto bytes = store.Query(RegKey::Colors, "Background");
    ASSERT_TRUE(bytes);
    // Numbers are stored lowest byte first, so byte 0 shows whether the old 7 or the refused 8 is
    // there.
    EXPECT_EQ((*bytes)[0], 7);
}

TEST(IniSettingsStore, AWriteToAPlaceThatCannotHoldAFileFails) {
    TempFolder dir;
    // A plain file used as the parent: no folder can be made in its place, whoever runs the test.
    const std::string notAFolder = dir.Write("plain", {'x'});
    IniSettingsStore store(QString::fromStdString(notAFolder + "/settings.ini"));
    EXPECT_FALSE(store.SetNumber(RegKey::Colors, "Background", 7));
    EXPECT_FALSE(store.SetText(RegKey::Labels, "Label1", "x"));
    EXPECT_FALSE(store.Query(RegKey::Colors, "Background"));
}

namespace {

// The colour dialog's OK with the given store state: what the analyst is told.
std::vector<std::string> ColourDialogMessages() {
    TremvikState state;
    FakeFrame frame;
    // A value no other test step writes, so finding it in the file later proves that this command
    // saved it.
    state.colours.background = 0x123456;
    ColourCommand(state, frame);
    return frame.messages;
}

}  // namespace

TEST(IniSettingsStore, ALockHeldByARunningViewerFailsTheWriteAndKeepsTheFile) {
    ScopedSettingsFile file;
    ASSERT_TRUE(file.Store().SetNumber(RegKey::Colors, "Background", 7));
    const std::string before = FileContents(file.Path());
    {
        // Held by this process, which is running: QSettings alone would wait until the lock
        // is stale, half a minute, and then write.
        QLockFile held(QString::fromStdString(file.Path() + ".lock"));
        ASSERT_TRUE(held.lock());
        // Number and text writes are both tried, then the command that uses the store, which must
        // pass the failure on as a message.
        EXPECT_FALSE(file.Store().SetNumber(RegKey::Colors, "Background", 8));
        EXPECT_FALSE(file.Store().SetText(RegKey::Labels, "Label1", "x"));
        EXPECT_EQ(ColourDialogMessages(), std::vector<std::string>{std::string(kSettingsNotSaved)});
        EXPECT_EQ(FileContents(file.Path()), before);
    }
    EXPECT_TRUE(ColourDialogMessages().empty()) << "the lock is free again";
    std::uint32_t n = 0;
    EXPECT_TRUE(SettingsPaths().ReadNumber(RegKey::Colors, "Background", n));
    // Neither the first 7 nor the refused 8: the command run after the release did write.
    EXPECT_EQ(n, 0x123456u);
}

TEST(IniSettingsStore, APipeAsTheSettingsFileIsAnEmptyStoreThatCannotBeWritten) {
    // Opening a pipe can block until the other end is opened. Declared first, the watchdog is
    // destroyed last and so covers the clean-up too.
    const Watchdog watchdog(10);
    ScopedSettingsFile file;
    // mkfifo fails on an existing path, so this also relies on ScopedSettingsFile not having
    // created the file.
    ASSERT_EQ(::mkfifo(file.Path().c_str(), 0600), 0);
    EXPECT_FALSE(file.Store().Query(RegKey::Colors, "Background"));
    EXPECT_FALSE(file.Store().SetNumber(RegKey::Colors, "Background", 8));
    TremvikState state;
    ReadStartupSettings(state);
    // With nothing to read, start-up falls back to the default label; strip 0 is channel 1.
    EXPECT_EQ(state.view.aStrip[0].label, DefaultChannelLabel(1));
    EXPECT_EQ(ColourDialogMessages(), std::vector<std::string>{std::string(kSettingsNotSaved)});
}
