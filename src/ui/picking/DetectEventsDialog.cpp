// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/picking/DetectEventsDialog.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tremvik {

namespace {

// Fills a form from the caller's parameters and copies the fields back when Detect is pressed. The
// values go back together just before accept(), so they are in place when the dialog closes, and
// Cancel leaves the parameters untouched. Only a reference is kept, so the parameters must outlive
// the dialog.
QDoubleSpinBox* Box(double dValue, double dMax, const char* szSuffix, QWidget* parent) {
    auto* pBox = new QDoubleSpinBox(parent);
    pBox->setDecimals(2);
    // The range comes before the value: a new spin box ends at 99.99 and would cut an LTA of 300
    // s.
    pBox->setRange(0.01, dMax);
    // Rounded to two decimals and held within the range: 1.237 shows as 1.24, and Detect writes
    // that back.
    pBox->setValue(dValue);
    pBox->setSuffix(QString::fromLatin1(szSuffix));
    return pBox;
}

}  // namespace

DetectEventsDialog::DetectEventsDialog(TriggerParameters& params, int nChannels, QWidget* parent)
    : QDialog(parent), m_params(params) {
    setWindowTitle(QStringLiteral("Detect Events"));
    m_pSta = Box(params.dStaSeconds, 3600, " s", this);
    m_pLta = Box(params.dLtaSeconds, 86400, " s", this);
    m_pOn = Box(params.dOn, 1000, "", this);
    m_pOff = Box(params.dOff, 1000, "", this);
    m_pCoincidence = new QSpinBox(this);
    // With no channels the range is 1 to 1. A count above the range is lowered: 5 with three
    // channels shows "3 of 3", and Detect writes 3 back.
    m_pCoincidence->setRange(1, std::max(nChannels, 1));
    m_pCoincidence->setValue(params.nCoincidence);
    m_pCoincidence->setSuffix(QStringLiteral(" of %1").arg(std::max(nChannels, 1)));
    m_pVertical = new QCheckBox(QStringLiteral("Vertical channel only"), this);
    m_pVertical->setChecked(params.bVerticalOnly);
    auto* pForm = new QFormLayout;
    pForm->addRow(QStringLiteral("STA"), m_pSta);
    pForm->addRow(QStringLiteral("LTA"), m_pLta);
    pForm->addRow(QStringLiteral("On threshold"), m_pOn);
    pForm->addRow(QStringLiteral("Off threshold"), m_pOff);
    pForm->addRow(QStringLiteral("Channels together"), m_pCoincidence);
    pForm->addRow(m_pVertical);

    auto* pDetect = new QPushButton(QStringLiteral("Detect"), this);
    auto* pCancel = new QPushButton(QStringLiteral("Cancel"), this);
    pDetect->setDefault(true);
    connect(pDetect, &QPushButton::clicked, this, [this] {
        m_params.dStaSeconds = m_pSta->value();
        m_params.dLtaSeconds = m_pLta->value();
        m_params.dOn = m_pOn->value();
        m_params.dOff = m_pOff->value();
        m_params.nCoincidence = m_pCoincidence->value();
        m_params.bVerticalOnly = m_pVertical->isChecked();
        accept();
    });
    connect(pCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch();
    pButtons->addWidget(pDetect);
    pButtons->addWidget(pCancel);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pForm);
    pLayout->addLayout(pButtons);
}

}  // namespace tremvik
