#include "ui/mainwindow/RunMainWindow.h"

#include <QApplication>

#include "ui/mainwindow/CTremvikDlg.h"

namespace tremvik {

int RunMainWindow(const CommandLineOptions& options) {
    CTremvikDlg dlg;
    if (const std::optional<int> code = dlg.StartUp(options))
        return *code;
    dlg.showMaximized();
    return QApplication::exec();
}

}  // namespace tremvik
