// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/picking/EventsDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tremvik {

// Lays the event rows out in a read-only table and tells afterwards which one is selected. The
// rows are filled in the order given and not sorted, so a table row number is also the index into
// the caller's list. The texts are copied into the cells, so that list need not outlive the
// constructor. The buttons only close the dialog; the choice is read from the selection.
EventsDialog::EventsDialog(const std::vector<EventRow>& rows, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Events"));
    m_pTable = new QTableWidget(static_cast<int>(rows.size()), 5, this);
    m_pTable->setHorizontalHeaderLabels({QStringLiteral("Event"), QStringLiteral("P"),
                                         QString::fromUtf8("S \u2212 P [s]"),
                                         QStringLiteral("Distance"), QStringLiteral("Magnitude")});
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->verticalHeader()->hide();
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const EventRow& row = rows[static_cast<std::size_t>(r)];
        // The current event is marked in its first cell: "3" becomes "3 *".
        const std::string cells[5] = {row.numberText + (row.bCurrent ? " *" : ""), row.timeOfP,
                                      row.sMinusP, row.distanceText, row.magnitudeText};
        for (int c = 0; c < 5; ++c)
            m_pTable->setItem(r, c, new QTableWidgetItem(QString::fromStdString(cells[c])));
        // Go To pressed at once thus chooses the current event.
        if (row.bCurrent)
            m_pTable->selectRow(r);
    }
    m_pTable->resizeColumnsToContents();
    auto* pGoTo = new QPushButton(QStringLiteral("Go To"), this);
    auto* pClose = new QPushButton(QStringLiteral("Close"), this);
    pGoTo->setDefault(true);
    connect(pGoTo, &QPushButton::clicked, this, &QDialog::accept);
    connect(pClose, &QPushButton::clicked, this, &QDialog::reject);
    // The first click of the pair has already selected the row, so its number is not needed here.
    connect(m_pTable, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch();
    pButtons->addWidget(pGoTo);
    pButtons->addWidget(pClose);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pTable);
    pLayout->addLayout(pButtons);
    resize(520, 320);
}

int EventsDialog::ChosenRow() const {
    // Whole rows are selected and each cell has an item, so the first selected item gives the row.
    // Go To also accepts without a selection, so -1 can follow an accepted dialog.
    const QList<QTableWidgetItem*> selected = m_pTable->selectedItems();
    return selected.isEmpty() ? -1 : selected.front()->row();
}

}  // namespace tremvik
