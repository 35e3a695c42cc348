#pragma once

#include <QIcon>
#include <QString>

#include <vector>

class CTremvikDlg;
class QToolBar;

struct ToolButtonSpec {
    int nId;      // 0: a separator
    QString tip;  // the tool tip, as the string of the same id reads
};

// The toolbar's buttons, left to right.
const std::vector<ToolButtonSpec>& MainToolBarButtons();

// An icon of 32 x 32 pixels that shows what the button does.
QIcon ToolIcon(int nId);

// The main window's toolbar, buttons registered with the window under their command ids.
QToolBar* BuildMainToolBar(CTremvikDlg& dlg);
