#include <gtest/gtest.h>

#include "ui/mainwindow/MainWindow.h"

using namespace tremvik;

TEST(MainWindow, StartsWithTheProgramCaption) {
    MainWindow dlg;
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Tremvik");
    EXPECT_FALSE(dlg.State().bRecordingLoaded);
}
