// SPDX-License-Identifier: GPL-3.0-or-later
// Long steps through the real window: the wait cursor at once, the progress dialog after half
// a second, and its Cancel, which leaves the recording, the mode and the window as they were.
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
#include "core/startup/CommandLine.h"
#include "support/BigNativeFile.h"
#include "support/MainWindowTestAccess.h"
#include "support/MemoryStore.h"
#include "support/NativeFile.h"
#include "ui/mainwindow/MainWindow.h"

using namespace tremvik;

namespace {

// What the person saw while the command ran.
struct Seen {
    // Whether the wait cursor was already set at the first event handled during the step, before
    // any dialog was due.
    bool bCursorAtOnce = false;
    // Also keeps the person from pressing Cancel a second time on later ticks.
    bool bPressed = false;
    QString label;
    Qt::WindowModality modality = Qt::NonModal;
};

// Runs the command while a person watches the events it handles: the first time they stand
// for slow work, so that the dialog is due at the next report; once the dialog shows, the
// person presses its Cancel.
Seen RunAndCancel(MainWindow& dlg, int nCommand) {
    Seen seen;
    bool bSlowed = false;
    QTimer person;
    // The timer lives in the same thread as the command, so it fires only when the running step
    // lets events through. Its short interval makes a tick due at nearly each such moment.
    person.setInterval(5);
    QObject::connect(&person, &QTimer::timeout, [&] {
        // Ticks outside a step are ignored, so the slow-work delay is not spent before the command
        // has begun.
        if (!StepRunning())
            return;
        if (!bSlowed) {
            bSlowed = true;
            // The cursor is looked at before the sleep, while the step is still too young for the
            // dialog.
            seen.bCursorAtOnce = QApplication::overrideCursor() != nullptr &&
                                 QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            // Blocks the step itself for the full delay, so the dialog comes up at the next report
            // however fast the machine is.
            std::this_thread::sleep_for(std::chrono::milliseconds(WindowProgress::kShowAfterMs));
            return;
        }
        QProgressDialog* pDialog = dlg.Progress()->Dialog();
        if (!pDialog || !pDialog->isVisible() || seen.bPressed)
            return;
        // The label and modality are read before the click, which may take the dialog away.
        seen.label = pDialog->labelText();
        seen.modality = pDialog->windowModality();
        for (QPushButton* pButton : pDialog->findChildren<QPushButton*>())
            if (pButton->text() == QStringLiteral("Cancel")) {
                seen.bPressed = true;
                pButton->click();
            }
    });
    person.start();
    dlg.RunCommand(nCommand);
    person.stop();
    // Whatever the command did, it must leave no running step, no override cursor and no dialog
    // behind.
    EXPECT_FALSE(StepRunning());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(dlg.Progress()->Dialog(), nullptr);
    return seen;
}

class ProgressWindow : public ::testing::Test {
protected:
    ScopedMemoryStore store;
    TempFolder dir;
    std::string bigPath = dir.File("big.r01");
    // Declared last, so the window is destroyed before the folder and the settings store it works
    // with.
    MainWindow dlg{false};

    // Twenty million instants make reading, filtering and the spectrum long enough to be cancelled
    // midway. EXPECT is used because ASSERT returns from the function, which a constructor does
    // not allow.
    ProgressWindow() { EXPECT_TRUE(WriteLongNativeQuickly(bigPath, 20'000'000)); }

    void StartWith(const std::string& path) {
        // RunAndCancel uses Progress() without a check of its own, so its presence is settled
        // here.
        ASSERT_NE(dlg.Progress(), nullptr);
        ASSERT_FALSE(dlg.StartUp(ParseCommandLine({"--screen", "1280x1024", path})));
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        ASSERT_TRUE(dlg.State().bRecordingLoaded);
    }

    // Copies the first 100 plotted samples of channel c, so they can be compared after the buffers
    // change. The channel must hold at least that many.
    std::vector<std::int32_t> Shown(int c) const {
        const SampleArray& a = dlg.State().buffers.plotted[c];
        return {a.begin(), a.begin() + 100};
    }
};

TEST_F(ProgressWindow, CancelInTheProgressDialogKeepsTheRecordingOnScreen) {
    NativeFileFields small;
    small.station = "KEEP";
    small.nInstants = 5000;
    StartWith(dir.Write("small.r01", MakeNativeFile(small)));
    const TremvikState& state = dlg.State();
    ASSERT_EQ(state.Recording().nSamples, 5000u);
    const QString caption = dlg.windowTitle();
    const std::vector<std::int32_t> shown = Shown(0);

    // Answers the file dialog with the big file for both Open commands in this test, the cancelled
    // one and the one that runs to its end.
    MainWindowTestAccess::SetChooseFile(dlg, [&] { return QString::fromStdString(bigPath); });
    const Seen seen = RunAndCancel(dlg, Cmd::Open);
    EXPECT_TRUE(seen.bCursorAtOnce);
    EXPECT_TRUE(seen.bPressed);
    EXPECT_EQ(seen.label, QStringLiteral("Reading big.r01"));
    EXPECT_EQ(seen.modality, Qt::WindowModal);

    EXPECT_EQ(MainWindowTestAccess::StatusTexts(dlg)[0], kCancelledStatus);
    // The sample count, both places that hold the station, the caption and the plotted samples
    // must all still belong to the small file: a half-finished read must not leak into any of
    // them.
    EXPECT_EQ(state.Recording().nSamples, 5000u);
    EXPECT_EQ(state.Recording().station, "KEEP");
    EXPECT_EQ(state.headers.native.stationId, "KEEP");
    EXPECT_EQ(dlg.windowTitle(), caption);
    EXPECT_EQ(Shown(0), shown);

    // The window goes on as before: the same file opens in full.
    dlg.RunCommand(Cmd::Open);
    EXPECT_EQ(state.Recording().nSamples, 20'000'000u);
    EXPECT_EQ(MainWindowTestAccess::StatusTexts(dlg)[0], "Ready");
}

TEST_F(ProgressWindow, CancelledFilterAndSpectrumLeaveTheTracesAndTheMode) {
    StartWith(bigPath);
    const TremvikState& state = dlg.State();
    const std::vector<std::int32_t> shown = Shown(1);

    const Seen filtering = RunAndCancel(dlg, Cmd::Filter);
    EXPECT_TRUE(filtering.bPressed);
    EXPECT_EQ(filtering.label, QStringLiteral("Filtering"));
    EXPECT_EQ(MainWindowTestAccess::StatusTexts(dlg)[0], kCancelledStatus);
    EXPECT_EQ(MainWindowTestAccess::StatusTexts(dlg)[1], " NORMAL");
    EXPECT_EQ(state.filterMode, FilterMode::Normal);
    EXPECT_FALSE(dlg.IsCommandChecked(Cmd::Filter));
    // The working samples still share their storage with the loaded ones, so no partly filtered
    // copy was put in place.
    EXPECT_TRUE(state.buffers.working[1].SharesWith(state.buffers.loaded[1]));
    EXPECT_EQ(Shown(1), shown);

    // Clears the message left by the cancelled filter, so the text checked below must come from
    // the spectrum run.
    dlg.SetStatusText(0, "Ready");
    const Seen spectrum = RunAndCancel(dlg, Cmd::Spectrum);
    EXPECT_TRUE(spectrum.bPressed);
    EXPECT_EQ(spectrum.label, QStringLiteral("Computing the spectrum"));
    EXPECT_EQ(MainWindowTestAccess::StatusTexts(dlg)[0], kCancelledStatus);
    EXPECT_EQ(Shown(1), shown);
}

}  // namespace
