#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "core/picking/Picks.h"
#include "core/shell/CommandIds.h"
#include "core/workflow/SetUpFullInterface.h"
#include "support/ViewFixture.h"
#include "ui/mainwindow/CTremvikDlg.h"
#include "ui/view/PlotWidget.h"

using namespace tremvik;

namespace {

// The real window, shown offscreen, with the full interface and a recording of n samples.
class KeysTest : public ::testing::Test {
protected:
    CTremvikDlg dlg;
    TremvikState& state = dlg.State();

    void ShowWithRecording(std::size_t n, std::uint32_t nRate = 100) {
        state.nScreenWidth = 1280;
        dlg.resize(1280, 1024);
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        SetUpFullInterface(state, dlg);
        QApplication::processEvents();
        LoadSamples(state, dlg, {ZigZag(n, 2000), ZigZag(n, 200), ZigZag(n, 20)}, nRate);
        dlg.activateWindow();
    }
    const std::string& Status(int nPart) const { return dlg.StatusTexts()[nPart]; }
};

// Esc meant to cancel a pick must not end the program: it drops what is armed first.
TEST_F(KeysTest, EscDisarmsFirstAndClosesOnlyWhenNothingIsArmed) {
    ShowWithRecording(5000);
    struct Case {
        const char* name;
        int nArmCommand;
    };
    const Case cases[] = {
        {.name = "Insert P", .nArmCommand = Cmd::InsertP},
        {.name = "Insert S", .nArmCommand = Cmd::InsertS},
        {.name = "Insert Coda", .nArmCommand = Cmd::InsertCoda},
        {.name = "Zoom Area", .nArmCommand = Cmd::ZoomArea},
        {.name = "Select", .nArmCommand = Cmd::Select},
    };
    for (const Case& c : cases) {
        dlg.RunCommand(c.nArmCommand);
        ASSERT_NE(state.view.nMode, ModeNone) << c.name;
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(dlg.isVisible()) << c.name;
        EXPECT_EQ(state.view.nMode, ModeNone) << c.name;
        EXPECT_FALSE(state.view.bPickCursor) << c.name;
        EXPECT_FALSE(state.view.bCursorArmed) << c.name;
        EXPECT_EQ(Status(0), "Ready") << c.name;
    }
    // A click after the Esc places nothing.
    QTest::mouseClick(dlg.Plot(), Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_LT(state.picks[Phase::P].nSample, 0);

    QTest::keyClick(&dlg, Qt::Key_Escape);
    QTRY_VERIFY(!dlg.isVisible());
}

}  // namespace
