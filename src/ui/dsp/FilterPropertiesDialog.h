// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "core/model/FilterSettings.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tremvik {

// "Filter Properties": the kind, taps, cut-off frequencies, window, order and passes of the
// filter. OK checks and stores them (and, when a preset is chosen, keeps them as that preset);
// the traces are refiltered only when the filter is switched on again.
class FilterPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    // values: the run's dialog values, read and updated in place.
    // dSamplingRate: the loaded recording's, for the Nyquist check; 0 without one.
    FilterPropertiesDialog(FilterSettings& values, double dSamplingRate = 0.0,
                           QWidget* parent = nullptr);

    QLineEdit* TapsEdit() const { return m_pTaps; }
    QLineEdit* LowerEdit() const { return m_pLower; }
    QLineEdit* UpperEdit() const { return m_pUpper; }
    QComboBox* WindowCombo() const { return m_pWindow; }
    QComboBox* KindCombo() const { return m_pKind; }
    QLineEdit* OrderEdit() const { return m_pOrder; }
    QComboBox* PassesCombo() const { return m_pPasses; }
    QComboBox* PresetCombo() const { return m_pPreset; }
    // Why the last OK was refused; empty when it was not.
    QString Refusal() const;
    QPushButton* OkButton() const { return m_pOk; }
    QPushButton* CancelButton() const { return m_pCancel; }
    // False after an OK whose values could not all be written to the store.
    bool SettingsSaved() const { return m_bSaved; }

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    void OnOk();
    void ShowKindFields();

    FilterSettings& m_values;
    QLineEdit* m_pTaps = nullptr;
    QLineEdit* m_pLower = nullptr;
    QLineEdit* m_pUpper = nullptr;
    QComboBox* m_pWindow = nullptr;
    QComboBox* m_pKind = nullptr;
    QLineEdit* m_pOrder = nullptr;
    QComboBox* m_pPasses = nullptr;
    QComboBox* m_pPreset = nullptr;
    QLabel* m_pRefusal = nullptr;
    double m_dSamplingRate = 0.0;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pCancel = nullptr;
    bool m_bSaved = true;
};

}  // namespace tremvik
