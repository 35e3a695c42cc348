// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's start-up, its settings dialogs and its error box.
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>

#include <cstdio>

#include "core/loading/StationResponses.h"
#include "core/picking/Picks.h"
#include "core/shell/CommandIds.h"
#include "core/startup/CommandLine.h"
#include "core/startup/Startup.h"
#include "core/view/LayoutStrips.h"
#include "ui/mainwindow/MainStatusBar.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/shell/AboutDialog.h"
#include "ui/shell/AppIcon.h"
#include "ui/shell/ColourDialog.h"
#include "ui/shell/Headless.h"
#include "ui/shell/UserTextDialog.h"

namespace tremvik {

// Brings the window to its starting state and then opens what the command line names. Returns 0
// when the screen check refuses, before the server is started or the settings are read, and no
// value when start-up ran through.
std::optional<int> MainWindow::StartUp(const CommandLineOptions& options) {
    int nWidth = 0, nHeight = 0;
    // A size given in the options takes precedence over the real screen. With neither, 0 by 0 goes
    // into the check below.
    if (options.screen) {
        nWidth = options.screen->nWidth;
        nHeight = options.screen->nHeight;
    } else if (const QScreen* pScreen = QGuiApplication::primaryScreen()) {
        nWidth = pScreen->geometry().width();
        nHeight = pScreen->geometry().height();
    }
    if (const std::string message = ScreenCheckMessage(nWidth, nHeight); !message.empty()) {
        ShowErrorBox(message);
        return 0;
    }
    m_state.nScreenWidth = nWidth;
    m_state.nScreenHeight = nHeight;
    if (m_pStatusBar)
        m_pStatusBar->SetScreenWidth(nWidth);
    StartCompanionServer();

    setWindowIcon(QIcon(AppPicture(48, 48)));
    // Over the whole screen; main() shows the window maximised.
    setGeometry(0, 0, nWidth, nHeight);
    if (m_pScrollBar)
        m_pScrollBar->hide();
    // The strips get the whole screen, with zero height for the toolbar and the status bar, as
    // neither takes up room yet.
    LayoutStrips(m_state.view, Rect{0, 0, nWidth, nHeight}, 0, 0);
    ReadStartupSettings(m_state);
    // Must follow ReadStartupSettings, so that units kept from an earlier session cannot change a
    // rendered picture.
    if (options.form == RunForm::Render)
        m_state.units.units = TraceUnits::Counts;  // --units alone decides, after loading

    // The view and file state are reset before a source is opened below; done later, this would
    // wipe what loading has set.
    m_state.bRecordingLoaded = false;
    m_state.view.nMagnification = 1;
    m_state.nFileKind = FileKind::Native;
    m_state.filterMode = FilterMode::Normal;
    m_state.view.nYZoomBudget = 0;
    m_state.view.bSetYZoomBudget = true;
    m_state.view.nEdgeCounts = 0;
    ClearPicks(m_state);

    // The companion form comes first: files or an SDS root in the options are not opened from here
    // in that case.
    if (options.form == RunForm::Companion) {
        ServeCompanionCommandLine(m_state, *this, options.companionArgs);
        // The companion owns what is shown: no appending from the menu.
        EnableCommand(Cmd::Append, false);
    } else if (!options.files.empty() || !options.sdsRoot.empty()) {
        OpenCommandLineSource(m_state, *this, options);
    }
    // Comes last, so that the responses are applied to whatever either branch above has loaded.
    if (!options.stationXml.empty())
        LoadResponsesAndRefresh(m_state, *this, options.stationXml);
    return std::nullopt;
}

// A headless run gets the text on standard error and goes on at once; otherwise the call returns
// when the box is closed.
void MainWindow::ShowErrorBox(std::string_view text) {
    if (m_bHeadless) {
        WriteMessageToStderr(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), MessageText(text),
                    QMessageBox::Ok, this);
    box.exec();
}

// The dialog works on the caller's settings, and its result is not reported back.
void MainWindow::RunColourDialog(ColourSettings& colours) {
    if (m_bHeadless)
        return;  // nobody to answer it: as if "Cancel" had been pressed
    ColourDialog dlg(colours, this);
    dlg.exec();
}

void MainWindow::RunAboutDialog() {
    if (m_bHeadless)
        return;
    AboutDialog about(this);
    about.exec();
}

// As with the colours, the caller gets no word of whether the dialog was accepted or cancelled.
void MainWindow::RunUserTextDialog(std::array<std::string, 3>& labels) {
    if (m_bHeadless)
        return;
    UserTextDialog dlg(labels, this);
    dlg.exec();
}

}  // namespace tremvik
