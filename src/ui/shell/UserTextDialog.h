// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <array>
#include <string>

class QLineEdit;

namespace tremvik {

// The user-text dialog "User Text": one edit field per channel; "Set" takes the fields,
// "Default" puts back "[Channel: n]", "Cancel" leaves the labels as they are.
class UserTextDialog : public QDialog {
    Q_OBJECT
public:
    explicit UserTextDialog(std::array<std::string, 3>& labels, QWidget* parent = nullptr);

    QLineEdit* Field(int nChannel) const { return m_apEdit[nChannel]; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnSet();
    void OnDefault();

    std::array<std::string, 3>& m_labels;
    std::array<QLineEdit*, 3> m_apEdit{};
};

}  // namespace tremvik
