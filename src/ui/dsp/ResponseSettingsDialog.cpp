// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dsp/ResponseSettingsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>

#include "core/dsp/UnitsSettings.h"

namespace tremvik {

// Edits a copy of the given settings, which Settings() returns. An empty preFilter is shown as the
// ticked box, with the corner fields disabled. OK reaches the accept override, which parses the
// fields and replaces the copy only if they are valid.
ResponseSettingsDialog::ResponseSettingsDialog(const ResponseSettings& settings, QWidget* pParent)
    : QDialog(pParent), m_settings(settings) {
    setWindowTitle(QStringLiteral("Response Settings"));
    auto* pForm = new QFormLayout(this);
    m_pFromResponse =
        new QCheckBox(QStringLiteral("Pre-filter from the response's flat band"), this);
    m_pFromResponse->setChecked(!settings.preFilter);
    pForm->addRow(m_pFromResponse);
    // Without a stored pre-filter the fields start from a rising set, so unticking the box offers
    // usable corners at once.
    const std::array<double, 4> f = settings.preFilter.value_or(std::array{0.01, 0.02, 20.0, 40.0});
    for (std::size_t k = 0; k < 4; ++k) {
        m_apCorner[k] = new QLineEdit(QString::number(f[k], 'g', 10), this);
        m_apCorner[k]->setEnabled(settings.preFilter.has_value());
        pForm->addRow(QStringLiteral("f%1 [Hz]:").arg(k + 1), m_apCorner[k]);
        // Ticking disables the corners and unticking enables them; toggled has not fired for the
        // initial state, which is set above.
        connect(m_pFromResponse, &QCheckBox::toggled, m_apCorner[k], &QWidget::setDisabled);
    }
    m_pWaterLevel = new QLineEdit(QString::number(settings.dWaterLevelDb, 'g', 10), this);
    pForm->addRow(QStringLiteral("Water level [dB]:"), m_pWaterLevel);
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    pForm->addRow(pButtons);
}

void ResponseSettingsDialog::accept() {
    ResponseSettings s;
    bool bOk = true;
    s.dWaterLevelDb = m_pWaterLevel->text().toDouble(&bOk);
    if (bOk && !m_pFromResponse->isChecked()) {
        std::array<double, 4> f{};
        for (std::size_t k = 0; k < 4 && bOk; ++k) f[k] = m_apCorner[k]->text().toDouble(&bOk);
        s.preFilter = f;
    }
    if (!bOk || !AreValidResponseSettings(s)) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("The corners must rise, 0 < f1 < f2 < f3 < f4, and "
                                            "the water level be above 0 dB."));
        return;
    }
    m_settings = s;
    QDialog::accept();
}

}  // namespace tremvik
