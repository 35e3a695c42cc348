// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWindow>

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "core/loading/SetUpFullInterface.h"
#include "core/shell/CommandTable.h"
#include "core/startup/CommandLine.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/view/PlotWidget.h"

class QToolBar;

namespace tremvik {

class MainStatusBar;
class MiniSeedOpenDialog;
class OpenArchiveDialog;
class SpectrogramSettingsDialog;

// The tests' way into the main window: they stand in for the person at the file dialogs, show
// dialogs to a simulated person, and read what the window shows.
struct MainWindowTestAccess {
    // The path the open-file dialog gives (empty: cancelled), in place of running it.
    static void SetChooseFile(MainWindow& w, std::function<QString()> choose) {
        w.m_chooseFileStandIn = std::move(choose);
    }
    // What is done in "Open Channels" in place of running it.
    static void SetDriveMiniSeedDialog(MainWindow& w,
                                       std::function<void(MiniSeedOpenDialog&)> drive) {
        w.m_miniSeedDialogStandIn = std::move(drive);
    }
    // What "Go To Time" gives in place of asking (false: cancelled).
    static void SetAskGoToTime(MainWindow& w, std::function<bool(std::string&)> ask) {
        w.m_goToTimeStandIn = std::move(ask);
    }
    // What is done in "Spectrogram Settings" in place of running it (false: cancelled).
    static void SetDriveSpectrogramDialog(MainWindow& w,
                                          std::function<bool(SpectrogramSettingsDialog&)> drive) {
        w.m_spectrogramDialogStandIn = std::move(drive);
    }
    static void SetDriveArchiveDialog(MainWindow& w,
                                      std::function<bool(OpenArchiveDialog&)> drive) {
        w.m_archiveDialogStandIn = std::move(drive);
    }
    static bool IsHeadless(const MainWindow& w) { return w.m_bHeadless; }
    // Tests that show a dialog to a simulated person switch the window out of headless mode.
    static void SetHeadless(MainWindow& w, bool bHeadless) { w.m_bHeadless = bHeadless; }
    // Status bar texts as last written (empty until the status bar exists).
    static const std::array<std::string, 8>& StatusTexts(const MainWindow& w) {
        return w.m_statusTexts;
    }
    static CommandTable& Commands(MainWindow& w) { return w.m_commands; }
    static QToolBar* ToolBar(const MainWindow& w) { return w.m_pToolBar; }
    static MainStatusBar* StatusPanes(const MainWindow& w) { return w.m_pStatusBar; }
    // The caption as the title bar shows it: Qt's "[*]" becomes "*" while the window is
    // modified and goes otherwise (the platform window has the shown text once it exists).
    static QString Caption(const MainWindow& w) {
        if (const QWindow* pWindow = w.windowHandle())
            return pWindow->title();
        QString title = w.windowTitle();
        title.replace(QStringLiteral("[*]"),
                      w.isWindowModified() ? QStringLiteral("*") : QString());
        return title;
    }
};

// The real window shown offscreen on a 1280 x 1024 screen with the full interface, as the
// tests of keys, the plot and the spectrogram drive it; false when it was not exposed.
inline bool ShowWithFullInterface(MainWindow& w) {
    w.State().nScreenWidth = 1280;
    w.resize(1280, 1024);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        return false;
    SetUpFullInterface(w.State(), w);
    QApplication::processEvents();
    return true;
}

// The window started on path as from the command line, on a 1280 x 1024 screen, and shown:
// its plot, nullptr when the recording did not load.
inline PlotWidget* StartAndShow(MainWindow& w, const std::string& path) {
    if (w.StartUp(ParseCommandLine({"--screen", "1280x1024", path})) || !w.State().bRecordingLoaded)
        return nullptr;
    w.show();
    return w.findChild<PlotWidget*>(QStringLiteral("PlotWidget"));
}

}  // namespace tremvik
