#include <gtest/gtest.h>

#include "ui/mainwindow/CTremvikDlg.h"

using namespace tremvik;

TEST(MainWindow, StartsWithTheProgramCaption) {
    CTremvikDlg dlg;
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Tremvik");
    EXPECT_FALSE(dlg.State().bRecordingLoaded);
}
