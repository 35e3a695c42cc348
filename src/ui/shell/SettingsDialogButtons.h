// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QDialog;
class QPushButton;

namespace tremvik {

// The Set, Default and Cancel row along the bottom of the settings dialogs; Set is the
// default button.
struct SettingsDialogButtons {
    QPushButton* pSet = nullptr;
    QPushButton* pDefault = nullptr;
    QPushButton* pCancel = nullptr;
};

SettingsDialogButtons AddSettingsDialogButtons(QDialog* pDialog);

}  // namespace tremvik
