// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <string>

class QLineEdit;
class QPushButton;

namespace tremvik {

// "Open Channels": one MiniSEED file for each of the three channels of the recording. The
// dialog only records the choice; reading and decoding follow in the loading pipeline.
class MiniSeedOpenDialog : public QDialog {
    Q_OBJECT
public:
    explicit MiniSeedOpenDialog(QWidget* parent = nullptr);

    // Chosen paths, empty for a channel without a file.
    const std::array<std::string, 3>& Paths() const { return m_paths; }
    // True when the dialog was left with Open.
    bool OpenAccepted() const { return m_bOpenAccepted; }

    // The file dialog behind the three Browse buttons; an empty result means cancelled.
    // Tests replace it.
    std::function<QString()> chooseFile;

    QPushButton* BrowseButton(int nChannel) const { return m_apBrowse[nChannel]; }
    QLineEdit* PathField(int nChannel) const { return m_apPath[nChannel]; }
    QPushButton* OpenButton() const { return m_pOpen; }
    QPushButton* CancelButton() const { return m_pCancel; }

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    void Browse(int nChannel);

    std::array<std::string, 3> m_paths;
    bool m_bOpenAccepted = false;
    std::array<QLineEdit*, 3> m_apPath{};
    std::array<QPushButton*, 3> m_apBrowse{};
    QPushButton* m_pOpen = nullptr;
    QPushButton* m_pCancel = nullptr;
};

}  // namespace tremvik
