// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "support/MainWindowTestAccess.h"
#include "ui/mainwindow/MainWindow.h"

using namespace tremvik;

// Builds the main window with nothing loaded and checks that its caption is the bare program name.
TEST(MainWindow, StartsWithTheProgramCaption) {
    MainWindow dlg;
    EXPECT_EQ(MainWindowTestAccess::Caption(dlg).toStdString(), "Tremvik");
    EXPECT_FALSE(dlg.State().bRecordingLoaded);
}
