// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/KeysAndMouseDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/shell/KeysAndMouse.h"

namespace tremvik {

namespace {

// Builds the help table once, in the constructor: each row of KeysAndMouseRows() becomes two
// cells, and the window is then sized from the filled table. The table is for reading only, so
// editing, selection and keyboard focus are all switched off.
QString FromView(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

KeysAndMouseDialog::KeysAndMouseDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Keys and Mouse"));
    const auto rows = KeysAndMouseRows();
    m_pTable = new QTableWidget(static_cast<int>(rows.size()), 2, this);
    m_pTable->setHorizontalHeaderLabels({QStringLiteral("Key or mouse"), QStringLiteral("Does")});
    m_pTable->verticalHeader()->hide();
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setSelectionMode(QAbstractItemView::NoSelection);
    m_pTable->setFocusPolicy(Qt::NoFocus);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        m_pTable->setItem(i, 0, new QTableWidgetItem(FromView(rows[i].keys)));
        m_pTable->setItem(i, 1, new QTableWidgetItem(FromView(rows[i].action)));
    }
    m_pTable->resizeColumnsToContents();
    m_pTable->horizontalHeader()->setStretchLastSection(true);

    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // A Close button has the reject role, so pressing it makes the box emit rejected, not
    // accepted.
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pTable);
    pLayout->addWidget(pButtons);
    // Measured after the cells are filled and the columns fitted, as the header lengths follow the
    // contents. A length of 400 gives 460, which the minimum raises to 560; 600 gives 660.
    const int nWidth = m_pTable->horizontalHeader()->length() + 60;
    const int nHeight =
        m_pTable->verticalHeader()->length() + m_pTable->horizontalHeader()->height() + 80;
    resize(std::max(nWidth, 560), nHeight);
}

}  // namespace tremvik
