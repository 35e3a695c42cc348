// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/SavePicksToFile.h"

#include <memory>

#include "core/commands/SavePicksCommand.h"
#include "core/picking/CompanionLink.h"
#include "core/startup/SaveCommandLinePicks.h"
#include "ui/mainwindow/MainWindow.h"

namespace tremvik {

namespace {

// The picks come from the command line: nobody waits for them.
struct NoCompanion : CompanionLink {
    void Send(std::uint32_t, std::span<const std::uint8_t>) override {}
};

}  // namespace

int SavePicksToFile(const CommandLineOptions& options) {
    MainWindow dlg;
    dlg.SetCompanionLink(std::make_unique<NoCompanion>());
    return SaveCommandLinePicks(dlg.State(), dlg, options);
}

}  // namespace tremvik
