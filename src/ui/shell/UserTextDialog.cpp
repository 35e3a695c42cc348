// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/UserTextDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "core/model/ChannelLabels.h"
#include "ui/shell/SettingsDialogButtons.h"

namespace tremvik {

namespace {

// Edits three channel labels through a reference to the caller's array, which must therefore
// outlive the dialog. The constructor fills the fields from it, Set copies the fields back and
// accepts, and Default writes labels and fields together and leaves the dialog open. Text crosses
// as Latin-1 in both directions.
QString FromBytes(const std::string& s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

UserTextDialog::UserTextDialog(std::array<std::string, 3>& labels, QWidget* parent)
    : QDialog(parent), m_labels(labels) {
    setWindowTitle(QStringLiteral("User Text"));
    setFixedSize(362, 160);
    const int aTop[] = {14, 44, 75};
    for (int k = 0; k < 3; ++k) {
        auto* pLabel = new QLabel(QStringLiteral("Channel %1:").arg(k + 1), this);
        pLabel->setGeometry(62, aTop[k], 80, 24);
        m_apEdit[k] = new QLineEdit(FromBytes(labels[k]), this);
        m_apEdit[k]->setObjectName(QStringLiteral("label%1").arg(k + 1));
        m_apEdit[k]->setMaxLength(static_cast<int>(kMaxLabelChars));
        m_apEdit[k]->setGeometry(146, aTop[k], 201, 24);
    }
    const SettingsDialogButtons buttons = AddSettingsDialogButtons(this);
    connect(buttons.pSet, &QPushButton::clicked, this, &UserTextDialog::OnSet);
    connect(buttons.pDefault, &QPushButton::clicked, this, &UserTextDialog::OnDefault);
}

void UserTextDialog::OnSet() {
    for (int k = 0; k < 3; ++k) {
        // Latin-1 gives at most one byte per character, so the field's limit in characters also
        // holds for the bytes.
        const QByteArray text = m_apEdit[k]->text().toLatin1();
        m_labels[k] = std::string(text.constData(), static_cast<std::size_t>(text.size()))
                          .substr(0, kMaxLabelChars);
    }
    accept();
}

void UserTextDialog::OnDefault() {
    for (int k = 0; k < 3; ++k) {
        // The array counts from 0, the channels from 1.
        m_labels[k] = DefaultChannelLabel(k + 1);
        m_apEdit[k]->setText(FromBytes(m_labels[k]));
    }
}

void UserTextDialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter p(this);
    p.setPen(QPen(QColor(190, 195, 203), 1));
    // The line runs from the captions' left edge to the fields' right edge (146 + 201 = 347),
    // between the last field, which ends at 99, and the buttons at 125.
    p.drawLine(62, 117, 347, 117);
}

}  // namespace tremvik
