// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tremvik {

struct CommandLineOptions;

// tremvik --render: the main window after loading, written as a PNG, SVG or PDF
// (by the extension) without showing it; --plot-only writes the plot area alone.
// Returns the process exit code. Needs a QApplication.
int RenderMainWindowToFile(const CommandLineOptions& options);

}  // namespace tremvik
