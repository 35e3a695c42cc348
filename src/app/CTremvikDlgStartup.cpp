// The main window's start-up, its settings dialogs and its error box.
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>

#include <cstdio>

#include "app/AppIcon.h"
#include "app/CLabelsDlg.h"
#include "app/CSelectColorDlg.h"
#include "app/CTremvikDlg.h"
#include "app/CommandIds.h"
#include "app/CommandLine.h"
#include "app/Headless.h"
#include "app/Startup.h"
#include "picking/Picks.h"
#include "view/LayoutStrips.h"

// Returns an exit code when the program must end without showing the window, and nullopt when the
// window is ready. main() relies on this to decide whether to enter the event loop.
std::optional<int> CTremvikDlg::StartUp(const CommandLineOptions& options) {
    int nWidth = 0, nHeight = 0;
    // A size given in the options wins over the real screen. With neither, both values stay 0 and
    // go to the check below as they are.
    if (options.screen) {
        nWidth = options.screen->nWidth;
        nHeight = options.screen->nHeight;
    } else if (const QScreen* pScreen = QGuiApplication::primaryScreen()) {
        nWidth = pScreen->geometry().width();
        nHeight = pScreen->geometry().height();
    }
    // Checked before the state is touched and the companion server started, so a refused screen
    // leaves nothing to undo.
    if (const std::string message = ScreenCheckMessage(nWidth, nHeight); !message.empty()) {
        ShowErrorBox(message);
        return 0;
    }
    m_state.nScreenWidth = nWidth;
    m_state.nScreenHeight = nHeight;
    StartCompanionServer();

    setWindowIcon(QIcon(AppPicture(48, 48)));
    // Over the whole screen; main() shows the window maximised.
    setGeometry(0, 0, nWidth, nHeight);
    if (m_pScrollBar)
        m_pScrollBar->hide();
    LayoutStrips(m_state.view, Rect{0, 0, nWidth, nHeight}, 0, 0);
    ReadStartupSettings(m_state);

    // These resets must come before the opening at the end, or they would overwrite what a freshly
    // opened recording has set.
    m_state.bRecordingLoaded = false;
    m_state.view.nMagnification = 1;
    m_state.nFileKind = FileKind::Native;
    m_state.filterMode = FilterMode::Normal;
    m_state.view.nYZoomBudget = 0;
    m_state.view.bFirstRescale = true;
    m_state.view.nEdgeCounts = 0;
    ClearPicks(m_state);

    // The companion form takes precedence: files in the options are not opened here in that case.
    if (options.form == RunForm::Companion) {
        ServeCompanionCommandLine(m_state, *this, options.companionArgs);
        // The companion owns what is shown: no appending from the menu.
        EnableCommand(Cmd::Append, false);
    } else if (!options.files.empty()) {
        // Whatever comes of the opening, start-up goes on and the window is shown.
        OpenCommandLineFiles(m_state, *this, options.files);
    }
    return std::nullopt;
}

// Shows the text in a modal box, or writes it to standard error and returns at once when nobody is
// there to press OK.
void CTremvikDlg::ShowErrorBox(std::string_view text) {
    if (MessagesToStderr()) {
        WriteMessageToStderr(text);
        return;
    }
    // The length is passed because a string_view need not end in a null character. Latin-1 turns
    // each byte into exactly one character, so no byte sequence is invalid.
    QString message = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), message, QMessageBox::Ok, this);
    box.exec();
}

void CTremvikDlg::RunColourDialog(ColourSettings& colours) {
    if (MessagesToStderr())
        return;  // nobody to answer it: as if "Cancel" had been pressed
    CSelectColorDlg dlg(colours, this);
    dlg.exec();
}

// Without a person to answer, the labels are left as they were.
void CTremvikDlg::RunUserTextDialog(std::array<std::string, 3>& labels) {
    if (MessagesToStderr())
        return;
    CLabelsDlg dlg(labels, this);
    dlg.exec();
}
