#pragma once

#include <QDialog>

#include "core/model/FilterSettings.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tremvik {

// "Filter Properties": taps, cut-off frequencies and window of the band-pass. OK stores them;
// the traces are refiltered only when the filter is switched on again.
class FilterPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    // values: the run's dialog values, read and updated in place.
    FilterPropertiesDialog(FilterSettings& values, QWidget* parent = nullptr);

    QLineEdit* TapsEdit() const { return m_pTaps; }
    QLineEdit* LowerEdit() const { return m_pLower; }
    QLineEdit* UpperEdit() const { return m_pUpper; }
    QComboBox* WindowCombo() const { return m_pWindow; }
    QPushButton* OkButton() const { return m_pOk; }
    QPushButton* CancelButton() const { return m_pCancel; }
    // False after an OK whose values could not all be written to the store.
    bool SettingsSaved() const { return m_bSaved; }

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    void OnOk();

    FilterSettings& m_values;
    QLineEdit* m_pTaps = nullptr;
    QLineEdit* m_pLower = nullptr;
    QLineEdit* m_pUpper = nullptr;
    QComboBox* m_pWindow = nullptr;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pCancel = nullptr;
    bool m_bSaved = true;
};

}  // namespace tremvik
