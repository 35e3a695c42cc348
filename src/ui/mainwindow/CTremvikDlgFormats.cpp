// The main window's side of the foreign-format imports.
#include "ui/formats/CMiniSeedOpenDlg.h"
#include "ui/mainwindow/CTremvikDlg.h"

namespace tremvik {

bool CTremvikDlg::RunMiniSeedDialog(std::array<std::string, 3>& paths) {
    // Headless runs show no dialog that waits for a person: as if cancelled.
    if (m_bHeadless)
        return false;
    CMiniSeedOpenDlg dlg(this);
    dlg.exec();
    paths = dlg.Paths();
    return dlg.OpenAccepted();
}

}  // namespace tremvik
