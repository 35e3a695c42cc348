#include "ui/mainwindow/SavePicksToFile.h"

#include <memory>

#include "core/picking/CompanionLink.h"
#include "core/workflow/SavePicksCommand.h"
#include "ui/mainwindow/CTremvikDlg.h"

namespace tremvik {

namespace {

// The picks come from the command line: nobody waits for them.
struct NoCompanion : CompanionLink {
    void Send(std::uint32_t, std::span<const std::uint8_t>) override {}
};

}  // namespace

int SavePicksToFile(const CommandLineOptions& options) {
    CTremvikDlg dlg;
    dlg.SetCompanionLink(std::make_unique<NoCompanion>());
    return SaveCommandLinePicks(dlg.State(), dlg, options);
}

}  // namespace tremvik
