// SPDX-License-Identifier: GPL-3.0-or-later
// The analyst's way through the sample recording: open it, pick P, S and the coda end with the
// mouse, read the status bar, then estimate distance and size in the real dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <optional>
#include <string>

#include "core/shell/CommandIds.h"
#include "core/startup/CommandLine.h"
#include "support/MainWindowTestAccess.h"
#include "support/MemoryStore.h"
#include "ui/mainwindow/MainStatusBar.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/picking/EstimationDialog.h"
#include "ui/view/PlotWidget.h"

using namespace tremvik;

namespace {

// Takes the window out of headless mode while a test lets a dialog be shown.
class ShownDialogs {
public:
    explicit ShownDialogs(MainWindow& dlg)
        : m_dlg(dlg), m_bSaved(MainWindowTestAccess::IsHeadless(dlg)) {
        MainWindowTestAccess::SetHeadless(m_dlg, false);
    }
    ~ShownDialogs() { MainWindowTestAccess::SetHeadless(m_dlg, m_bSaved); }
    ShownDialogs(const ShownDialogs&) = delete;
    ShownDialogs& operator=(const ShownDialogs&) = delete;

private:
    MainWindow& m_dlg;
    bool m_bSaved;
};

class SampleRecordingPicks : public ::testing::Test {
protected:
    void SetUp() override {
        // 180 s at 100 per second from 14:22:05: on a 2560-pixel screen 8 samples a column.
        ASSERT_FALSE(dlg.StartUp(ParseCommandLine({"--screen", "2560x1440", TREMVIK_SAMPLE})));
        ASSERT_TRUE(dlg.State().bRecordingLoaded);
        ASSERT_EQ(dlg.State().view.nDecimation, 8);
        dlg.show();
        pPlot = dlg.findChild<PlotWidget*>(QStringLiteral("PlotWidget"));
        ASSERT_TRUE(pPlot);
    }

    // Arms the pick from the toolbar and clicks on the trace at sample x * 8.
    void PickWithTheMouse(int nToolId, int x) {
        ASSERT_FALSE(dlg.ActionsFor(nToolId).empty()) << nToolId;
        dlg.ActionsFor(nToolId).front()->trigger();
        const QPoint at(x, pPlot->height() / 2);
        QTest::mouseMove(pPlot, at);
        QTest::mouseClick(pPlot, Qt::LeftButton, {}, at);
    }

    ScopedMemoryStore settings;  // the estimation parameters start at their defaults
    MainWindow dlg;
    PlotWidget* pPlot = nullptr;
};

TEST_F(SampleRecordingPicks, StatusTextsAndTheEstimateOfTenAndHundredSeconds) {
    PickWithTheMouse(Cmd::InsertPTool, 500);  // sample 4000, 40 s in
    EXPECT_EQ(MainWindowTestAccess::StatusTexts(dlg)[5], " P = 14:22:45.000");
    EXPECT_EQ(MainWindowTestAccess::StatusTexts(dlg)[0], "Ready");
    PickWithTheMouse(Cmd::InsertSTool, 625);  // sample 5000
    EXPECT_EQ(MainWindowTestAccess::StatusTexts(dlg)[6], " S = 14:22:55.000");
    PickWithTheMouse(Cmd::InsertCodaTool, 1750);  // sample 14000
    EXPECT_EQ(MainWindowTestAccess::StatusTexts(dlg)[7], " CODA =100.000");

    // Whole in their parts as the analyst reads them, milliseconds included.
    for (int nPane : {5, 6, 7}) {
        const QLabel* pPart = MainWindowTestAccess::StatusPanes(dlg)->Pane(nPane);
        EXPECT_EQ(pPart->text().toStdString(), MainWindowTestAccess::StatusTexts(dlg)[nPane]);
        const QFontMetrics metrics(pPart->font());
        EXPECT_LE(metrics.horizontalAdvance(pPart->text()) +
                      metrics.horizontalAdvance(QLatin1Char('x')) / 2,
                  pPart->contentsRect().width())
            << nPane;
    }

    const TremvikState& state = dlg.State();
    EXPECT_EQ(state.picks[Phase::P].nSample, 4000);
    EXPECT_EQ(state.picks[Phase::S].nSample, 5000);
    EXPECT_EQ(state.picks[Phase::Coda].nSample, 14000);
    EXPECT_DOUBLE_EQ(state.picks.dIntervalSP, 10.0);
    EXPECT_DOUBLE_EQ(state.picks.dIntervalPCoda, 100.0);
    for (int nId : {Cmd::RemoveS, Cmd::RemoveCoda, Cmd::RemoveAll})
        for (const QAction* pAction : dlg.ActionsFor(nId)) EXPECT_TRUE(pAction->isEnabled()) << nId;

    // Tools > "Estimate...": the dialog as the analyst sees it, closed once it has been read.
    const ShownDialogs shown(dlg);
    QString distance, size, sp, pcoda;
    bool bSeen = false;
    QTimer::singleShot(0, &dlg, [&] {
        auto* pDlg = qobject_cast<EstimationDialog*>(QApplication::activeModalWidget());
        if (!pDlg)
            return;
        bSeen = true;
        distance = pDlg->DistanceText()->text();
        size = pDlg->SizeText()->text();
        sp = pDlg->IntervalSPField()->text();
        pcoda = pDlg->IntervalPCodaField()->text();
        pDlg->reject();
    });
    // A dialog that failed to open must not leave the test waiting.
    QTimer::singleShot(5000, &dlg, [] {
        if (QWidget* p = QApplication::activeModalWidget())
            p->close();
    });
    dlg.RunCommand(Cmd::Estimate);
    ASSERT_TRUE(bSeen);
    EXPECT_EQ(sp, "10.00000");
    EXPECT_EQ(pcoda, "100.00000");
    EXPECT_EQ(distance, "76 [Km]");
    EXPECT_EQ(size, "3.71");
}

TEST_F(SampleRecordingPicks, EstimateBeforeTheCodaIsPickedOnlySaysSo) {
    PickWithTheMouse(Cmd::InsertPTool, 500);
    PickWithTheMouse(Cmd::InsertSTool, 625);
    const ShownDialogs shown(dlg);
    bool bDialog = false;
    QTimer::singleShot(0, &dlg, [&] {
        if (QWidget* p = QApplication::activeModalWidget()) {
            bDialog = true;
            p->close();
        }
    });
    dlg.RunCommand(Cmd::Estimate);
    QApplication::processEvents();
    EXPECT_FALSE(bDialog);
    EXPECT_EQ(MainWindowTestAccess::StatusTexts(dlg)[0], "You must select the phases first...");
}

}  // namespace
