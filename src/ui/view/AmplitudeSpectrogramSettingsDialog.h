// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <string>

class QComboBox;
class QLineEdit;

namespace tremvik {

// View > "Spectrogram Settings": where the spectrogram goes and the samples of each segment
// (the core checks the length typed).
class SpectrogramSettingsDialog : public QDialog {
    Q_OBJECT
public:
    SpectrogramSettingsDialog(bool bUnder, const std::string& segment, QWidget* parent = nullptr);

    bool Under() const;
    std::string Segment() const;

    QComboBox* Placement() const { return m_pPlacement; }
    QLineEdit* SegmentEdit() const { return m_pSegment; }

private:
    QComboBox* m_pPlacement = nullptr;
    QLineEdit* m_pSegment = nullptr;
};

}  // namespace tremvik
