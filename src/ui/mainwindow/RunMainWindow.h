// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tremvik {

struct CommandLineOptions;

// The program's window for a run: start-up (screen check, settings, the command line's files
// or the companion's positions), shown maximised, then the event loop. Returns the exit code.
// Needs a QApplication.
int RunMainWindow(const CommandLineOptions& options);

}  // namespace tremvik
