// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's side of the foreign-format imports.
#include "ui/formats/ChannelChoiceDialog.h"
#include "ui/formats/MiniSeedOpenDialog.h"
#include "ui/formats/OpenArchiveDialog.h"
#include "ui/mainwindow/MainWindow.h"

namespace tremvik {

// The dialog's own result is not used: OpenAccepted tells whether the user chose to open. The
// paths are copied out even when that is false, so a caller must go by the return value. A
// headless run leaves them untouched.
bool MainWindow::RunMiniSeedDialog(std::array<std::string, 3>& paths) {
    MiniSeedOpenDialog dlg(this);
    if (m_miniSeedDialogStandIn) {
        m_miniSeedDialogStandIn(dlg);
    } else {
        // Headless runs show no dialog that waits for a person: as if cancelled.
        if (m_bHeadless)
            return false;
        dlg.exec();
    }
    paths = dlg.Paths();
    return dlg.OpenAccepted();
}

bool MainWindow::ChooseChannels(const std::vector<std::string>& codes,
                                std::vector<std::string>& chosen) {
    if (m_bHeadless)
        return false;
    // Lives until the function returns, so it spans the whole run of the dialog.
    const WindowProgress::Aside aside(m_pProgress.get());
    ChannelChoiceDialog dlg(codes, this);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    chosen = dlg.Chosen();
    // Accepting with no channel chosen counts as a cancel, though the caller's list has been
    // overwritten by then.
    return !chosen.empty();
}

bool MainWindow::RunArchiveDialog(ArchiveWindow& archive) {
    OpenArchiveDialog dlg(archive, this);
    bool bOpen = false;
    if (m_archiveDialogStandIn) {
        bOpen = m_archiveDialogStandIn(dlg);
    } else {
        if (m_bHeadless)
            return false;
        bOpen = dlg.exec() == QDialog::Accepted;
    }
    // A cancelled dialog leaves the caller's archive as it was.
    if (bOpen)
        archive = dlg.Chosen();
    return bOpen;
}

}  // namespace tremvik
