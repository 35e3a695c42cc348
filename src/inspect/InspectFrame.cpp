// The main window's side of the header and data windows.
#include <QApplication>
#include <QCursor>

#include "app/CTremvikDlg.h"
#include "inspect/CViewDataDlg.h"
#include "inspect/CViewHeaderDlg.h"

// Qt stacks override cursors, so each call with true needs a matching call with false.
void CTremvikDlg::SetWaitCursor(bool bWait) {
    if (bWait)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::restoreOverrideCursor();
}

// show() returns at once, so the dialog lives on the heap; its parent, the main window, deletes it
// at the latest.
void CTremvikDlg::OpenHeaderWindow(const std::vector<HeaderRow>& rows) {
    auto* pDlg = new CViewHeaderDlg(rows, this);
    pDlg->show();
}

void CTremvikDlg::OpenDataWindow(DataTable table) {
    auto* pDlg = new CViewDataDlg(std::move(table), this);
    pDlg->show();
}
