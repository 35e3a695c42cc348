// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/MainWindowEvents.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>

#include <cstdlib>

#include "core/base/Progress.h"
#include "core/shell/CommandIds.h"
#include "core/startup/OpenDroppedFile.h"
#include "core/view/ViewNavigation.h"
#include "core/view/ViewOperations.h"
#include "ui/mainwindow/MainWindow.h"

namespace tremvik {

namespace {

// The local files among the dropped items, in order.
QStringList DroppedFiles(const QMimeData* pData) {
    QStringList paths;
    // Missing data, or data without URLs, gives an empty list, so callers need only test for that.
    if (!pData || !pData->hasUrls())
        return paths;
    for (const QUrl& url : pData->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    return paths;
}

// The first local file, or an empty string if there is none.
QString DroppedFile(const QMimeData* pData) {
    const QStringList paths = DroppedFiles(pData);
    return paths.isEmpty() ? QString() : paths.front();
}

}  // namespace

// The filter is a child of the window it watches, so it is deleted with it and the reference m_dlg
// does not outlive its target.
MainWindowEvents::MainWindowEvents(MainWindow& dlg) : QObject(&dlg), m_dlg(dlg) {
    dlg.installEventFilter(this);
}

// Returns whether the key was one of the view's keys; without a recording no key is. The zoom keys
// call the view operations directly, while the others go through RunCommand and so through the
// command table.
bool MainWindowEvents::HandleKeyDown(MainWindow& dlg, int nKey, Qt::KeyboardModifiers modifiers) {
    TremvikState& state = dlg.State();
    if (!state.bRecordingLoaded)
        return false;
    const bool bCtrl = modifiers.testFlag(Qt::ControlModifier);
    // Shift is not among the modifiers tested, so Shift+P still counts as plain.
    const bool bPlain = !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    bool bViewKey = true;
    switch (nKey) {
        case Qt::Key_PageUp:
            YZoomIn(state, dlg);
            break;
        case Qt::Key_PageDown:
            YZoomOut(state, dlg);
            break;
        // "+" on the keypad and the "=/+" key of the main block.
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            ViewLessSamples(state, dlg);
            break;
        // "-" on the keypad and the "-/_" key of the main block.
        case Qt::Key_Minus:
        case Qt::Key_Underscore:
            ViewMoreSamples(state, dlg);
            break;
        case Qt::Key_Left:
            dlg.RunCommand(bCtrl ? Cmd::ScrollPageLeft : Cmd::ScrollLineLeft);
            break;
        case Qt::Key_Right:
            dlg.RunCommand(bCtrl ? Cmd::ScrollPageRight : Cmd::ScrollLineRight);
            break;
        case Qt::Key_Home:
            dlg.RunCommand(Cmd::ScrollToStart);
            break;
        case Qt::Key_End:
            dlg.RunCommand(Cmd::ScrollToEnd);
            break;
        // Ctrl+1 .. Ctrl+9: the filter presets.
        case Qt::Key_1:
        case Qt::Key_2:
        case Qt::Key_3:
        case Qt::Key_4:
        case Qt::Key_5:
        case Qt::Key_6:
        case Qt::Key_7:
        case Qt::Key_8:
        case Qt::Key_9:
            // The preset ids must be consecutive: Ctrl+3 gives FilterPreset1 + 2. A digit without
            // Ctrl is not a view key.
            if (bCtrl)
                dlg.RunCommand(Cmd::FilterPreset1 + (nKey - Qt::Key_1));
            else
                bViewKey = false;
            break;
        // Letters arm the picks only on their own, so that Ctrl+S and the like stay free.
        case Qt::Key_P:
        case Qt::Key_S:
        case Qt::Key_C:
            if (bPlain)
                dlg.RunCommand(nKey == Qt::Key_P   ? Cmd::InsertP
                               : nKey == Qt::Key_S ? Cmd::InsertS
                                                   : Cmd::InsertCoda);
            else
                bViewKey = false;
            break;
        case Qt::Key_BracketRight:
            dlg.RunCommand(Cmd::NextTrigger);
            break;
        case Qt::Key_BracketLeft:
            dlg.RunCommand(Cmd::PreviousTrigger);
            break;
        case Qt::Key_N:
            if (bPlain)
                dlg.RunCommand(Cmd::NewEvent);
            else
                bViewKey = false;
            break;
        default:
            bViewKey = false;
            break;
    }
    // Reached by every key once a recording is loaded, including those that are not view keys.
    dlg.InvalidatePlot();
    return bViewKey;
}

// Positive notches mean away from the user, or to the left. Without Ctrl or Shift the vertical
// wheel zooms in time about column x, with Ctrl it zooms the amplitude, and Shift or a horizontal
// wheel scrolls.
void MainWindowEvents::HandleWheel(MainWindow& dlg, int nNotchesY, int nNotchesX,
                                   Qt::KeyboardModifiers modifiers, int x) {
    TremvikState& state = dlg.State();
    if (!state.bRecordingLoaded)
        return;
    const bool bShift = modifiers.testFlag(Qt::ShiftModifier);
    const bool bCtrl = modifiers.testFlag(Qt::ControlModifier);
    // Some platforms turn a Shift+wheel into a horizontal one already.
    const int nScroll = bShift ? (nNotchesY != 0 ? nNotchesY : nNotchesX) : nNotchesX;
    // Two notches away from the user with Shift held scroll by -2 times WheelScrollPoints, towards
    // the start. The product is formed in long long so that it cannot overflow an int. A
    // horizontal turn always wins over a vertical one in the same event, unless Ctrl is held.
    if (nScroll != 0 && !bCtrl) {
        // Wheel away from the user, or to the left: towards the start.
        ScrollByPoints(
            state, dlg,
            -static_cast<long long>(nScroll) * WheelScrollPoints(state.view, state.nScreenWidth));
        return;
    }
    // Shift+Ctrl gets this far, and ends here so that a Shift turn never zooms.
    if (bShift)
        return;
    // One zoom step for each notch: -3 zooms out three times, and 0 does nothing.
    for (int i = 0; i < std::abs(nNotchesY); ++i) {
        if (bCtrl)
            nNotchesY > 0 ? YZoomIn(state, dlg) : YZoomOut(state, dlg);
        else
            ZoomAboutColumn(state, dlg, x, nNotchesY > 0);
    }
}

// Returning true ends the event here, false lets it go on to the window. While a long step runs,
// keys, drags and drops are swallowed and other events pass.
bool MainWindowEvents::eventFilter(QObject* pWatched, QEvent* pEvent) {
    if (pWatched != &m_dlg)
        return false;
    // Nothing reaches the state while a long step runs from the events it lets through.
    if (StepRunning())
        return pEvent->type() == QEvent::KeyPress || pEvent->type() == QEvent::DragEnter ||
               pEvent->type() == QEvent::Drop;
    switch (pEvent->type()) {
        case QEvent::KeyPress:
            // The key goes on to the window's normal handling afterwards.
            HandleKeyDown(m_dlg, static_cast<QKeyEvent*>(pEvent)->key(),
                          static_cast<QKeyEvent*>(pEvent)->modifiers());
            // The result of HandleKeyDown is not used, so even a key the view has acted on goes
            // on.
            return false;
        case QEvent::DragEnter: {
            auto* pDrag = static_cast<QDragEnterEvent*>(pEvent);
            // One local file among the items is enough to accept the drag. Without one the event
            // still ends here, but unaccepted.
            if (!DroppedFile(pDrag->mimeData()).isEmpty())
                pDrag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* pDrop = static_cast<QDropEvent*>(pEvent);
            // A drop without local files is left to the window's normal handling. Otherwise the
            // files are opened first, and the drop is accepted once that call has returned.
            if (!DropFile(pDrop->mimeData()))
                return false;
            pDrop->acceptProposedAction();
            return true;
        }
        default:
            return false;
    }
}

// The result says only whether there were local files to hand over, not whether they could be
// opened.
bool MainWindowEvents::DropFile(const QMimeData* pData) {
    const QStringList paths = DroppedFiles(pData);
    if (paths.isEmpty())
        return false;
    std::vector<std::string> files;
    // Paths go to the core in the system's 8-bit encoding, as those from
    // MainWindow::ChooseFileDialog do, and in the order they were dropped.
    for (const QString& path : paths) files.push_back(path.toLocal8Bit().toStdString());
    OpenDroppedFiles(m_dlg.State(), m_dlg, files);
    return true;
}

}  // namespace tremvik
