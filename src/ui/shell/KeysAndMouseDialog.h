// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QTableWidget;

namespace tremvik {

// Help > "Keys and Mouse": every key and mouse action of the main window, in two columns.
class KeysAndMouseDialog : public QDialog {
    Q_OBJECT
public:
    explicit KeysAndMouseDialog(QWidget* parent = nullptr);
    QTableWidget* Table() const { return m_pTable; }

private:
    QTableWidget* m_pTable = nullptr;
};

}  // namespace tremvik
