// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace tremvik {

// The files hold more channels than the three strips: the analyst ticks at most three codes.
class ChannelChoiceDialog : public QDialog {
    Q_OBJECT
public:
    ChannelChoiceDialog(const std::vector<std::string>& codes, QWidget* parent = nullptr);

    // The ticked codes in list order.
    std::vector<std::string> Chosen() const;
    QListWidget* List() const { return m_pList; }
    QPushButton* OpenButton() const { return m_pOpen; }

private:
    void UpdateOpen();

    QListWidget* m_pList = nullptr;
    QPushButton* m_pOpen = nullptr;
};

}  // namespace tremvik
