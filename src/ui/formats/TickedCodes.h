// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

class QBoxLayout;
class QDialog;
class QListWidget;
class QPushButton;

namespace tremvik {

// The lists of channel or stream codes the open dialogs offer, one tick box a code.
void AddTickableCode(QListWidget& list, const std::string& code, bool bTicked);
std::vector<std::string> TickedCodes(const QListWidget& list);

// "Open" and "Cancel" at the end of the layout, accepting and rejecting the dialog; returns
// the Open button, which the dialog enables as the choice allows.
QPushButton* AddOpenCancelButtons(QDialog& dialog, QBoxLayout& layout);

}  // namespace tremvik
