// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/inspect/DataWindow.h"

#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/inspect/DataTableModel.h"
#include "ui/inspect/InspectListView.h"

namespace tremvik {

// Shows a table it takes over in a list view with its own model. It deletes itself on close, so it
// must be created with new and not used afterwards.
DataWindow::DataWindow(DataTable table, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Data"));
    setAttribute(Qt::WA_DeleteOnClose);
    const auto& c = kDataTableColumns;
    m_pList = new InspectListView({c[0].nWidth, c[1].nWidth, c[2].nWidth, c[3].nWidth}, this);
    // Parented to the list, the model is deleted together with it.
    m_pList->SetModel(new DataTableModel(std::move(table), m_pList));
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pList);
    resize(4 * c[0].nWidth + m_pList->verticalScrollBar()->sizeHint().width() + 8, 520);
}

}  // namespace tremvik
