// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/inspect/HeaderWindow.h"

#include <QVBoxLayout>

#include "ui/inspect/HeaderRowsModel.h"
#include "ui/inspect/InspectListView.h"

namespace tremvik {

// The list is a child of the dialog, and the model a child of the list.
HeaderWindow::HeaderWindow(std::vector<HeaderRow> rows, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Header"));
    // Closing the window destroys it, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    m_pList = new InspectListView({kHeaderColumns[0].nWidth, kHeaderColumns[1].nWidth}, this);
    // The view takes no ownership of its model, so the list is made its parent here and the model
    // goes when the list goes.
    m_pList->SetModel(new HeaderRowsModel(std::move(rows), m_pList));
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pList);
    resize(kHeaderColumns[0].nWidth + kHeaderColumns[1].nWidth + 24, 460);
}

}  // namespace tremvik
