// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dsp/ChannelSensitivityDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>

#include "core/dsp/UnitsSettings.h"

namespace tremvik {

ChannelSensitivityDialog::ChannelSensitivityDialog(const std::array<double, 3>& adSensitivity,
                                                   QWidget* pParent)
    : QDialog(pParent), m_adValues(adSensitivity) {
    setWindowTitle(QStringLiteral("Channel Sensitivity"));
    auto* pForm = new QFormLayout(this);
    for (int k = 0; k < 3; ++k) {
        const double d = adSensitivity[static_cast<std::size_t>(k)];
        m_apEdit[static_cast<std::size_t>(k)] =
            new QLineEdit(d > 0 ? QString::number(d, 'g', 10) : QString(), this);
        pForm->addRow(QStringLiteral("Channel %1 [counts per m/s]:").arg(k + 1),
                      m_apEdit[static_cast<std::size_t>(k)]);
    }
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept is virtual, so OK runs the check in the override below.
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    pForm->addRow(pButtons);
}

bool ChannelSensitivityDialog::TakeValues() {
    // Values are gathered in a local array, so a bad entry leaves m_adValues untouched, even if
    // earlier fields were good.
    std::array<double, 3> ad{};
    for (std::size_t k = 0; k < 3; ++k) {
        const QString text = m_apEdit[k]->text().trimmed();
        if (text.isEmpty())
            continue;
        bool bOk = false;
        ad[k] = text.toDouble(&bOk);
        if (!bOk || !IsValidSensitivity(ad[k]))
            return false;
    }
    m_adValues = ad;
    return true;
}

void ChannelSensitivityDialog::accept() {
    if (!TakeValues()) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("A sensitivity must be a number above 0."));
        // Returning without calling QDialog::accept keeps the dialog open with the texts as typed.
        return;
    }
    QDialog::accept();
}

}  // namespace tremvik
