// The main window's side of the foreign-format imports.
#include "ui/formats/CChannelChoiceDlg.h"
#include "ui/formats/CMiniSeedOpenDlg.h"
#include "ui/mainwindow/CTremvikDlg.h"

namespace tremvik {

bool CTremvikDlg::RunMiniSeedDialog(std::array<std::string, 3>& paths) {
    CMiniSeedOpenDlg dlg(this);
    if (driveMiniSeedDialogInTests) {
        driveMiniSeedDialogInTests(dlg);
    } else {
        // Headless runs show no dialog that waits for a person: as if cancelled.
        if (m_bHeadless)
            return false;
        dlg.exec();
    }
    paths = dlg.Paths();
    return dlg.OpenAccepted();
}

bool CTremvikDlg::ChooseChannels(const std::vector<std::string>& codes,
                                 std::vector<std::string>& chosen) {
    if (m_bHeadless)
        return false;
    const WindowProgress::Aside aside(m_pProgress.get());
    CChannelChoiceDlg dlg(codes, this);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    chosen = dlg.Chosen();
    return !chosen.empty();
}

}  // namespace tremvik
