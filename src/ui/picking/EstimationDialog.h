// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <array>
#include <optional>

#include "core/picking/Estimation.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tremvik {

// "Estimation": the distance and size formulas on the picked intervals, with their four
// parameters editable, resettable and storable.
class EstimationDialog : public QDialog {
    Q_OBJECT
public:
    // With a Wood-Anderson amplitude of the picks (nm at magnification 1), ML beside the size.
    EstimationDialog(double dIntervalSP, double dIntervalPCoda, QWidget* parent = nullptr,
                     std::optional<double> dAmplitudeNm = std::nullopt);

    QLineEdit* ParameterField(int nIndex) const { return m_apParam.at(nIndex); }
    QLineEdit* IntervalSPField() const { return m_pSP; }
    QLineEdit* IntervalPCodaField() const { return m_pPCoda; }
    QLabel* DistanceText() const { return m_pDistance; }
    QLabel* SizeText() const { return m_pSize; }
    QLabel* LocalMagnitudeLabel() const { return m_pLocalMagnitude; }  // null without amplitude
    QPushButton* EstimateButton() const { return m_pEstimate; }
    QPushButton* DefaultsButton() const { return m_pDefaults; }
    QPushButton* SaveButton() const { return m_pSave; }
    QPushButton* CancelButton() const { return m_pCancel; }

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    EstimationParameters FieldTexts() const;
    void ShowParameters(const EstimationParameters& params);
    void OnEstimate();

    double m_dIntervalSP;
    double m_dIntervalPCoda;
    std::array<QLineEdit*, 4> m_apParam{};
    QLineEdit* m_pSP = nullptr;
    QLineEdit* m_pPCoda = nullptr;
    QLabel* m_pDistance = nullptr;
    QLabel* m_pSize = nullptr;
    std::optional<double> m_dAmplitudeNm;
    QLabel* m_pLocalMagnitude = nullptr;
    QPushButton* m_pEstimate = nullptr;
    QPushButton* m_pDefaults = nullptr;
    QPushButton* m_pSave = nullptr;
    QPushButton* m_pCancel = nullptr;
};

}  // namespace tremvik
