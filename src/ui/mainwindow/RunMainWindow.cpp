// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/RunMainWindow.h"

#include <QApplication>

#include "ui/mainwindow/MainWindow.h"

namespace tremvik {

// Creates the window and starts it up; a code returned by StartUp ends the run before
// showMaximized and the event loop.
int RunMainWindow(const CommandLineOptions& options) {
    MainWindow dlg;
    if (const std::optional<int> code = dlg.StartUp(options))
        return *code;
    dlg.showMaximized();
    return QApplication::exec();
}

}  // namespace tremvik
