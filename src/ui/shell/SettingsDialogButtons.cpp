// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/SettingsDialogButtons.h"

#include <QDialog>
#include <QPushButton>

namespace tremvik {

// Puts three buttons at fixed places on the dialog, which owns them as their parent. Only Cancel
// is connected here; the caller connects Set and Default through the returned pointers.
SettingsDialogButtons AddSettingsDialogButtons(QDialog* pDialog) {
    auto addButton = [pDialog](const char* caption, const char* name, int x) {
        auto* p = new QPushButton(QString::fromLatin1(caption), pDialog);
        p->setObjectName(QString::fromLatin1(name));
        p->setGeometry(x, 125, 85, 26);
        return p;
    };
    SettingsDialogButtons buttons;
    // Each step of 90 leaves 5 pixels between buttons 85 wide.
    buttons.pSet = addButton("Set", "buttonSet", 82);
    buttons.pDefault = addButton("Default", "buttonDefault", 172);
    buttons.pCancel = addButton("Cancel", "buttonCancel", 262);
    buttons.pSet->setDefault(true);
    QObject::connect(buttons.pCancel, &QPushButton::clicked, pDialog, &QDialog::reject);
    return buttons;
}

}  // namespace tremvik
