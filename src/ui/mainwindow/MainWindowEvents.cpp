#include "ui/mainwindow/MainWindowEvents.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>

#include "core/view/ViewOperations.h"
#include "core/workflow/OpenDroppedFile.h"
#include "ui/mainwindow/CTremvikDlg.h"

namespace tremvik {

namespace {

// The first local file among the dropped items, or an empty path.
QString DroppedFile(const QMimeData* pData) {
    if (!pData || !pData->hasUrls())
        return {};
    for (const QUrl& url : pData->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return {};
}

}  // namespace

MainWindowEvents::MainWindowEvents(CTremvikDlg& dlg) : QObject(&dlg), m_dlg(dlg) {
    dlg.installEventFilter(this);
}

bool MainWindowEvents::HandleKeyDown(CTremvikDlg& dlg, int nKey) {
    TremvikState& state = dlg.State();
    if (!state.bRecordingLoaded)
        return false;
    bool bZoomKey = true;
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
        default:
            bZoomKey = false;
            break;
    }
    dlg.InvalidatePlot();
    return bZoomKey;
}

bool MainWindowEvents::eventFilter(QObject* pWatched, QEvent* pEvent) {
    if (pWatched != &m_dlg)
        return false;
    switch (pEvent->type()) {
        case QEvent::KeyPress:
            // The key goes on to the window's normal handling afterwards.
            HandleKeyDown(m_dlg, static_cast<QKeyEvent*>(pEvent)->key());
            return false;
        case QEvent::DragEnter: {
            auto* pDrag = static_cast<QDragEnterEvent*>(pEvent);
            if (!DroppedFile(pDrag->mimeData()).isEmpty())
                pDrag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* pDrop = static_cast<QDropEvent*>(pEvent);
            if (!DropFile(pDrop->mimeData()))
                return false;
            pDrop->acceptProposedAction();
            return true;
        }
        default:
            return false;
    }
}

bool MainWindowEvents::DropFile(const QMimeData* pData) {
    const QString path = DroppedFile(pData);
    if (path.isEmpty())
        return false;
    OpenDroppedFile(m_dlg.State(), m_dlg, path.toLocal8Bit().toStdString());
    return true;
}

}  // namespace tremvik
