// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/formats/ChannelChoiceDialog.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/formats/TickedCodes.h"

namespace tremvik {

namespace {

// Lists the channel codes with tick boxes and enables Open only while one to three are ticked,
// recounting after each item change.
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
    for (const std::string& code : codes) AddTickableCode(*m_pList, code, false);
    pLayout->addWidget(m_pList);
    m_pOpen = AddOpenCancelButtons(*this, *pLayout);
    // Connected after the list is filled and m_pOpen is set, because UpdateOpen dereferences the
    // button. Nothing is ticked yet, so the call below starts with Open disabled.
    connect(m_pList, &QListWidget::itemChanged, this, [this] { UpdateOpen(); });
    UpdateOpen();
}

std::vector<std::string> ChannelChoiceDialog::Chosen() const {
    return TickedCodes(*m_pList);
}

void ChannelChoiceDialog::UpdateOpen() {
    const auto n = static_cast<int>(Chosen().size());
    m_pOpen->setEnabled(n >= 1 && n <= kMaxChannels);
}

}  // namespace tremvik
