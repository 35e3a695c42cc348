// SPDX-License-Identifier: GPL-3.0-or-later
// The picking section of the main window: the companion link and server, the picking
// dialogs, and the plot's mouse.
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>

#include "core/base/Progress.h"
#include "core/commands/CompanionMessages.h"
#include "core/commands/MouseInteraction.h"
#include "core/commands/SavePicksCommand.h"
#include "core/picking/PickPopup.h"
#include "core/shell/CommandIds.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/picking/CompanionServer.h"
#include "ui/picking/DescriptionDialog.h"
#include "ui/picking/DetectEventsDialog.h"
#include "ui/picking/EstimationDialog.h"
#include "ui/picking/EventsDialog.h"
#include "ui/picking/QtCompanionLink.h"
#include "ui/shell/Headless.h"
#include "ui/view/PlotWidget.h"

namespace tremvik {

namespace {

// Packs the buttons held and the modifiers into one bit set: a move with the left button down and
// Shift pressed gives LButton | Shift. It reads buttons(), the state during the event, not
// button(), the one that caused it, so on a release the released button is no longer in the set.
unsigned KeyStateOf(const QMouseEvent& event) {
    unsigned n = 0;
    const Qt::MouseButtons buttons = event.buttons();
    if (buttons & Qt::LeftButton)
        n |= MouseKey::LButton;
    if (buttons & Qt::RightButton)
        n |= MouseKey::RButton;
    if (buttons & Qt::MiddleButton)
        n |= MouseKey::MButton;
    if (event.modifiers() & Qt::ShiftModifier)
        n |= MouseKey::Shift;
    if (event.modifiers() & Qt::ControlModifier)
        n |= MouseKey::Control;
    return n;
}

Qt::CursorShape CursorShapeOf(PointerShape shape) {
    switch (shape) {
        case PointerShape::Arrow:
            return Qt::ArrowCursor;
        case PointerShape::None:
            return Qt::BlankCursor;
        // Leaves the switch for the return below it, which also serves as the result for a value
        // outside the enum.
        case PointerShape::Hand:
            break;
    }
    return Qt::PointingHandCursor;
}

}  // namespace

// The link is made on first use, unless SetCompanionLink has put one in before. The reference
// holds only until SetCompanionLink is called again.
CompanionLink& MainWindow::Companion() {
    if (!m_pCompanionLink)
        m_pCompanionLink = std::make_unique<QtCompanionLink>();
    return *m_pCompanionLink;
}

// Destroys the link held so far, so references handed out by Companion() must not be kept across
// this call. After a null pointer the next Companion() makes a QtCompanionLink again.
void MainWindow::SetCompanionLink(std::unique_ptr<CompanionLink> pLink) {
    m_pCompanionLink = std::move(pLink);
}

bool MainWindow::RunDescriptionDialog(PhaseDescription& description) {
    if (m_bHeadless)
        return false;
    DescriptionDialog dlg(description, this);
    return dlg.exec() == QDialog::Accepted;
}

// Shows the menu at the mouse pointer and waits for a choice. The result is the command id of the
// chosen entry; 0 means no choice, both when the menu is dismissed and in a headless run, so no
// entry may use 0 as its id.
int MainWindow::TrackPickPopupMenu(const PickPopupItems& items) {
    if (m_bHeadless)
        return 0;
    QMenu menu(QStringLiteral("Wave Description"), this);
    auto add = [&menu](const char* szText, int nId, bool bEnabled) {
        QAction* pAction = menu.addAction(QString::fromLatin1(szText));
        // The id travels with the action, so the chosen entry is read back from its data and not
        // from its text or its place in the menu.
        pAction->setData(nId);
        pAction->setEnabled(bEnabled);
    };
    add("Description P", Cmd::PopupDescribeP, items.bDescribeP);
    add("Description S", Cmd::PopupDescribeS, items.bDescribeS);
    menu.addSeparator();
    add("Remove P", Cmd::PopupRemoveP, items.bRemoveP);
    add("Remove S", Cmd::PopupRemoveS, items.bRemoveS);
    add("Remove Coda", Cmd::PopupRemoveCoda, items.bRemoveCoda);
    add("Remove All", Cmd::PopupRemoveAll, true);
    const QAction* pChosen = menu.exec(QCursor::pos());
    return pChosen ? pChosen->data().toInt() : 0;
}

void MainWindow::RunEstimationDialog(double dIntervalSP, double dIntervalPCoda) {
    if (m_bHeadless)
        return;
    // Stays empty when the state holds no amplitude, which keeps "none" apart from an amplitude of
    // zero.
    std::optional<double> amplitude;
    if (m_state.units.amplitude)
        amplitude = m_state.units.amplitude->dAmplitudeNm;
    EstimationDialog dlg(dIntervalSP, dIntervalPCoda, this, amplitude);
    dlg.exec();
}

// Gives -1 for no choice, whether cancelled or headless. ChosenRow is asked only after the dialog
// was accepted.
int MainWindow::RunEventsDialog(const std::vector<EventRow>& rows) {
    if (m_bHeadless)
        return -1;
    EventsDialog dlg(rows, this);
    return dlg.exec() == QDialog::Accepted ? dlg.ChosenRow() : -1;
}

bool MainWindow::RunDetectEventsDialog(TriggerParameters& params) {
    if (m_bHeadless)
        return false;
    DetectEventsDialog dlg(params, m_state.Recording().nChannels, this);
    return dlg.exec() == QDialog::Accepted;
}

bool MainWindow::ChooseSavePicksFile(const std::string& suggested, std::string& path) {
    if (m_bHeadless)
        return false;  // nobody to choose: as if cancelled
    const QString quakeMl = QStringLiteral("QuakeML 1.2 (*.xml)");
    const QString hypo71 = QStringLiteral("HYPO71 phase lines (*.txt)");
    // Passed in as the filter to preselect, and holds the filter the user left selected once the
    // dialog returns.
    QString selected = quakeMl;
    QString chosen = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save Picks"), QString::fromLocal8Bit(suggested.c_str()),
        quakeMl + QStringLiteral(";;") + hypo71, &selected);
    if (chosen.isEmpty())
        return false;
    // The format goes by the extension: a bare name takes the one of the chosen filter.
    const QString suffix = QFileInfo(chosen).suffix().toLower();
    // The extension typed wins over the filter: "a.txt" stays as it is even under the QuakeML
    // filter, and "a.XML" is recognised because the suffix was lowered. Any other suffix counts as
    // part of the name: "a.v2" becomes "a.v2.xml", or "a.v2.txt" under the HYPO71 filter.
    if (suffix != QLatin1String("xml") && suffix != QLatin1String("txt"))
        chosen += selected == hypo71 ? QStringLiteral(".txt") : QStringLiteral(".xml");
    // Paths cross this interface in the local 8-bit encoding, in both directions: the suggestion
    // above is decoded the same way.
    path = chosen.toLocal8Bit().toStdString();
    return true;
}

