// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <array>

class QLineEdit;

namespace tremvik {

// "Channel Sensitivity": counts per m/s of each channel, for recordings without station
// responses. An empty field is none; 0 and negative values are refused.
class ChannelSensitivityDialog : public QDialog {
public:
    ChannelSensitivityDialog(const std::array<double, 3>& adSensitivity, QWidget* pParent);
    std::array<double, 3> Values() const { return m_adValues; }
    // The texts' values, or false when one of them is not a number above 0.
    bool TakeValues();

private:
    void accept() override;
    std::array<QLineEdit*, 3> m_apEdit{};
    std::array<double, 3> m_adValues{};
};

}  // namespace tremvik
