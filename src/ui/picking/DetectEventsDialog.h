// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "core/picking/TriggerParameters.h"

class QCheckBox;
class QDoubleSpinBox;
class QSpinBox;

namespace tremvik {

// "Detect Events": STA and LTA lengths, the on and off thresholds, the channels that must
// trigger together and the vertical alone. Detect writes the values back and accepts.
class DetectEventsDialog : public QDialog {
    Q_OBJECT
public:
    DetectEventsDialog(TriggerParameters& params, int nChannels, QWidget* parent = nullptr);

    QDoubleSpinBox* Sta() const { return m_pSta; }
    QDoubleSpinBox* Lta() const { return m_pLta; }
    QDoubleSpinBox* On() const { return m_pOn; }
    QDoubleSpinBox* Off() const { return m_pOff; }
    QSpinBox* Coincidence() const { return m_pCoincidence; }
    QCheckBox* VerticalOnly() const { return m_pVertical; }

private:
    TriggerParameters& m_params;
    QDoubleSpinBox *m_pSta = nullptr, *m_pLta = nullptr, *m_pOn = nullptr, *m_pOff = nullptr;
    QSpinBox* m_pCoincidence = nullptr;
    QCheckBox* m_pVertical = nullptr;
};

}  // namespace tremvik