// On a cancel or in a headless run path is left untouched. Unlike the save dialog, the chosen name
// is passed on without a look at its extension, as "All files" lets the user pick one with a
// different ending.
bool MainWindow::ChooseLoadPicksFile(const std::string& suggested, std::string& path) {
    if (m_bHeadless)
        return false;
    const QString chosen = QFileDialog::getOpenFileName(
        this, QStringLiteral("Load Picks"), QString::fromLocal8Bit(suggested.c_str()),
        QStringLiteral("QuakeML 1.2 (*.xml);;All files (*)"));
    if (chosen.isEmpty())
        return false;
    path = chosen.toLocal8Bit().toStdString();
    return true;
}

bool MainWindow::AskLoadPicksBeside(std::string_view question) {
    if (m_bHeadless)
        return false;  // a headless form never loads picks it was not given
    // The length is given because a string_view need not end in a null character. Only Yes gives
    // true; dismissing the box counts as No.
    return QMessageBox::question(
               this, QCoreApplication::applicationName(),
               QString::fromLocal8Bit(question.data(), static_cast<qsizetype>(question.size())),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

SaveAnswer MainWindow::AskSavePicks() {
    // With nobody to answer, the question goes to standard error and the picks are given up, so a
    // headless run does not wait here.
    if (m_bHeadless) {
        WriteMessageToStderr(kSavePicksQuestion);
        return SaveAnswer::Discard;
    }
    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(),
                    QString::fromLatin1(kSavePicksQuestion.data(),
                                        static_cast<qsizetype>(kSavePicksQuestion.size())),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
        case QMessageBox::Save:
            return SaveAnswer::Save;
        case QMessageBox::Discard:
            return SaveAnswer::Discard;
        // Covers the Cancel button and also a box dismissed with Escape, which Qt reports as
        // Cancel.
        default:
            return SaveAnswer::Cancel;
    }
}

// The window closes only when no step is running and ConfirmClose agrees. While a step runs,
// ConfirmClose is not reached, so the user has to close the window again after the step has
// stopped.
void MainWindow::closeEvent(QCloseEvent* pEvent) {
    if (StepRunning()) {
        // Closing in the middle of a step stops the step; the window stays.
        RequestCancel();
        pEvent->ignore();
        return;
    }
    if (ConfirmClose(m_state, *this))
        pEvent->accept();
    else
        pEvent->ignore();
}

// Starts the server once; further calls return at the check for an existing one.
void MainWindow::StartCompanionServer() {
    if (m_pCompanionServer)
        return;
    // Read once, when the server starts, and copied into the handler: changing the variable later
    // has no effect on messages already being served.
    const bool bTestHooks = qEnvironmentVariable(kTestHooksVariable.data()) == QLatin1String("1");
    // The window is the server's parent and deletes it, which also bounds the life of the handler
    // that captures the window. Each line is parsed and run against this window's state.
    m_pCompanionServer = new CompanionServer(
        [this, bTestHooks](const std::string& line) {
            HandleCompanionMessage(m_state, *this, ParseCompanionMessage(line), bTestHooks);
        },
        this);
    const QString path = CompanionServer::DefaultPath();
    // Done before Listen, so that leftovers in the socket's folder are gone when the new server
    // takes its path there.
    CompanionServer::RemoveStaleSockets(QFileInfo(path).absolutePath());
    m_pCompanionServer->Listen(path);
}

// Connects the plot's mouse events to the core's handlers. The plot widget must already exist, so
// SetUpFrame has to run first.
void MainWindow::HookPlotMouse() {
    m_pPlot->setCursor(CursorShapeOf(PointerFor(m_state.view)));
    m_pPlot->onMouse = [this](QMouseEvent* pEvent) {
        // Events arrive in the plot widget's own coordinates, while the handlers below take points
        // of the client area.
        const Point pt = m_pPlot->ToClient(pEvent->position().toPoint());
        switch (pEvent->type()) {
            case QEvent::MouseButtonPress:
                if (pEvent->button() == Qt::LeftButton)
                    OnLButtonDown(m_state, *this, pt);
                else if (pEvent->button() == Qt::RightButton)
                    OnPickPopupMenu(m_state, *this);
                break;
            case QEvent::MouseMove:
                // Only moves carry the key state: a press or release is told apart by the button
                // that caused it, but a move has no such button and must say which ones are held.
                OnMouseMove(m_state, *this, KeyStateOf(*pEvent), pt);
                break;
            case QEvent::MouseButtonRelease:
                if (pEvent->button() == Qt::LeftButton)
                    OnLButtonUp(m_state, *this, pt);
                break;
            // Other events, such as a double click, run no handler but still refresh the cursor
            // below.
            default:
                break;
        }
        // Comes after the handlers because they can change the view from which the pointer's shape
        // is worked out. After a right click this line is reached only once the pop-up menu has
        // closed.
        m_pPlot->setCursor(CursorShapeOf(PointerFor(m_state.view)));
    };
}

}  // namespace tremvik
