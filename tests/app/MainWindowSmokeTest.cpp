/*
 * Checks that a new main window has its caption and no recording.
 */
#include <gtest/gtest.h>

#include "app/CTremvikDlg.h"

TEST(MainWindow, StartsWithTheProgramCaption) {
    CTremvikDlg dlg;
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Tremvik");
    EXPECT_FALSE(dlg.State().bRecordingLoaded);
}
