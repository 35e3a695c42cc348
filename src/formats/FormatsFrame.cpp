// The main window's side of the foreign-format imports.
#include <cstdlib>
#include <cstring>

#include "app/CTremvikDlg.h"
#include "formats/CMiniSeedOpenDlg.h"

bool CTremvikDlg::RunMiniSeedDialog(std::array<std::string, 3>& paths) {
    // Headless runs show no dialog that waits for a person: as if cancelled.
    const char* pMessages = std::getenv("TREMVIK_MESSAGES");
    if (pMessages && std::strcmp(pMessages, "stderr") == 0)
        return false;
    CMiniSeedOpenDlg dlg(this);
    dlg.exec();
    paths = dlg.Paths();
    return dlg.OpenAccepted();
}
