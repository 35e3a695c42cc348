#pragma once

#include <QDialog>

namespace tremvik {

// Help > "About": the product name, its version and an OK button.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace tremvik
