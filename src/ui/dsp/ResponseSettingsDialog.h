// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <array>

#include "core/model/TraceUnits.h"

class QCheckBox;
class QLineEdit;

namespace tremvik {

// "Response Settings": the pre-filter's four corners in Hz (or from the response's flat band)
// and the water level in dB.
class ResponseSettingsDialog : public QDialog {
public:
    ResponseSettingsDialog(const ResponseSettings& settings, QWidget* pParent);
    const ResponseSettings& Settings() const { return m_settings; }

private:
    void accept() override;
    QCheckBox* m_pFromResponse = nullptr;
    std::array<QLineEdit*, 4> m_apCorner{};
    QLineEdit* m_pWaterLevel = nullptr;
    ResponseSettings m_settings;
};

}  // namespace tremvik
