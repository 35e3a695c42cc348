// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/MainWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMetaObject>
#include <QScrollBar>
#include <QShortcut>

#include "ui/view/PlotWidget.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/commands/CommandRegistrars.h"
#include "core/commands/MouseInteraction.h"
#include "core/formats/KindReader.h"
#include "ui/shell/Headless.h"

namespace tremvik {

namespace {

// The length is passed along because a string_view need not end in a zero byte. Latin-1 gives
// every byte the character of the same value, so the conversion cannot fail.
QString FromBytes(std::string_view text) {
    // Format texts are 8-bit ANSI; 0xB1 is the plus-minus sign.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

MainWindow::MainWindow(bool bHeadless, QWidget* parent)
    : QMainWindow(parent), m_bHeadless(bHeadless) {
    setWindowTitle(QStringLiteral("Tremvik[*]"));

    // Esc first drops an armed pick or area; with nothing armed it ends the run, as the close
    // box and File > Exit do (so every question asked on closing comes after this).
    auto* pEscape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // close() goes through closeEvent, so leaving with Esc meets the same question about unsaved
    // picks as the close box.
    connect(pEscape, &QShortcut::activated, this, [this] {
        if (!DisarmMode(m_state.view, *this))
            close();
    });

    // The listener found on the thread is kept so that the destructor can put it back. A headless
    // window leaves the thread's listener alone.
    if (!m_bHeadless) {
        m_pProgress = std::make_unique<WindowProgress>(this);
        m_pOtherListener = ThreadProgressListener();
        SetProgressListener(m_pProgress.get());
    }

    // The commands are registered before SetUpFrame builds the first menu: AddCommandAction looks
    // for a handler just once, when an action is added, and greys the action if there is none.
    RegisterAppCommands(m_commands, m_state, *this);
    RegisterFormatsCommands(m_commands, m_state, *this);
    RegisterViewCommands(m_commands, m_state, *this);
    RegisterPickingCommands(m_commands, m_state, *this);
    RegisterDspCommands(m_commands, m_state, *this);
    RegisterUnitsCommands(m_commands, m_state, *this);
    RegisterInspectCommands(m_commands, m_state, *this);
    SetUpFrame();
    HookPlotMouse();
}

// The old listener comes back only if this window's own is still the one in force; a listener set
// since then stays. This has to happen here in the body, while m_pProgress still exists.
MainWindow::~MainWindow() {
    if (m_pProgress && ThreadProgressListener() == m_pProgress.get())
        SetProgressListener(m_pOtherListener);
}

QString MainWindow::MessageText(std::string_view text) {
    QString message = FromBytes(text);
    message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return message;
}

// Actions deleted with their menu leave a null QPointer in the map and are skipped, so the result
// holds live actions only. An unknown id gives an empty list.
std::vector<QAction*> MainWindow::ActionsFor(int nId) const {
    std::vector<QAction*> result;
    auto [first, last] = m_actions.equal_range(nId);
    for (auto it = first; it != last; ++it)
        if (it->second)
            result.push_back(it->second);
    return result;
}

// One id may be added several times, for instance by a menu item and a toolbar button, and each
// action then runs the same command.
void MainWindow::AddCommandAction(int nId, QAction* pAction) {
    m_actions.emplace(nId, pAction);
    if (!m_commands.Has(nId))
        pAction->setEnabled(false);
    connect(pAction, &QAction::triggered, this, [this, nId] { RunCommand(nId); });
}

// Walks from each action up through its parents and drops the entry if owner is met, so items in
// submenus are found too. An entry whose action is already deleted has no chain to walk and stays.
// Dropped actions are no longer reached by EnableCommand or CheckCommand, but their connection to
// RunCommand remains.
void MainWindow::ForgetCommandActions(const QObject& owner) {
    std::erase_if(m_actions, [&owner](const auto& entry) {
        for (const QObject* pObject = entry.second.data(); pObject; pObject = pObject->parent())
            if (pObject == &owner)
                return true;
        return false;
    });
}

void MainWindow::RunCommand(int nId) {
    // The events handled while a long step runs never start another command inside it.
    if (StepRunning())
        return;
    m_commands.Run(nId);
}

// Ignored until the full interface is up, and for panes outside 0 to 7. The text is kept even when
// the pane has no label yet.
void MainWindow::SetStatusText(int nPane, std::string_view text) {
    if (!m_state.bFullInterface || nPane < 0 || nPane >= 8)
        return;
    m_statusTexts[nPane] = std::string(text);
    if (m_statusPanes[nPane])
        m_statusPanes[nPane]->setText(FromBytes(text));
}

void MainWindow::ShowMessage(std::string_view text) {
    if (m_bHeadless) {
        WriteMessageToStderr(text);
        return;
    }
    // A named local, so that it lasts as long as the modal box is open and ends with the function.
    const WindowProgress::Aside aside(m_pProgress.get());
    QMessageBox::information(this, QCoreApplication::applicationName(), MessageText(text));
}

void MainWindow::NoteWhenHeadless(std::string_view text) {
    if (m_bHeadless)
        WriteMessageToStderr(text);
}

// The reason goes into the box's detailed text, which Qt keeps folded behind a button. Headless,
// both are written, the message first.
void MainWindow::ShowMessageWithReason(std::string_view text, std::string_view reason) {
    if (m_bHeadless) {
        WriteMessageToStderr(text);
        WriteMessageToStderr(reason);
        return;
    }
    const WindowProgress::Aside aside(m_pProgress.get());
    QMessageBox box(QMessageBox::Information, QCoreApplication::applicationName(),
                    MessageText(text), QMessageBox::Ok, this);
    box.setDetailedText(FromBytes(reason));
    box.exec();
}

void MainWindow::SetCaption(std::string_view text) {
    // Qt shows "[*]" as "*" while the window is modified and drops it otherwise.
    setWindowTitle(FromBytes(text) + QStringLiteral("[*]"));
}

void MainWindow::SetUnsavedMark(bool bUnsaved) {
    setWindowModified(bUnsaved);
}

void MainWindow::EnableCommand(int nId, bool bEnable) {
    for (QAction* pAction : ActionsFor(nId)) pAction->setEnabled(bEnable);
}

void MainWindow::CheckCommand(int nId, bool bCheck) {
    for (QAction* pAction : ActionsFor(nId)) {
        // An action shows a check mark only once it is checkable. setChecked emits toggled but not
        // triggered, so setting the mark does not run the command again.
        pAction->setCheckable(true);
        pAction->setChecked(bCheck);
    }
}

bool MainWindow::IsCommandChecked(int nId) const {
    for (QAction* pAction : ActionsFor(nId))
        if (pAction->isChecked())
            return true;
    return false;
}

// Queued, so the window closes only when control is back in the event loop and the command that
// asked for it has finished.
void MainWindow::PostClose() {
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

bool MainWindow::ChooseFileDialog(unsigned char nFileKind, std::string& path) {
    QStringList filters;
    for (const std::string& f : OpenDialogFilters(nFileKind)) filters << QString::fromStdString(f);
    const QString filter = filters.join(QStringLiteral(";;"));
    QString chosen;
    if (m_chooseFileStandIn)
        chosen = m_chooseFileStandIn();
    else if (m_bHeadless)
        return false;  // nobody to choose: as if cancelled
    else
        chosen = QFileDialog::getOpenFileName(this, QString(), QString(), filter);
    if (chosen.isEmpty())
        return false;
    path = chosen.toLocal8Bit().toStdString();
    return true;
}

// Set the range before the position: Qt clamps a scroll bar's value to the range in force, so
// position 150 in a range of 0 to 100 would end up as 100.
void MainWindow::SetScrollRange(int nMin, int nMax) {
    if (m_pScrollBar)
        m_pScrollBar->setRange(nMin, nMax);
}

void MainWindow::SetScrollPos(int nPos) {
    if (m_pScrollBar)
        m_pScrollBar->setValue(nPos);
}

void MainWindow::InvalidatePlot() {
    // update() only asks for a repaint; several calls before the next paint are merged into one.
    if (m_pPlot)
        m_pPlot->update();
}

void MainWindow::InvalidateRect(const Rect& rc) {
    if (m_pPlot)
        m_pPlot->InvalidateClientRect(rc);
}

}  // namespace tremvik
