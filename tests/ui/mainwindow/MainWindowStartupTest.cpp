// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "core/shell/CommandIds.h"
#include "core/shell/SettingsPaths.h"
#include "core/startup/CommandLine.h"
#include "support/MainWindowTestAccess.h"
#include "support/NativeFile.h"
#include "support/ScopedSettingsFile.h"
#include "ui/mainwindow/MainWindow.h"

using namespace tremvik;

namespace {

// Starts the real window from command-line arguments and checks what it loads, what it refuses,
// which settings outlive it and how it closes. Arguments pass through the real parser into
// StartUp, whose empty result means the program goes on and whose value is an exit code. The
// settings test runs two windows in turn over one settings file. The last tests send commands
// straight to the window, with no person there to answer dialogs.
CommandLineOptions Options(std::vector<std::string> args) {
    return ParseCommandLine(args);
}

}  // namespace

TEST(MainWindowStartup, RefusesANarrowScreen) {
    MainWindow dlg;
    // Capturing must begin before StartUp, which writes the refusal to stderr, and ends when the
    // text is fetched.
    testing::internal::CaptureStderr();
    const std::optional<int> code = dlg.StartUp(Options({"--screen", "800x600"}));
    const std::string err = testing::internal::GetCapturedStderr();
    // The code is read only once it is known to exist. Its value 0 means that a refused screen
    // ends the program without reporting an error.
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 0);
    EXPECT_NE(err.find("Screen resolution [ 800x600 ] is not supported."), std::string::npos);
}

TEST(MainWindowStartup, OpensAFileGivenAsTheOnlyArgument) {
    TempFolder dir;
    NativeFileFields fields;
    fields.station = "TOPP";
    const std::string path = dir.Write("t.r01", MakeNativeFile(fields));
    MainWindow dlg;
    EXPECT_FALSE(dlg.StartUp(Options({"--screen", "1280x1024", path})));
    EXPECT_EQ(MainWindowTestAccess::Caption(dlg).toStdString(), "[TOPP]");
    EXPECT_TRUE(dlg.State().bRecordingLoaded);
    EXPECT_TRUE(dlg.State().bFullInterface);
    EXPECT_FALSE(dlg.State().bCompanionLinked);
    EXPECT_EQ(dlg.State().nScreenWidth, 1280);
    // nInstants was left alone, so the file has the default length of 100 samples.
    EXPECT_EQ(dlg.State().Recording().nSamples, 100u);
}

TEST(MainWindowStartup, WithoutArgumentsNothingIsLoaded) {
    MainWindow dlg;
    EXPECT_FALSE(dlg.StartUp(Options({"--screen", "1024x768"})));
    EXPECT_FALSE(dlg.State().bRecordingLoaded);
    EXPECT_FALSE(dlg.State().bFullInterface);
    EXPECT_EQ(MainWindowTestAccess::Caption(dlg).toStdString(), "Tremvik");
}

TEST(MainWindowStartup, ColoursAndUserTextsSurviveARestart) {
    // Declared before both windows, so the same settings file serves the first and the second.
    ScopedSettingsFile settings;
    {
        MainWindow first;
        ASSERT_FALSE(first.StartUp(Options({"--screen", "1280x1024"})));
        // Shows the default label before it is changed, so that "North" in the second window can
        // only come from the stored settings.
        EXPECT_EQ(first.State().view.aStrip[1].label, "[Channel: 2]");
        first.State().colours.waveform = MakeColour(0, 128, 255);
        first.State().view.aStrip[1].label = "North";
        // Without a person the dialogs end as "Cancel": the values in effect are stored.
        first.RunCommand(Cmd::Colour);
        first.RunCommand(Cmd::UserText);
    }
    // The first window is already destroyed here, so its values can arrive only through the
    // settings file, as after a real restart.
    MainWindow second;
    ASSERT_FALSE(second.StartUp(Options({"--screen", "1280x1024"})));
    EXPECT_EQ(second.State().colours.waveform, MakeColour(0, 128, 255));
    // The background and the first label were never changed and must keep their defaults, which
    // shows that storing one value does not disturb its neighbours.
    EXPECT_EQ(second.State().colours.background, MakeColour(0, 0, 0));
    EXPECT_EQ(second.State().view.aStrip[1].label, "North");
    EXPECT_EQ(second.State().view.aStrip[0].label, "[Channel: 1]");
}

TEST(MainWindowClosing, ExitEscAndTheCloseBoxEndTheWindow) {
    // A closed window cannot show that another way works, so each of the three ways gets a fresh
    // one.
    for (int way = 0; way < 3; ++way) {
        MainWindow dlg;
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        if (way == 0) {
            dlg.RunCommand(Cmd::Exit);
            QTest::qWait(0);  // the close is posted, as WM_CLOSE was
        } else if (way == 1) {
            dlg.activateWindow();
            QTest::keyClick(&dlg, Qt::Key_Escape);
        } else {
            dlg.close();
        }
        // Checks repeatedly until the window is gone or the time runs out, because closing may
        // need further events to be handled.
        QTRY_VERIFY2(!dlg.isVisible(), "way " + QByteArray::number(way));
    }
}

TEST(MainWindowCommands, OpenWithoutAPersonChangesNothing) {
    MainWindow dlg;
    dlg.RunCommand(Cmd::Open);  // the file dialog is not shown headless: as if cancelled
    EXPECT_FALSE(dlg.State().bRecordingLoaded);
    EXPECT_FALSE(dlg.State().bFullInterface);
    dlg.RunCommand(Cmd::About);  // not shown headless, returns at once
}
