// The main window's side of the header and data windows.
#include <QApplication>
#include <QCursor>

#include "ui/inspect/CViewDataDlg.h"
#include "ui/inspect/CViewHeaderDlg.h"
#include "ui/mainwindow/CTremvikDlg.h"

namespace tremvik {

// Qt keeps override cursors on a stack, so each call with true needs its own call with false;
// after two and one the wait cursor is still shown.
void CTremvikDlg::SetWaitCursor(bool bWait) {
    if (bWait)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::restoreOverrideCursor();
}

void CTremvikDlg::OpenHeaderWindow(const std::vector<HeaderRow>& rows) {
    // The window is not modal: show returns at once. As its parent, the main window destroys it at
    // the latest with itself.
    auto* pDlg = new CViewHeaderDlg(rows, this);
    pDlg->show();
}

void CTremvikDlg::OpenDataWindow(DataTable table) {
    auto* pDlg = new CViewDataDlg(std::move(table), this);
    pDlg->show();
}

}  // namespace tremvik
