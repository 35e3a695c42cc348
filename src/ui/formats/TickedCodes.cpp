// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/formats/TickedCodes.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>

namespace tremvik {

// Shared parts of the open dialogs: list items whose text is the code itself and whose check state
// is the choice, so that TickedCodes can read the choice back in row order.
void AddTickableCode(QListWidget& list, const std::string& code, bool bTicked) {
    auto* pItem = new QListWidgetItem(QString::fromStdString(code), &list);
    pItem->setFlags(pItem->flags() | Qt::ItemIsUserCheckable);
    // An item shows a tick box only once it has a check state, so the unticked state is set
    // explicitly too.
    pItem->setCheckState(bTicked ? Qt::Checked : Qt::Unchecked);
}

std::vector<std::string> TickedCodes(const QListWidget& list) {
    std::vector<std::string> ticked;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->checkState() == Qt::Checked)
            ticked.push_back(list.item(i)->text().toStdString());
    return ticked;
}

QPushButton* AddOpenCancelButtons(QDialog& dialog, QBoxLayout& layout) {
    auto* pButtons = new QDialogButtonBox(&dialog);
    QPushButton* pOpen = pButtons->addButton(QStringLiteral("Open"), QDialogButtonBox::AcceptRole);
    pButtons->addButton(QDialogButtonBox::Cancel);
    layout.addWidget(pButtons);
    // accept is virtual, so a dialog that overrides it gets its own version called.
    QObject::connect(pButtons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(pButtons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return pOpen;
}

}  // namespace tremvik
