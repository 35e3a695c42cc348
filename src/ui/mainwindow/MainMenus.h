#pragma once

class QMenuBar;

namespace tremvik {

class MainWindow;

// The short menu shown until the first load, and the full menu from then on. Every item is
// registered with the window under its command id; items without a handler are greyed.
QMenuBar* BuildInitialMenu(MainWindow& dlg);
QMenuBar* BuildFullMenu(MainWindow& dlg);

}  // namespace tremvik
