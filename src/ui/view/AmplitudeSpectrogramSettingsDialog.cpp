// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/view/AmplitudeSpectrogramSettingsDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tremvik {

// Collects a placement and a segment length and hands them back through Under() and Segment(). Ok
// and Cancel only set the dialog's result, so the caller has to look at that before it uses the
// values.
SpectrogramSettingsDialog::SpectrogramSettingsDialog(bool bUnder, const std::string& segment,
                                                     QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Spectrogram Settings"));
    m_pPlacement = new QComboBox(this);
    m_pPlacement->addItem(QStringLiteral("In place of the traces"));
    m_pPlacement->addItem(QStringLiteral("Under each strip"));
    // The index stands for the choice: 0 in place of the traces, 1 under each strip. Under() tests
    // for 1, so the order of the two items must stay in step with it.
    m_pPlacement->setCurrentIndex(bUnder ? 1 : 0);
    m_pSegment = new QLineEdit(QString::fromStdString(segment), this);
    m_pSegment->setToolTip(
        QStringLiteral("A power of two from 16 to 8192; segments overlap by half"));

    // Made without a parent: addLayout below hands it to the dialog's layout.
    auto* pForm = new QFormLayout;
    pForm->addRow(QStringLiteral("Placement:"), m_pPlacement);
    pForm->addRow(QStringLiteral("Segment length (samples):"), m_pSegment);
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pForm);
    pLayout->addWidget(pButtons);
}

bool SpectrogramSettingsDialog::Under() const {
    return m_pPlacement->currentIndex() == 1;
}

// The text comes back as typed, even when it is empty or not a number.
std::string SpectrogramSettingsDialog::Segment() const {
    return m_pSegment->text().toStdString();
}

}  // namespace tremvik
