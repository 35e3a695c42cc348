// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

#include <vector>

class QToolBar;

namespace tremvik {

class MainWindow;

struct ToolButtonEntry {
    int nId;      // 0: a separator
    QString tip;  // the tool tip, as the string of the same id reads
};

// The toolbar's buttons, left to right.
const std::vector<ToolButtonEntry>& MainToolBarButtons();

// The button's icon (32 x 32 pixels, drawn from its SVG file in the resources); a null icon
// for an id that has none.
QIcon ToolIcon(int nId);

// The main window's toolbar, buttons registered with the window under their command ids.
QToolBar* BuildMainToolBar(MainWindow& dlg);

}  // namespace tremvik
