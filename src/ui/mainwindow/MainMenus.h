// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMenuBar;

namespace tremvik {

class MainWindow;

// The short menu shown until the first load, and the full menu from then on. Every item is
// registered with the window under its command id; items without a handler are greyed.
QMenuBar* BuildInitialMenu(MainWindow& dlg);
// Puts the full menu in place of the short one, in the same bar. The short menu's "Open..." may
// be what runs this, from inside its popup, which still uses itself afterwards: its items are
// dropped from the window's commands now and its menus deleted once control is back in the
// event loop (or with the bar).
void ReplaceWithFullMenu(MainWindow& dlg, QMenuBar& bar);

}  // namespace tremvik
