// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's side of the header and data windows.
#include <QApplication>
#include <QCursor>

#include "ui/inspect/DataWindow.h"
#include "ui/inspect/HeaderWindow.h"
#include "ui/mainwindow/MainWindow.h"

namespace tremvik {

void MainWindow::SetWaitCursor(bool bWait) {
    if (bWait)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::restoreOverrideCursor();
}

void MainWindow::OpenHeaderWindow(const std::vector<HeaderRow>& rows) {
    auto* pDlg = new HeaderWindow(rows, this);
    pDlg->show();
}

void MainWindow::OpenDataWindow(DataTable table) {
    auto* pDlg = new DataWindow(std::move(table), this);
    pDlg->show();
}

}  // namespace tremvik
