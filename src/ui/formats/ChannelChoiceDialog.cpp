// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/formats/ChannelChoiceDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tremvik {

namespace {

constexpr int kMaxChannels = 3;

}  // namespace

ChannelChoiceDialog::ChannelChoiceDialog(const std::vector<std::string>& codes, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Open Channels"));
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(
        new QLabel(QStringLiteral("The files hold %1 channels. Choose at most three:")
                       .arg(static_cast<int>(codes.size())),
                   this));
    m_pList = new QListWidget(this);
    for (const std::string& code : codes) {
        auto* pItem = new QListWidgetItem(QString::fromStdString(code), m_pList);
        pItem->setFlags(pItem->flags() | Qt::ItemIsUserCheckable);
        pItem->setCheckState(Qt::Unchecked);
    }
    pLayout->addWidget(m_pList);
    auto* pButtons = new QDialogButtonBox(this);
    m_pOpen = pButtons->addButton(QStringLiteral("Open"), QDialogButtonBox::AcceptRole);
    pButtons->addButton(QDialogButtonBox::Cancel);
    pLayout->addWidget(pButtons);
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pList, &QListWidget::itemChanged, this, [this] { UpdateOpen(); });
    UpdateOpen();
}

std::vector<std::string> ChannelChoiceDialog::Chosen() const {
    std::vector<std::string> chosen;
    for (int i = 0; i < m_pList->count(); ++i)
        if (m_pList->item(i)->checkState() == Qt::Checked)
            chosen.push_back(m_pList->item(i)->text().toStdString());
    return chosen;
}

void ChannelChoiceDialog::UpdateOpen() {
    const auto n = static_cast<int>(Chosen().size());
    m_pOpen->setEnabled(n >= 1 && n <= kMaxChannels);
}

}  // namespace tremvik
