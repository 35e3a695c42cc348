/*
 * Connects the menu, the commands and the shared state of the main window. A triggered action goes
 * through RunCommand to the command table, and the commands, registered with the state and this
 * window, call back here for messages, captions, check marks, status texts and plot updates.
 * Actions are found by command id, and one id may have several. AddCommandAction looks the id up
 * at once, so a command has to be registered before its action is added. In a headless run
 * messages go to stderr and the file dialog counts as cancelled, unless a test supplies the
 * choice.
 */
#include "ui/mainwindow/CTremvikDlg.h"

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

#include "core/recording/KindReader.h"
#include "core/workflow/CommandRegistrars.h"
#include "core/workflow/MouseInteraction.h"
#include "ui/shell/Headless.h"

namespace tremvik {

namespace {

// Latin-1 maps each byte to the character with the same number, so no byte can fail to convert.
// The length is passed along because a string_view need not end in a null.
QString FromBytes(std::string_view text) {
    // Format texts are 8-bit ANSI; 0xB1 is the plus-minus sign.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

CTremvikDlg::CTremvikDlg(bool bHeadless, QWidget* parent)
    : QMainWindow(parent), m_bHeadless(bHeadless) {
    setWindowTitle(QStringLiteral("Tremvik"));

    // Esc first drops an armed pick or area; with nothing armed it ends the run, as the close
    // box and File > Exit do (so every question asked on closing comes after this).
    auto* pEscape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(pEscape, &QShortcut::activated, this, [this] {
        if (!DisarmMode(m_state, *this))
            close();
    });

    if (!m_bHeadless) {
        m_pProgress = std::make_unique<WindowProgress>(this);
        // The listener in force is remembered before it is replaced, for the destructor to put
        // back.
        m_pOtherListener = ThreadProgressListener();
        SetProgressListener(m_pProgress.get());
    }

    // This comes before SetUpFrame because AddCommandAction disables an action whose id has no
    // handler yet.
    RegisterAppCommands(m_commands, m_state, *this);
    RegisterFormatsCommands(m_commands, m_state, *this);
    RegisterViewCommands(m_commands, m_state, *this);
    RegisterPickingCommands(m_commands, m_state, *this);
    RegisterDspCommands(m_commands, m_state, *this);
    RegisterInspectCommands(m_commands, m_state, *this);
    SetUpFrame();
    HookPlotMouse();
}

// Restores the earlier listener only if this window's own is still installed, so one set later by
// others stays. It has to happen before m_pProgress is destroyed, or the installed pointer would
// dangle. A headless window has installed none and changes nothing.
CTremvikDlg::~CTremvikDlg() {
    if (m_pProgress && ThreadProgressListener() == m_pProgress.get())
        SetProgressListener(m_pOtherListener);
}

QString CTremvikDlg::MessageText(std::string_view text) {
    QString message = FromBytes(text);
    message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return message;
}

// Entries whose action has been destroyed hold a null pointer and are left out, so callers can use
// the result unchecked.
std::vector<QAction*> CTremvikDlg::ActionsFor(int nId) const {
    std::vector<QAction*> result;
    auto [first, last] = m_actions.equal_range(nId);
    for (auto it = first; it != last; ++it)
        if (it->second)
            result.push_back(it->second);
    return result;
}

// Several actions may be added under one id; EnableCommand and CheckCommand then change them
// together.
void CTremvikDlg::AddCommandAction(int nId, QAction* pAction) {
    m_actions.emplace(nId, pAction);
    if (!m_commands.Has(nId))
        pAction->setEnabled(false);
    connect(pAction, &QAction::triggered, this, [this, nId] { RunCommand(nId); });
}

void CTremvikDlg::ForgetCommandActions(const QObject& owner) {
    std::erase_if(m_actions, [&owner](const auto& entry) {
        // Walks up the parents of each action, so items in submenus of the owner are dropped as
        // well. Entries with a null pointer match nothing and stay.
        for (const QObject* pObject = entry.second.data(); pObject; pObject = pObject->parent())
            if (pObject == &owner)
                return true;
        return false;
    });
}

void CTremvikDlg::RunCommand(int nId) {
    // The events handled while a long step runs never start another command inside it.
    if (StepRunning())
        return;
    m_commands.Run(nId);
}

void CTremvikDlg::SetStatusText(int nPart, std::string_view text) {
    if (!m_state.bFullInterface || nPart < 0 || nPart >= 8)
        return;
    // The text is kept even while the part has no label.
    m_statusTexts[nPart] = std::string(text);
    if (m_statusParts[nPart])
        m_statusParts[nPart]->setText(FromBytes(text));
}

void CTremvikDlg::ShowMessage(std::string_view text) {
    if (m_bHeadless) {
        WriteMessageToStderr(text);
        return;
    }
    // The Aside is a named object so that it lasts until the message box has closed; a temporary
    // would end before the box opens.
    const WindowProgress::Aside aside(m_pProgress.get());
    QMessageBox::information(this, QCoreApplication::applicationName(), MessageText(text));
}

void CTremvikDlg::NoteWhenHeadless(std::string_view text) {
    if (m_bHeadless)
        WriteMessageToStderr(text);
}

void CTremvikDlg::ShowMessageWithReason(std::string_view text, std::string_view reason) {
    if (m_bHeadless) {
        WriteMessageToStderr(text);
        WriteMessageToStderr(reason);
        return;
    }
    const WindowProgress::Aside aside(m_pProgress.get());
    QMessageBox box(QMessageBox::Information, QCoreApplication::applicationName(),
                    MessageText(text), QMessageBox::Ok, this);
    // The reason is hidden behind the box's details button until the user asks for it.
    box.setDetailedText(FromBytes(reason));
    box.exec();
}

void CTremvikDlg::SetCaption(std::string_view text) {
    m_caption = FromBytes(text);
    // Setting the mark again rebuilds the title, so an unsaved "a" that becomes "b" shows "b*".
    SetUnsavedMark(m_bUnsavedMark);
}

void CTremvikDlg::SetUnsavedMark(bool bUnsaved) {
    m_bUnsavedMark = bUnsaved;
    setWindowTitle(m_bUnsavedMark ? m_caption + QLatin1Char('*') : m_caption);
}

void CTremvikDlg::EnableCommand(int nId, bool bEnable) {
    for (QAction* pAction : ActionsFor(nId)) pAction->setEnabled(bEnable);
}

void CTremvikDlg::CheckCommand(int nId, bool bCheck) {
    for (QAction* pAction : ActionsFor(nId)) {
        // An action shows a check mark only when checkable, so that is set first. setChecked emits
        // toggled and not triggered, so changing the mark here does not run the command.
        pAction->setCheckable(true);
        pAction->setChecked(bCheck);
    }
}

bool CTremvikDlg::IsCommandChecked(int nId) const {
    for (QAction* pAction : ActionsFor(nId))
        if (pAction->isChecked())
            return true;
    return false;
}

void CTremvikDlg::PostClose() {
    // The queued call closes the window only once control is back in the event loop, so a command
    // can ask for it and still finish its own work first.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

// Writes path only when it returns true. The test hook is asked before the headless check, so
// tests can choose a file without a screen.
bool CTremvikDlg::ChooseFileDialog(unsigned char nFileKind, std::string& path) {
    QStringList filters;
    for (const std::string& f : OpenDialogFilters(nFileKind)) filters << QString::fromStdString(f);
    const QString filter = filters.join(QStringLiteral(";;"));
    QString chosen;
    if (chooseFileInTests)
        chosen = chooseFileInTests();
    else if (m_bHeadless)
        return false;  // nobody to choose: as if cancelled
    else
        chosen = QFileDialog::getOpenFileName(this, QString(), QString(), filter);
    // A cancelled dialog returns an empty string.
    if (chosen.isEmpty())
        return false;
    // The path is passed on in the local 8-bit encoding, not as UTF-8 on every platform.
    path = chosen.toLocal8Bit().toStdString();
    return true;
}

void CTremvikDlg::SetScrollRange(int nMin, int nMax) {
    if (m_pScrollBar)
        m_pScrollBar->setRange(nMin, nMax);
}

// A scroll bar clamps its value to its range, so a new range has to be set before a position
// outside the old one.
void CTremvikDlg::SetScrollPos(int nPos) {
    if (m_pScrollBar)
        m_pScrollBar->setValue(nPos);
}

void CTremvikDlg::InvalidatePlot() {
    if (m_pPlot)
        m_pPlot->update();
}

void CTremvikDlg::InvalidateRect(const Rect& rc) {
    if (m_pPlot)
        m_pPlot->InvalidateClientRect(rc);
}

}  // namespace tremvik
