// A long open through the real window: the wait cursor at once, the progress dialog after
// half a second, and its Cancel, which leaves the recording before it on screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <thread>
#include <vector>

#include "core/base/Progress.h"
#include "core/shell/CommandIds.h"
#include "core/workflow/CommandLine.h"
#include "support/BigNativeFile.h"
#include "support/MemoryStore.h"
#include "support/NativeFile.h"
#include "ui/mainwindow/CTremvikDlg.h"

using namespace tremvik;

namespace {

TEST(ProgressWindow, CancelInTheProgressDialogKeepsTheRecordingOnScreen) {
    ScopedMemoryStore store;
    TempFolder dir;
    NativeFileSpec small;
    small.station = "KEEP";
    small.nInstants = 5000;
    const std::string smallPath = dir.Write("small.r01", MakeNativeFile(small));
    const std::string bigPath = dir.File("big.r01");
    ASSERT_TRUE(WriteLongNativeQuickly(bigPath, 20'000'000));

    CTremvikDlg dlg(false);
    ASSERT_NE(dlg.Progress(), nullptr);
    ASSERT_FALSE(dlg.StartUp(ParseCommandLine({"--screen", "1280x1024", smallPath})));
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    const TremvikState& state = dlg.State();
    ASSERT_TRUE(state.bRecordingLoaded);
    ASSERT_EQ(state.Recording().nSamples, 5000u);
    const std::string caption = dlg.windowTitle().toStdString();
    const std::vector<std::int32_t> shown(state.buffers.plotted[0].begin(),
                                          state.buffers.plotted[0].begin() + 100);

    // Runs while the open handles events: the first time it stands for slow work, so that the
    // dialog is due at the next report; once the dialog shows, it presses Cancel.
    bool bSlowed = false, bPressed = false, bCursorAtOnce = false;
    QString label;
    Qt::WindowModality modality = Qt::NonModal;
    QTimer person;
    person.setInterval(5);
    QObject::connect(&person, &QTimer::timeout, [&] {
        if (!StepRunning())
            return;
        if (!bSlowed) {
            bSlowed = true;
            bCursorAtOnce = QApplication::overrideCursor() != nullptr &&
                            QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            std::this_thread::sleep_for(std::chrono::milliseconds(WindowProgress::kShowAfterMs));
            return;
        }
        QProgressDialog* pDialog = dlg.Progress()->Dialog();
        if (!pDialog || !pDialog->isVisible() || bPressed)
            return;
        label = pDialog->labelText();
        modality = pDialog->windowModality();
        for (QPushButton* pButton : pDialog->findChildren<QPushButton*>())
            if (pButton->text() == QStringLiteral("Cancel")) {
                bPressed = true;
                pButton->click();
            }
    });
    person.start();
    dlg.chooseFileInTests = [&] { return QString::fromStdString(bigPath); };
    const auto t0 = std::chrono::steady_clock::now();
    dlg.RunCommand(Cmd::Open);
    person.stop();

    EXPECT_TRUE(bCursorAtOnce);
    EXPECT_TRUE(bPressed);
    EXPECT_EQ(label, QStringLiteral("Reading big.r01"));
    EXPECT_EQ(modality, Qt::WindowModal);
    EXPECT_FALSE(StepRunning());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(dlg.Progress()->Dialog(), nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(20));

    EXPECT_EQ(dlg.StatusTexts()[0], kCancelledStatus);
    EXPECT_EQ(state.Recording().nSamples, 5000u);
    EXPECT_EQ(state.Recording().szStation, "KEEP");
    EXPECT_EQ(state.headers.native.szStationId, "KEEP");
    EXPECT_EQ(dlg.windowTitle().toStdString(), caption);
    EXPECT_EQ(std::vector<std::int32_t>(state.buffers.plotted[0].begin(),
                                        state.buffers.plotted[0].begin() + 100),
              shown);

    // The window goes on as before: the same file opens in full.
    person.disconnect();
    dlg.RunCommand(Cmd::Open);
    EXPECT_EQ(state.Recording().nSamples, 20'000'000u);
    EXPECT_EQ(dlg.StatusTexts()[0], "Ready");
}

}  // namespace
