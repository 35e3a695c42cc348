// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tremvik {

struct CommandLineOptions;

// `tremvik --save-picks OUT dat|evn POSITION...`: a main window that is never shown and sends
// nothing to a companion. The exit code.
int SavePicksToFile(const CommandLineOptions& options);

}  // namespace tremvik
