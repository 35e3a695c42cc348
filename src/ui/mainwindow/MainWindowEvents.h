// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QMimeData;

namespace tremvik {

class MainWindow;

// The main window's key pre-translation and file drops. Installed on the main window, so
// it sees every key press that reaches the window, before the window's own handling.
class MainWindowEvents : public QObject {
    Q_OBJECT
public:
    explicit MainWindowEvents(MainWindow& dlg);

    // The view operation of a key while a recording is loaded; every key-down then repaints
    // the plot. False: the key is not one of the view's keys (it still repaints).
    static bool HandleKeyDown(MainWindow& dlg, int nKey,
                              Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Whole wheel notches over the plot at window column x: the wheel zooms in time about x,
    // with Shift (or a horizontal wheel) it scrolls, with Ctrl it zooms in amplitude.
    static void HandleWheel(MainWindow& dlg, int nNotchesY, int nNotchesX,
                            Qt::KeyboardModifiers modifiers, int x);
    // Opens the first local file of a drop as File > "Open..." would; false without one.
    bool DropFile(const QMimeData* pData);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    MainWindow& m_dlg;
};

}  // namespace tremvik
